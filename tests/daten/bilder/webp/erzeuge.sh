#!/bin/sh
# Makes WebP files with Debian's webp tools (installed by scripts/setup) from small synthetic
# ImageMagick pictures, and writes the reference pixels beside each:
# - <name>.rgba: the source pixels of the lossless files (and the frames of the lossless
#   animation), raw RGBA;
# - <name>.pam: dwebp -nofancy -pam output for the lossy files.
# Run by hand; the results are committed.
set -eu
cd "$(dirname "$0")"
rm -f ./*.webp ./*.rgba ./*.pam
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

convert -size 37x23 gradient:'#ff2000'-'#0030ff' -depth 8 "PNG32:$tmp/verlauf.png"
convert -size 40x30 -seed 7 plasma:fractal -depth 8 "PNG32:$tmp/plasma.png"
convert -size 13x7 pattern:checkerboard -colors 2 -type palette -depth 8 "PNG32:$tmp/zwei.png"
convert -size 10x9 xc:'#102030' -fill '#ff0000' -draw 'rectangle 2,2 6,5' -fill '#00ff00' -draw 'point 8,1' \
    -fill '#0000ff' -draw 'line 0,8 9,8' -depth 8 "PNG32:$tmp/vier.png"
convert -size 23x17 -seed 3 plasma:fractal -colors 16 -depth 8 "PNG32:$tmp/sechzehn.png"
convert -size 31x19 -seed 5 plasma:fractal -colors 200 -depth 8 "PNG32:$tmp/palette.png"
convert -size 21x18 gradient:'rgba(255,0,0,0.05)'-'rgba(0,0,255,0.95)' -depth 8 "PNG32:$tmp/alpha.png"
convert -size 67x45 -seed 11 plasma:fractal -depth 8 "PNG32:$tmp/foto.png"
convert -size 33x29 radial-gradient:'rgba(0,200,60,1)'-'rgba(250,40,0,0)' -depth 8 "PNG32:$tmp/fotoalpha.png"

# Lossless: every transform and the colour cache appear across these (-z 9 tries them all).
for n in verlauf plasma zwei vier sechzehn palette alpha; do
    cwebp -quiet -lossless -exact -z 9 "$tmp/$n.png" -o "verlustfrei-$n.webp"
    convert "$tmp/$n.png" -depth 8 "rgba:verlustfrei-$n.rgba"
done
cwebp -quiet -lossless -exact -m 0 -q 0 "$tmp/plasma.png" -o verlustfrei-schnell.webp
cp verlustfrei-plasma.rgba verlustfrei-schnell.rgba

# Lossy: normal and simple loop filter, sharpness, one segment, and with alpha (raw and
# lossless-coded ALPH with each filter).
cwebp -quiet -q 80 "$tmp/foto.png" -o verlustbehaftet.webp
cwebp -quiet -q 30 -f 80 -sharpness 5 -strong "$tmp/foto.png" -o verlustbehaftet-stark.webp
cwebp -quiet -q 50 -f 40 -nostrong "$tmp/foto.png" -o verlustbehaftet-einfach.webp
cwebp -quiet -q 95 -segments 1 -f 0 "$tmp/verlauf.png" -o verlustbehaftet-ohnefilter.webp
cwebp -quiet -q 70 "$tmp/fotoalpha.png" -o verlustbehaftet-alpha.webp
cwebp -quiet -q 70 -alpha_method 0 "$tmp/fotoalpha.png" -o verlustbehaftet-alpha-roh.webp
# Alpha planes for which cwebp's best filter is horizontal, vertical and gradient.
convert -size 40x30 -seed 1 plasma:fractal \( +clone -colorspace gray \) -alpha off -compose copy_opacity \
    -composite -depth 8 "PNG32:$tmp/waagrecht.png"
convert "$tmp/waagrecht.png" -transpose -depth 8 "PNG32:$tmp/senkrecht.png"
convert -size 40x30 gradient:'rgba(255,0,0,0.05)'-'rgba(0,0,255,0.95)' \
    \( -size 40x30 gradient:'rgba(255,0,0,0.05)'-'rgba(0,0,255,0.95)' -rotate 90 -resize 40x30\! \) \
    -compose multiply -composite -depth 8 "PNG32:$tmp/gefaelle.png"
for f in waagrecht senkrecht gefaelle; do
    cwebp -quiet -q 70 -alpha_q 100 -alpha_filter best "$tmp/$f.png" -o "verlustbehaftet-alphafilter-$f.webp"
done
for f in verlustbehaftet*.webp; do
    dwebp -quiet -nofancy -pam "$f" -o "${f%.webp}.pam"
done

# Animations: three opaque 16x12 frames (a moving box), lossless with durations and a loop
# count, lossy, mixed; and the GIF animation of the GIF tests through gif2webp.
for i in 0 1 2; do
    x=$((2 + 3 * i))
    convert -size 16x12 xc:'#204080' -fill '#ffcc00' -draw "rectangle $x,3 $((x + 5)),8" -depth 8 "PNG32:$tmp/bild$i.png"
    convert "$tmp/bild$i.png" -depth 8 "rgba:$tmp/bild$i.rgba"
done
cat "$tmp/bild0.rgba" "$tmp/bild1.rgba" "$tmp/bild2.rgba" > animation-verlustfrei.rgba
img2webp -loop 3 -lossless -d 70 "$tmp/bild0.png" -d 120 "$tmp/bild1.png" -d 40 "$tmp/bild2.png" \
    -o animation-verlustfrei.webp >/dev/null
img2webp -loop 0 -lossy -q 60 -d 50 "$tmp/bild0.png" "$tmp/bild1.png" "$tmp/bild2.png" -o animation-verlustbehaftet.webp >/dev/null
img2webp -d 90 -lossless "$tmp/bild0.png" -lossy -q 60 "$tmp/bild1.png" -lossless "$tmp/bild2.png" \
    -o animation-gemischt.webp >/dev/null
gif2webp -quiet ../gif/animation.gif -o animation-gif.webp
