#!/usr/bin/env bash
# Builds the Debian package and checks it and the desktop files with their validators:
#   scripts/check-package.sh
# Leaves the package in build/ (tremvik_VERSION_ARCH.deb). The package is built in
# build-deb/ without the tests and benchmarks, which it does not ship; scripts/test.sh
# builds and runs those.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
tools=(desktop-file-utils appstream lintian dpkg-dev file)
missing=()
for p in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
scripts/install-deps.sh

desktop-file-validate data/desktop/org.tremvik.Tremvik.desktop
appstreamcli validate --no-net data/desktop/org.tremvik.Tremvik.metainfo.xml

cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTREMVIK_BENCHMARKS=OFF >/dev/null
cmake --build build-deb -j"$(nproc)"
built=$SECONDS

cd build-deb
rm -f tremvik_*.deb
cpack -G DEB >/dev/null
deb=$(ls tremvik_*.deb)
mkdir -p ../build
rm -f ../build/tremvik_*.deb
cp "$deb" ../build/
echo "== build/$deb: $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Depends Recommends
# The index of the inflection tables is installed beside the morphology it was made from.
morphology=$(dpkg-deb --contents "$deb" | grep 'morphology/')
echo "$morphology"
grep -q ' ./usr/share/tremvik/morphology/pl-forms.bin$' <<<"$morphology" ||
    { echo "the package lacks usr/share/tremvik/morphology/pl-forms.bin" >&2; exit 1; }
# Errors fail the check; warnings are printed.
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "== built in $((built - started)) s, packaged and checked in $((SECONDS - started)) s"
