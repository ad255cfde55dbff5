#!/bin/sh
# Writes the DNG fixtures with the tests' own DNG writer (Debian has no DNG writer) and reads each
# with Debian's dcraw as outside reference: `dcraw -D -4 -T` gives the raw samples unscaled as a
# 16-bit TIFF beside it (<name>.tiff).
# dcraw reads uncompressed data as one run of rows from the first block, so those tiled fixtures
# hold one tile, and lossless strips are read as one strip only; the lossless tiled fixture has
# tiles in both directions, cut at the image edge. Run by hand; the results are committed.
set -eu
cd "$(dirname "$0")"
wurzel=$(cd ../../../.. && pwd)
rm -f ./*.dng ./*.tiff
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O1 -I "$wurzel" -o "$tmp/schreibe" schreibe.cpp
"$tmp/schreibe"
for datei in ./*.dng; do
    dcraw -D -4 -T "$datei"
done
