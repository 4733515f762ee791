#!/usr/bin/env bash
# Unpacks Debian's source package of Box2D, of the version this machine's
# libbox2d-dev has, for the armel build to compile (cmake/box2d.cmake):
#   tools/box2d-source.sh <folder>
# The source ends up in <folder>/box2d, with Debian's patches applied. apt
# fetches it with a package list of its own, kept in <folder>/apt, from this
# machine's release and mirrors (their deb-src side): the machine's own apt
# sources are left as they are. Nothing is done when <folder> already holds
# that version.
set -euo pipefail
folder=$(realpath -m "$1")
version=$(dpkg-query -W -f='${Version}' libbox2d-dev)
stamp="$folder/box2d/.version"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then
	exit 0
fi

source /etc/os-release
# One deb-src line for each mirror and component apt has for this release
# itself, signed by the keys apt trusts.
mapfile -t sources < <(apt-get indextargets 'Identifier: Packages' \
		--format '$(REPO_URI) $(RELEASE) $(COMPONENT)' |
	awk -v release="$VERSION_CODENAME" '$2 == release' | sort -u)
if [ ${#sources[@]} -eq 0 ]; then
	echo "apt has no package source for $VERSION_CODENAME to fetch Box2D's source from" >&2
	exit 1
fi

echo "Fetching Debian's source of Box2D $version into $folder"
rm -rf "$folder"
mkdir -p "$folder/apt/lists/partial" "$folder/apt/cache/archives/partial" "$folder/download"
for s in "${sources[@]}"; do
	echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $s"
done > "$folder/apt/sources.list"
apt_options=(-o Dir::Etc::SourceList="$folder/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
	-o Dir::State::Lists="$folder/apt/lists" -o Dir::Cache="$folder/apt/cache" -o APT::Sandbox::User=root)
apt-get -qq "${apt_options[@]}" update
(cd "$folder/download" && apt-get -qq "${apt_options[@]}" source --download-only "box2d=$version")
dpkg-source -x "$folder/download"/box2d_*.dsc "$folder/box2d" >/dev/null
echo "$version" > "$stamp"
