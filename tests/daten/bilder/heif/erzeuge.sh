#!/bin/sh
# Makes the HEIF and AVIF fixtures: heif-enc (x265, restricted to what the HEVC decoder reads,
# and once with its defaults) and avifenc files from ImageMagick images, heif-convert's PNG of
# each beside it, and one bare 512x512 x265 frame that the tests wrap into grids.
# Run from anywhere; writes into this folder.
set -eu
cd "$(dirname "$0")"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
for p in libheif-examples libavif-bin x265 imagemagick; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || $SUDO apt-get install -y -qq "$p"
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

EINFACH="-p x265:min-cu-size=16 -p x265:max-tu-size=16 -p x265:qg-size=64"

# name, source image, heif-enc options
heic() {
    name=$1 quelle=$2
    shift 2
    heif-enc "$@" -o "$name.heic" "$quelle" >/dev/null
    heif-convert "$name.heic" "$name.png" >/dev/null
}
# name, source image, avifenc options
avif() {
    name=$1 quelle=$2
    shift 2
    avifenc -j 1 "$@" "$quelle" "$name.avif" >/dev/null
    heif-convert "$name.avif" "$name.png" >/dev/null
}

convert -size 80x64 -seed 5 plasma:fractal "PNG24:$tmp/rgb.png"
convert -size 80x64 -seed 5 plasma:fractal \( -size 80x64 gradient:white-black \) -alpha off -compose copy_opacity \
    -composite "PNG32:$tmp/rgba.png"
convert -size 80x64 -seed 5 plasma:fractal -depth 16 "PNG48:$tmp/rgb16.png"
convert -size 1000x900 gradient:navy-orange "PNG24:$tmp/gross.png"
convert -size 640x480 gradient:teal-yellow "PNG24:$tmp/standard.png"

# shellcheck disable=SC2086
heic rgb "$tmp/rgb.png" $EINFACH -q 60
# shellcheck disable=SC2086
heic rgba "$tmp/rgba.png" $EINFACH -q 60
# shellcheck disable=SC2086
heic zehn-bit "$tmp/rgb16.png" $EINFACH -b 10 -q 60
# shellcheck disable=SC2086
heic gross "$tmp/gross.png" $EINFACH -q 5
# The same without the in-loop filters, so the whole road is checked while they are refused.
# shellcheck disable=SC2086
heic ohne-filter "$tmp/standard.png" $EINFACH -p x265:deblock=false -p x265:sao=false -q 30
heif-enc -q 5 -o standard.heic "$tmp/standard.png" >/dev/null

avif avif-8 "$tmp/rgb.png" -d 8 -y 420
avif avif-alpha "$tmp/rgba.png" -d 8 -y 444
avif avif-10 "$tmp/rgb16.png" -d 10 -y 420

# Two files that are refused, for their status texts. heif-enc wraps a picture whose height it
# pads into a 1x1 grid whose descriptor lies in idat. avifenc codes an alpha plane with
# screen-content tools (palette), which the AV1 decoder does not read, beside a colour plane it
# reads.
convert -size 72x40 -seed 5 plasma:fractal "PNG24:$tmp/gitter.png"
# shellcheck disable=SC2086
heif-enc $EINFACH -q 60 -o gitter-idat.heic "$tmp/gitter.png" >/dev/null
convert -size 80x64 -seed 5 plasma:fractal \( -size 80x64 pattern:checkerboard -threshold 50% \) -alpha off \
    -compose copy_opacity -composite "PNG32:$tmp/schach.png"
avifenc -j 1 -d 8 -y 444 -a alpha:tune-content=screen -a alpha:enable-palette=1 "$tmp/schach.png" \
    avif-alpha-palette.avif >/dev/null

# A bare tile: 512x512 Annex B, no in-loop filters.
convert -size 512x512 gradient:maroon-skyblue -depth 16 "rgb:$tmp/kachel.rgb"
python3 ../hevc/yuv.py "$tmp/kachel.rgb" 512 512 i420 8 "$tmp/kachel.yuv"
x265 --log-level error --input "$tmp/kachel.yuv" --input-res 512x512 --input-csp i420 --fps 1 --frames 1 \
    --keyint 1 --min-cu-size 16 --max-tu-size 16 --qg-size 64 --no-deblock --no-sao --no-info --ctu 64 --qp 45 \
    -o kachel512.hevc
