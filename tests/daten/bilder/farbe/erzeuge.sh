#!/bin/sh
# Writes transicc.txt: RGB values through two profiles of icc-profiles-free to XYZ (intent 1), as
# liblcms2-utils' transicc computes them. One line per value: profile, r g b (0..255), X Y Z (0..1).
set -eu
cd "$(dirname "$0")"
ordner=/usr/share/color/icc
werte="0 0 0
255 255 255
255 0 0
0 255 0
0 0 255
128 128 128
64 128 192
200 30 90
10 250 5
1 2 3"
: > transicc.txt
for profil in sRGB.icc compatibleWithAdobeRGB1998.icc; do
    echo "$werte" | transicc -i "$ordner/$profil" -o "*XYZ" -t 1 -n 2>/dev/null > xyz.tmp
    echo "$werte" | paste -d ' ' - xyz.tmp | while read -r r g b x y z; do
        echo "$profil $r $g $b $x $y $z" | awk '{ printf "%s %s %s %s %.6f %.6f %.6f\n", $1, $2, $3, $4, $5 / 100, $6 / 100, $7 / 100 }' >> transicc.txt
    done
done
rm -f xyz.tmp
