#!/bin/sh
# Makes JPEG 2000 files with Debian's opj_compress (libopenjp2-tools, installed by scripts/setup)
# from small synthetic ImageMagick pictures. Lossless files keep their source beside them
# (<name>.quelle.ppm or .pgm); irreversible files get opj_decompress's output (<name>.ppm).
# The ICNS files come from png2icns (icnsutils), with icns2png -x's PNGs beside them.
# Run by hand; the results are committed.
set -eu
cd "$(dirname "$0")"
rm -f ./*.j2k ./*.jp2 ./*.ppm ./*.pgm ./*.icns ./*.png
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

convert -size 67x45 -seed 11 plasma:fractal -depth 8 foto.quelle.ppm
convert -size 67x45 -seed 11 plasma:fractal -colorspace gray -depth 8 grau.quelle.pgm
convert -size 40x24 gradient:'#000000'-'#ffffff' -colorspace gray -depth 16 tief16.quelle.pgm
convert -size 130x70 -seed 4 plasma:fractal -depth 8 gross.quelle.ppm

verlustfrei() {
    name=$1
    quelle=$2
    shift 2
    opj_compress -i "$quelle" -o "$name" "$@" >/dev/null
}
verlustfrei lrcp.j2k foto.quelle.ppm -n 3 -p LRCP
verlustfrei rlcp.j2k foto.quelle.ppm -n 3 -p RLCP
verlustfrei rpcl.j2k foto.quelle.ppm -n 3 -p RPCL -c '[32,32],[16,16]'
verlustfrei pcrl.j2k foto.quelle.ppm -n 3 -p PCRL -c '[32,32],[16,16]'
verlustfrei cprl.j2k foto.quelle.ppm -n 3 -p CPRL -c '[32,32],[16,16]'
verlustfrei schichten.j2k foto.quelle.ppm -r 40,10,1
verlustfrei kacheln.j2k gross.quelle.ppm -n 3 -t 32,32 -p RPCL
verlustfrei kacheln-precincts.j2k gross.quelle.ppm -n 2 -t 64,32 -c '[16,16],[8,8]' -b 8,8
verlustfrei bloecke.j2k foto.quelle.ppm -b 16,8 -n 2
verlustfrei grau.j2k grau.quelle.pgm
verlustfrei tief16.j2k tief16.quelle.pgm -n 2
verlustfrei foto.jp2 foto.quelle.ppm
convert -size 9x5 gradient:'#202020'-'#e0e0e0' -alpha set -channel A -fx 'i/w' +channel -colorspace gray "$tmp/grau-alpha.png"
opj_compress -i "$tmp/grau-alpha.png" -o grau-alpha.j2k -n 2 >/dev/null

# SOP marker segments and EPH markers around every packet, in each progression order, with
# several layers (so some packets are empty), precincts and tiles; opj_decompress's output beside
# each (<name>.ppm). A file with EPH alone and one with SOP alone show that each bit is read by itself.
convert -size 129x67 -seed 7 plasma:fractal -depth 8 "$tmp/marker.ppm"
marker() {
    name=$1
    shift
    opj_compress -i "$tmp/marker.ppm" -o "$name.j2k" "$@" >/dev/null
    opj_decompress -i "$name.j2k" -o "$name.ppm" >/dev/null
}
marker sop-eph-lrcp -SOP -EPH -p LRCP -r 40,10,1
marker sop-eph-rlcp -SOP -EPH -p RLCP -r 40,10,1 -n 4
marker sop-eph-rpcl -SOP -EPH -p RPCL -c '[32,32],[16,16]' -r 20,1
marker sop-eph-pcrl -SOP -EPH -p PCRL -c '[32,32],[16,16]' -t 64,32
marker sop-eph-cprl -SOP -EPH -p CPRL -c '[32,32],[16,16]' -r 30,5,1 -b 16,16
marker eph -EPH -p RLCP -r 20,1
marker sop -SOP -p LRCP -r 20,1

irreversibel() {
    name=$1
    shift
    opj_compress -i foto.quelle.ppm -o "$name.j2k" -I "$@" >/dev/null
    opj_decompress -i "$name.j2k" -o "$name.ppm" >/dev/null
}
irreversibel irreversibel
irreversibel irreversibel-schichten -r 30,8 -p RLCP
irreversibel irreversibel-kacheln -t 32,32 -n 2

# ICNS: legacy and embedded elements from PNG sources.
for n in 16 32 48 128; do
    convert -size "${n}x$n" -seed "$n" plasma:fractal -alpha set -channel A -fx 'i/w' +channel "$tmp/icon$n.png"
done
convert -size 256x256 -seed 256 plasma:fractal -blur 0x8 -alpha set -channel A -fx 'j/h' +channel "$tmp/icon256.png"
png2icns symbol.icns "$tmp/icon16.png" "$tmp/icon32.png" "$tmp/icon48.png" "$tmp/icon128.png" >/dev/null
png2icns symbol-gross.icns "$tmp/icon256.png" >/dev/null
for f in symbol symbol-gross; do
    mkdir "$tmp/$f"
    (cd "$tmp/$f" && icns2png -x "$OLDPWD/$f.icns" >/dev/null)
    for png in "$tmp/$f"/*.png; do cp "$png" "$f.$(basename "$png")"; done
done
