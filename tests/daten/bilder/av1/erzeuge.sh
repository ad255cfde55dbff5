#!/bin/sh
# Makes the AV1 fixtures: avifenc (aom, rav1e, svt) on ImageMagick plasma images, each item's OBU
# stream cut out of the AVIF at its iloc extent, dav1d's decode of it and heif-convert's PNG of
# the AVIF beside it; the lossless file also keeps its source PNG.
# Run from anywhere; writes into this folder.
set -eu
cd "$(dirname "$0")"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
for p in libavif-bin dav1d imagemagick libheif-examples; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || $SUDO apt-get install -y -qq "$p"
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# name, size, avifenc options
mache() {
    name=$1 groesse=$2
    shift 2
    convert -size "$groesse" -seed 7 plasma:fractal "PNG24:$tmp/$name.png"
    avifenc -j 1 "$@" "$tmp/$name.png" "$tmp/$name.avif" >/dev/null
    python3 avif-obu.py "$tmp/$name.avif" "$name.obu"
    dav1d --demuxer section5 -q -i "$name.obu" -o "$name.y4m" || true
    heif-convert "$tmp/$name.avif" "$name.png" >/dev/null
    [ "$name" = aom-verlustfrei ] && cp "$tmp/$name.png" "$name.quelle.png"
    return 0
}

mache aom-8-420 64x64 -c aom -d 8 -y 420 --min 40 --max 40
mache aom-10-422 48x40 -c aom -d 10 -y 422
mache aom-12-444 40x32 -c aom -d 12 -y 444
mache aom-8-400 33x17 -c aom -d 8 -y 400 -r limited
mache aom-sb128 200x136 -c aom -d 8 -y 420 -s 0
mache aom-cdef 72x56 -c aom -d 8 -y 420 -a enable-cdef=1
mache aom-kacheln 256x192 -c aom -d 8 -y 420 --min 40 --max 40 --tilerowslog2 1 --tilecolslog2 1
mache aom-kacheln-cdef 256x192 -c aom -d 8 -y 420 --min 40 --max 40 --tilerowslog2 1 --tilecolslog2 1 -a enable-cdef=1
mache aom-verlustfrei 24x20 -c aom -l
mache aom-ungerade 37x23 -c aom -d 10 -y 420
mache rav1e 64x48 -c rav1e -d 8 -y 420
mache svt 64x64 -c svt -d 8 -y 420

# Noise on the plasma makes aom at speed 3 pick both restoration filters (Wiener and
# self-guided, switchable per unit), at 8 and 10 bits.
for tiefe in 8 10; do
    name=aom-restauration-$tiefe
    convert -size 256x192 -seed 7 plasma:fractal -attenuate 0.6 +noise Gaussian "PNG24:$tmp/$name.png"
    avifenc -j 1 -s 3 -c aom -d $tiefe -y 420 --min 30 --max 30 -a enable-restoration=1 -a enable-cdef=1 \
        "$tmp/$name.png" "$tmp/$name.avif" >/dev/null
    python3 avif-obu.py "$tmp/$name.avif" "$name.obu"
    dav1d --demuxer section5 -q -i "$name.obu" -o "$name.y4m"
done
