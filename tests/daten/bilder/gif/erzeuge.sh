#!/bin/sh
# Makes GIF files with ImageMagick (a still GIF87a, an interlaced image, an optimised animation
# with a loop extension and transparency) and writes ImageMagick's coalesced RGBA frames next to
# each (convert … -coalesce rgba:). Run by hand; the results are committed.
set -eu
cd "$(dirname "$0")"
command -v convert >/dev/null || apt-get install -y -qq imagemagick
rm -f ./*.gif ./*.rgba
convert -size 17x9 gradient:'#ff0000'-'#0000ff' -colors 64 gif87:still.gif
convert -size 9x21 plasma:fractal -seed 4 -colors 200 -interlace GIF interlaced.gif
convert -delay 7 -size 16x12 xc:'#204080' \
    \( -size 16x12 xc:'#204080' -fill '#ffcc00' -draw 'rectangle 3,3 9,7' \) \
    \( -size 16x12 xc:'#204080' -fill '#ffcc00' -draw 'rectangle 6,4 12,9' \) \
    -loop 0 -layers Optimize animation.gif
for f in still interlaced animation; do
    convert "$f.gif" -coalesce -depth 8 "rgba:$f.rgba"
done
