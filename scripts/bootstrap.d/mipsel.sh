#!/usr/bin/env bash
# The recorder's own processor (MIPS32 little-endian): the cross compiler and qemu come from
# packages.d/mipsel.txt; the mipsel libraries that pvrsim and the tests link are Debian's mipsel
# packages unpacked into a sysroot of their own. Installing them with dpkg beside the machine's
# libraries would tie each to the exact version installed natively, which the security archive
# (no mipsel builds) moves ahead of the mipsel one.
set -euo pipefail

sysroot=/opt/mervane/mipsel-sysroot
packages=(zlib1g zlib1g-dev libpng16-16 libpng-dev libjpeg62-turbo libjpeg62-turbo-dev
          libbrotli1 libbrotli-dev libfreetype6 libfreetype-dev libgtest-dev libgmock-dev)
wanted="${packages[*]} nlohmann-json3-dev"

[ "$(cat "$sysroot/.packages" 2>/dev/null)" != "$wanted" ] || exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "bootstrap: unpacking the mipsel libraries into $sysroot"
if ! dpkg --print-foreign-architectures | grep -qx mipsel; then
    $sudo dpkg --add-architecture mipsel
    $sudo apt-get update -qq
fi

debs="$(mktemp -d)"
trap 'rm -rf "$debs"' EXIT
chmod 755 "$debs"
names=("${packages[@]/%/:mipsel}" nlohmann-json3-dev)
if ! (cd "$debs" && apt-get download -qq "${names[@]}" >/dev/null 2>&1); then
    $sudo apt-get update -qq
    (cd "$debs" && apt-get download -qq "${names[@]}" >/dev/null)
fi

$sudo rm -rf "$sysroot"
$sudo mkdir -p "$sysroot/usr/lib"
for deb in "$debs"/*.deb; do $sudo dpkg-deb -x "$deb" "$sysroot"; done
# One library folder, so that the run path the build records finds every library.
if [ -d "$sysroot/lib" ] && [ ! -L "$sysroot/lib" ]; then
    $sudo cp -a "$sysroot/lib/." "$sysroot/usr/lib/"
    $sudo rm -rf "$sysroot/lib"
    $sudo ln -s usr/lib "$sysroot/lib"
fi
# Links that point at the machine's own root point into the sysroot instead.
find "$sysroot" -type l -lname '/*' | while read -r link; do
    $sudo ln -sfn "$sysroot$(readlink "$link")" "$link"
done
echo "$wanted" | $sudo tee "$sysroot/.packages" >/dev/null
