#!/bin/sh
# Makes an APNG with apngasm from three frames (one smaller and offset is not possible with
# apngasm, so the frames differ in content and alpha) and writes apngdis's composed frames next
# to it as PAM. Run by hand; the results are committed.
set -eu
cd "$(dirname "$0")"
command -v apngasm >/dev/null && command -v apngdis >/dev/null && command -v pngtopam >/dev/null ||
    apt-get install -y -qq apngasm apngdis netpbm imagemagick
rm -f ./*.png ./*.pam
convert -size 12x9 xc:'#2060a0' bild1.png
convert -size 12x9 xc:none -fill '#ff000080' -draw 'rectangle 2,2 8,6' bild2.png
convert -size 12x9 xc:none -fill '#00ff00' -draw 'circle 6,4 6,1' bild3.png
apngasm animation.png bild1.png bild2.png bild3.png 1 3 -l2 >/dev/null
rm -f bild1.png bild2.png bild3.png
mkdir -p dis
cp animation.png dis/
(cd dis && apngdis animation.png >/dev/null)
for f in dis/apngframe*.png; do
    pngtopam -alphapam "$f" > "referenz_$(basename "${f%.png}").pam"
done
rm -rf dis
