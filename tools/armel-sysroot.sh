#!/usr/bin/env bash
# Makes a sysroot of Debian armel packages for the cross build:
#   tools/armel-sysroot.sh <folder> <package>...
# The packages and all they depend on are unpacked, not installed: nothing
# of armel has to run for that, and bookworm cannot install these -dev
# packages for a second architecture beside the machine's own. They come
# from this machine's release and the mirrors its apt uses. The folder is
# re-made only when it is missing or was made from another list of packages.
set -euo pipefail
sysroot=$1
shift

stamp="$sysroot/.packages"
wanted=$(printf '%s\n' "$@" | sort -u)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
	exit 0
fi

source /etc/os-release
# One "deb <mirror> <suite> <component>" line for each package source apt
# has for this release, its updates and security suites included.
mapfile -t sources < <(apt-get indextargets 'Identifier: Packages' \
		--format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)' |
	awk -v release="$VERSION_CODENAME" \
		'$1 == "deb" && ($3 == release || index($3, release "-") == 1)' | sort -u)
if [ ${#sources[@]} -eq 0 ]; then
	echo "apt has no package source for $VERSION_CODENAME to make the armel sysroot from" >&2
	exit 1
fi

echo "Making the armel sysroot in $sysroot"
partial="$sysroot.partial"
rm -rf "$partial"
mmdebstrap --quiet --variant=extract --architectures=armel \
	--include="$(IFS=,; echo "$*")" "$VERSION_CODENAME" "$partial" "${sources[@]}" < /dev/null
# Under qemu -L, a path that exists in the sysroot is looked up there first:
# the device nodes and /tmp the programs use must stay the machine's own.
rm -rf "$partial/dev" "$partial/tmp"
# Absolute links (libz.so -> /lib/...) would point out of the sysroot into
# the machine's own folders; they become links within it.
find "$partial" -type l -lname '/*' -print0 |
	while IFS= read -r -d '' link; do
		ln -sfn --relative "$partial$(readlink "$link")" "$link"
	done
printf '%s\n' "$wanted" > "$partial/.packages"
rm -rf "$sysroot"
mv "$partial" "$sysroot"
