#!/bin/sh
# Makes the HEVC fixtures: one x265 intra frame each (ImageMagick plasma turned into planar
# Y'CbCr by yuv.py), in the subset the picture decoder reads (2Nx2N coding units, transform
# blocks up to 16x16, one quantization group per CTB), and the decode of libde265's dec265
# beside it as the reference planes (raw, 16-bit little-endian above 8 bits). The plain
# fixtures are made without the in-loop filters, the "-gefiltert" ones again with deblocking and
# SAO, the "-versatz" ones with deblocking offsets (tC +2, beta -2) as well.
# Run from anywhere; writes into this folder.
set -eu
cd "$(dirname "$0")"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
for p in x265 libde265-examples imagemagick; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || $SUDO apt-get install -y -qq "$p"
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# name, size, colour format, bit depth, further x265 options
mache() {
    name=$1 groesse=$2 csp=$3 tiefe=$4
    shift 4
    breite=${groesse%x*} hoehe=${groesse#*x}
    if [ -n "${FLACH:-}" ]; then
        # A flat mid-grey strip of that width along the left edge.
        convert -size "$groesse" -seed 11 plasma:fractal -fill gray50 -draw "rectangle 0,0 $((FLACH - 1)),$((hoehe - 1))" \
            -depth 16 "rgb:$tmp/$name.rgb"
    elif [ -n "${GLATT:-}" ]; then
        # Blurred and written in the byte order yuv.py reads, so that luma edges are smooth enough
        # for deblocking to act on them.
        convert -size "$groesse" -seed 11 plasma:fractal -blur "0x$GLATT" -depth 16 -endian MSB "rgb:$tmp/$name.rgb"
    else
        convert -size "$groesse" -seed 11 plasma:fractal -depth 16 "rgb:$tmp/$name.rgb"
    fi
    python3 yuv.py "$tmp/$name.rgb" "$breite" "$hoehe" "$csp" "$tiefe" "$tmp/$name.yuv"
    # A second, equal input frame when asked for (the P slice fixture).
    [ "${BILDER:-1}" = 2 ] && cat "$tmp/$name.yuv" "$tmp/$name.yuv" > "$tmp/$name.2" && mv "$tmp/$name.2" "$tmp/$name.yuv"
    x265 --log-level error --input "$tmp/$name.yuv" --input-res "$groesse" --input-csp "$csp" --input-depth "$tiefe" \
        --output-depth "$tiefe" --fps 1 --frames 1 --keyint 1 --min-cu-size 16 --max-tu-size 16 --qg-size 64 \
        --no-deblock --no-sao --no-info "$@" -o "$name.hevc"
    libde265-dec265 -q -o "$name.yuv" "$name.hevc"
}

mache ctu16 64x48 i420 8 --ctu 16
mache ctu32 96x64 i420 8 --ctu 32
mache ctu64 136x72 i420 8 --ctu 64
mache ohne-wpp 64x64 i420 8 --ctu 16 --no-wpp
mache tskip 48x32 i420 8 --ctu 16 --tskip
mache cbqp 64x32 i420 8 --ctu 16 --cbqpoffs 3 --crqpoffs -2
mache zehn-bit 64x48 i420 10 -D 10 --ctu 32
mache grau 48x40 i400 8 --ctu 16
mache yuv422 48x32 i422 8 --ctu 16
mache yuv444 48x32 i444 8 --ctu 32
mache zehn-bit-422 48x32 i422 10 -D 10 --ctu 32
mache zehn-bit-444 48x32 i444 10 -D 10 --ctu 16
mache ungerade 38x22 i420 8 --ctu 16
mache ungerade-444 37x23 i444 8 --ctu 16
mache schmal 16x80 i420 8 --ctu 16
mache qp-delta 64x64 i420 8 --ctu 32 --aq-mode 2 --aq-strength 2
# 104 wide with 64x64 CTBs and 8x8 coding units: the right CTB is split at the edge without flags.
mache kante 104x72 i420 8 --ctu 64 --min-cu-size 8 --qp 45

# The same again with deblocking and SAO (x265 takes the later options).
mache ctu16-gefiltert 64x48 i420 8 --ctu 16 --deblock 0:0 --sao
mache ctu32-gefiltert 96x64 i420 8 --ctu 32 --deblock 0:0 --sao
mache ctu64-gefiltert 136x72 i420 8 --ctu 64 --deblock 0:0 --sao
mache ohne-wpp-gefiltert 64x64 i420 8 --ctu 16 --no-wpp --deblock 0:0 --sao
mache tskip-gefiltert 48x32 i420 8 --ctu 16 --tskip --deblock 0:0 --sao
mache cbqp-gefiltert 64x32 i420 8 --ctu 16 --cbqpoffs 3 --crqpoffs -2 --deblock 0:0 --sao
mache zehn-bit-gefiltert 64x48 i420 10 -D 10 --ctu 32 --deblock 0:0 --sao
mache grau-gefiltert 48x40 i400 8 --ctu 16 --deblock 0:0 --sao
mache yuv422-gefiltert 48x32 i422 8 --ctu 16 --deblock 0:0 --sao
mache yuv444-gefiltert 48x32 i444 8 --ctu 32 --deblock 0:0 --sao
mache zehn-bit-422-gefiltert 48x32 i422 10 -D 10 --ctu 32 --deblock 0:0 --sao
mache zehn-bit-444-gefiltert 48x32 i444 10 -D 10 --ctu 16 --deblock 0:0 --sao
mache ungerade-gefiltert 38x22 i420 8 --ctu 16 --deblock 0:0 --sao
mache ungerade-444-gefiltert 37x23 i444 8 --ctu 16 --deblock 0:0 --sao
mache schmal-gefiltert 16x80 i420 8 --ctu 16 --deblock 0:0 --sao
mache qp-delta-gefiltert 64x64 i420 8 --ctu 32 --aq-mode 2 --aq-strength 2 --deblock 0:0 --sao
mache kante-gefiltert 104x72 i420 8 --ctu 64 --min-cu-size 8 --qp 45 --deblock 0:0 --sao --rd 2
# Flat coding units at the left of each CTB row come before the CTB's coded QP delta and keep
# the predicted QP, which deblocking takes for their side of the edge.
FLACH=16 mache qp-vorher 128x128 i420 8 --ctu 64 --aq-mode 2 --aq-strength 3 --no-wpp --deblock 0:0 --sao
GLATT=3 mache glatt-gefiltert 64x64 i420 8 --ctu 32 --deblock 0:0 --sao
GLATT=3 mache glatt-versatz 64x64 i420 8 --ctu 32 --deblock 2:-2 --no-sao
GLATT=3 mache glatt-zehn-bit 64x64 i420 10 -D 10 --ctu 16 --deblock 0:0 --sao
mache ctu32-versatz 96x64 i420 8 --ctu 32 --deblock 2:-2 --sao
mache zehn-bit-versatz 64x48 i420 10 -D 10 --ctu 32 --deblock 2:-2 --sao
mache yuv444-versatz 48x32 i444 8 --ctu 32 --deblock 2:-2

# Refused by the decoder: 12 bits, 32x32 transforms.
mache zwoelf-bit 32x16 i420 12 -D 12 --ctu 16
mache tu32 64x64 i420 8 --ctu 32 --max-tu-size 32
# 8x8 coding units at a lower QP, where x265 picks NxN partitions.
mache nxn 104x72 i420 8 --ctu 64 --min-cu-size 8 --qp 30
# Two frames: the second is a P slice.
BILDER=2 mache p-slice 32x16 i420 8 --ctu 16 --frames 2 --keyint 10
rm -f zwoelf-bit.yuv tu32.yuv nxn.yuv p-slice.yuv
