#!/usr/bin/env bash
# Builds Kivo and packs it:
#   tools/package.sh          the Debian package build/kivo_<version>_<architecture>.deb
#                             (the executable as /usr/games/kivo, the manual
#                             page kivo(6), docs/ and examples/ under
#                             /usr/share/doc/kivo)
#   tools/package.sh --armel  the handheld's folder build-armel/kivo-armel.tar.gz,
#                             made from the armel build in build-armel/
#   tools/package.sh --armel-bundle <armel build folder> [sysroot]
#                             that folder alone, from a build already made
#                             against that sysroot (default
#                             build-armel-sysroot/; what the armel tests
#                             run), into the build folder
# Install the Debian package with: sudo dpkg -i build/kivo_*.deb (or apt
# install ./build/kivo_*.deb). Unpack the handheld's folder anywhere, on the
# device's card say, and run kivo-armel/kivo.sh (docs/handheld.md).
#
# The handheld's folder, kivo-armel/, needs nothing installed on the
# device: the armel executable (stripped), lib/ with every shared library
# it loads, found in the build's sysroot by following each library's
# DT_NEEDED entries from the executable and from the libraries it opens
# itself when a game needs them (SDL_mixer and libmodplug), the dynamic
# loader lib/ld-linux.so.3, and kivo.sh, which runs the executable through
# that loader with lib/ as its only library path.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

# The libraries the executable opens with dlopen, beside those it is linked
# with (src/modules/audio/sdl/MixerLibrary.cpp,
# src/modules/sound/lullaby/ModPlugLibrary.cpp).
opened_libraries=(libSDL_mixer-1.2.so.0 libmodplug.so.1)

# The sysroot file of a library's name, from the folders its loader
# searches; nothing when there is none.
find_library() {
	local sysroot=$1 name=$2 folder
	for folder in lib/arm-linux-gnueabi usr/lib/arm-linux-gnueabi lib usr/lib \
		usr/lib/arm-linux-gnueabi/pulseaudio; do
		if [ -e "$sysroot/$folder/$name" ]; then
			echo "$sysroot/$folder/$name"
			return
		fi
	done
}

# Writes kivo-armel.tar.gz of the executable of an armel build folder, with
# the libraries of its sysroot.
bundle() {
	local build sysroot
	build=$(realpath "$1")
	sysroot=$(realpath "${2:-$root/build-armel-sysroot}")
	if [ ! -x "$build/kivo" ] || [ ! -e "$sysroot/usr/include/stdio.h" ]; then
		echo "$0: no armel kivo executable in $build, or no sysroot in $sysroot" >&2
		exit 1
	fi
	local work
	work=$(mktemp -d)
	trap 'rm -rf "$work"' EXIT
	local folder="$work/kivo-armel"
	mkdir -p "$folder/lib"
	arm-linux-gnueabi-strip -o "$folder/kivo" "$build/kivo"

	# Breadth first over DT_NEEDED, each library once.
	local queue=() seen=" " name file needed
	mapfile -t queue < <(arm-linux-gnueabi-readelf -d "$build/kivo" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
	queue+=("${opened_libraries[@]}")
	while [ ${#queue[@]} -gt 0 ]; do
		name=${queue[0]}
		queue=("${queue[@]:1}")
		case "$seen" in *" $name "*) continue ;; esac
		seen+="$name "
		file=$(find_library "$sysroot" "$name")
		if [ -z "$file" ]; then
			echo "$0: $name, which the executable needs, is not in $sysroot" >&2
			exit 1
		fi
		cp -L "$file" "$folder/lib/$name"
		mapfile -t needed < <(arm-linux-gnueabi-readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
		queue+=("${needed[@]}")
	done
	[ -e "$folder/lib/ld-linux.so.3" ] || cp -L "$(find_library "$sysroot" ld-linux.so.3)" "$folder/lib/"

	cat > "$folder/kivo.sh" <<'EOF'
#!/bin/sh
# Runs Kivo from this folder: the executable through the dynamic loader and
# libraries beside it, so nothing needs installing. Arguments go to Kivo
# (a game folder or zip, --headless, --frames N, --screenshot FILE).
# KIVO_EMULATOR, when set, comes first: KIVO_EMULATOR=qemu-arm-static runs
# it on another machine.
here=$(cd "$(dirname "$0")" && pwd)
exec $KIVO_EMULATOR "$here/lib/ld-linux.so.3" --library-path "$here/lib" "$here/kivo" "$@"
EOF
	chmod +x "$folder/kivo.sh"
	tar -C "$work" -czf "$build/kivo-armel.tar.gz" --owner=0 --group=0 kivo-armel
	echo "$build/kivo-armel.tar.gz: $(du -sk "$folder" | cut -f1) KiB unpacked, $(ls "$folder/lib" | wc -l) files in lib/"
	rm -rf "$work"
	trap - EXIT
}

case "${1:-}" in
--armel-bundle)
	[ $# -eq 2 ] || [ $# -eq 3 ] || {
		echo "usage: $0 --armel-bundle <armel build folder> [sysroot]" >&2
		exit 2
	}
	bundle "$2" "${3:-}"
	;;
--armel)
	bash tools/setup.sh --armel
	cmake -S . -B build-armel -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-armel.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-armel -j"$(nproc)" --target kivo
	bundle build-armel
	;;
"")
	bash tools/setup.sh
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j"$(nproc)"
	cpack --config build/CPackConfig.cmake -B build
	ls build/kivo_*.deb
	;;
*)
	echo "usage: $0 [--armel | --armel-bundle <armel build folder> [sysroot]]" >&2
	exit 2
	;;
esac
