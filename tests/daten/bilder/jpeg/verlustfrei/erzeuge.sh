#!/bin/sh
# Lossless JPEG fixtures from dcmtk's encoder: 8- and 16-bit grey and 8-bit RGB sources (Netpbm,
# written here), each with every predictor 1-7 and point transforms 0 and 2. GDCM's gdcmimg
# wraps a source into DICOM, dcmcjpeg +el encodes it, gdcmraw cuts the JPEG stream back out.
# Names: <source>-<predictor>-<point transform>.jpg.
set -eu
cd "$(dirname "$0")"
python3 - <<'PY'
import struct
w, h = 13, 7
open('g8.pgm', 'wb').write(b'P5\n%d %d\n255\n' % (w, h) + bytes((x * 17 + y * 31 + x * y) % 256 for y in range(h) for x in range(w)))
open('g16.pgm', 'wb').write(b'P5\n%d %d\n65535\n' % (w, h) + b''.join(
    struct.pack('>H', (x * 3001 + y * 7919 + x * y * 13) % 65536) for y in range(h) for x in range(w)))
open('rgb.ppm', 'wb').write(b'P6\n%d %d\n255\n' % (w, h) + bytes(
    ((x * 17 + y * 31) % 256, (x * y * 5) % 256, (200 - x * 9 + y) % 256)[c] for y in range(h) for x in range(w) for c in range(3)))
PY
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for quelle in g8.pgm g16.pgm rgb.ppm; do
    name=${quelle%.*}
    gdcmimg "$quelle" "$tmp/$name.dcm"
    for sv in 1 2 3 4 5 6 7; do
        for pt in 0 2; do
            dcmcjpeg +el +sv "$sv" +pt "$pt" "$tmp/$name.dcm" "$tmp/$name-$sv-$pt.dcm"
            gdcmraw -i "$tmp/$name-$sv-$pt.dcm" -o "$name-$sv-$pt.jpg" -t 7fe0,0010
        done
    done
done
