#!/bin/sh
# colr0.ttf, colr1.ttf, sbix.ttf: small colour fonts built by farbschriften.py (python3-fonttools).
set -eu
cd "$(dirname "$0")"
python3 farbschriften.py .
