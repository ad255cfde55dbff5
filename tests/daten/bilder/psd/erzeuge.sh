#!/bin/sh
# Makes PSD files with ImageMagick (RGB, RGBA, grey at 8 bits, RGB at 16 bits; raw and RLE) and
# writes ImageMagick's RGBA next to each (convert … rgba:; 16 bits big-endian for the 16-bit
# file, whose samples the decoder reduces to their high byte). Some pictures are written as
# version 2 (.psb) too, which share the reference of their version 1 file. Run by hand; the
# results are committed.
set -eu
cd "$(dirname "$0")"
command -v convert >/dev/null || apt-get install -y -qq imagemagick
rm -f ./*.psd ./*.psb ./*.rgba
quelle=quelle.miff
convert -size 10x7 gradient:'#ff2040'-'#1080f0' "$quelle"
convert "$quelle" -depth 8 -compress RLE rgb_rle.psd
convert "$quelle" -depth 8 -compress None rgb_roh.psd
convert "$quelle" -depth 8 -colorspace Gray -compress RLE grau_rle.psd
convert "$quelle" -depth 16 -compress RLE rgb16_rle.psd
for f in rgb_rle rgb_roh rgb16_rle; do
    case $f in *roh) k=None ;; *) k=RLE ;; esac
    convert "$f.psd[0]" -compress "$k" "$f.psb"
done
for f in *.psd; do convert "$f[0]" -depth 8 "rgba:${f%.psd}.rgba"; done
convert "rgb16_rle.psd[0]" -depth 16 -endian MSB rgba:rgb16_rle.rgba
rm -f "$quelle"
