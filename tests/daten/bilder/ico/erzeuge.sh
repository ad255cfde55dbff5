#!/bin/sh
# Makes an icon with ImageMagick (bitmap entries of 16 and 32 pixels with an AND mask and a
# PNG entry of 256 pixels) and writes ImageMagick's RGBA of the largest entry next to it.
# Run by hand; the results are committed.
set -eu
cd "$(dirname "$0")"
command -v convert >/dev/null || apt-get install -y -qq imagemagick
rm -f ./*.ico ./*.rgba
convert -size 256x256 radial-gradient:'#ff2040'-none -define icon:auto-resize=16,32,256 symbol.ico
convert 'symbol.ico[2]' -depth 8 rgba:symbol_256.rgba
convert 'symbol.ico[0]' -depth 8 rgba:symbol_16.rgba
