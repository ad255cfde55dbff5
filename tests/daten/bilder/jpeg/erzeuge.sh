#!/bin/sh
# Makes JPEG files with Debian's cjpeg (libjpeg-turbo-progs, installed by scripts/setup) from small
# synthetic ImageMagick pictures, and writes djpeg's decode beside each (<name>.ppm or .pgm;
# default integer IDCT and fancy upsampling). The CMYK files come from ImageMagick, with their
# source ink amounts beside them as raw CMYK (<name>.cmyk).
# Run by hand; the results are committed.
set -eu
cd "$(dirname "$0")"
rm -f ./*.jpg ./*.ppm ./*.pgm ./*.cmyk
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

convert -size 67x45 -seed 11 plasma:fractal -depth 8 "$tmp/foto.ppm"
convert -size 17x9 -seed 3 plasma:fractal -depth 8 "$tmp/klein.ppm"
convert -size 33x7 gradient:'#ff2000'-'#0030ff' -depth 8 "$tmp/streifen.ppm"
convert -size 1x1 xc:'#3080c0' -depth 8 "$tmp/punkt.ppm"
convert -size 2x5 -seed 5 plasma:fractal -depth 8 "$tmp/schmal.ppm"

mache() {
    name=$1
    quelle=$2
    shift 2
    cjpeg "$@" -outfile "$name.jpg" "$tmp/$quelle.ppm"
    case " $* " in
        *" -grayscale "*) djpeg -pnm -outfile "$name.pgm" "$name.jpg" ;;
        *) djpeg -ppm -outfile "$name.ppm" "$name.jpg" ;;
    esac
}

mache basis foto -quality 85
mache basis-klein klein -quality 90 -sample 2x2
mache progressiv foto -quality 85 -progressive
mache arithmetisch foto -quality 85 -arithmetic
mache arithmetisch-progressiv foto -quality 85 -arithmetic -progressive
mache grau foto -quality 80 -grayscale
mache grau-progressiv foto -quality 80 -grayscale -progressive
mache abtast-1x1 foto -quality 90 -sample 1x1
mache abtast-2x1 foto -quality 90 -sample 2x1
mache abtast-1x2 foto -quality 90 -sample 1x2
mache abtast-2x2 foto -quality 90 -sample 2x2
mache neustart foto -quality 75 -restart 3B
mache neustart-progressiv foto -quality 75 -restart 1 -progressive
mache neustart-arithmetisch foto -quality 75 -restart 2B -arithmetic
mache ungerade streifen -quality 95 -sample 2x2
mache ungerade-2x1 streifen -quality 95 -sample 2x1 -progressive
mache punkt punkt -quality 100
mache schmal schmal -quality 90 -sample 2x2
mache optimiert foto -quality 60 -optimize

# CMYK with an Adobe segment (stored inverted, as Adobe files are).
convert "$tmp/foto.ppm" -colorspace CMYK -quality 95 cmyk.jpg
convert "$tmp/foto.ppm" -colorspace CMYK -depth 8 cmyk:cmyk.cmyk

# Arithmetic-coded files one MCU row high, and the same files without their EOI marker (a file
# may end right after its last scan).
mache arithmetisch-punkt punkt -quality 100 -arithmetic
mache arithmetisch-streifen streifen -quality 95 -arithmetic
mache grau-arithmetisch-streifen streifen -quality 95 -arithmetic -grayscale
for name in arithmetisch-punkt arithmetisch-streifen grau-arithmetisch-streifen; do
    head -c -2 "$name.jpg" >"$name-ohne-eoi.jpg"
done
