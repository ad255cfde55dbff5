#!/bin/sh
# Regenerates the product-signature fixtures with the openssl command-line tool: one P-256 key in
# SEC 1 form (with its EC PARAMETERS block in front), one in PKCS#8 form, the public half of each
# as Base64 of its DER SubjectPublicKeyInfo, and a DER-form signature that must not verify.
set -eu
cd "$(dirname "$0")"
umask 022

openssl ecparam -name prime256v1 -genkey -out produkt-sec1.pem
openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out produkt-pkcs8.pem
for k in sec1 pkcs8; do
    openssl pkey -in produkt-$k.pem -pubout -outform DER | base64 -w0 > produkt-$k.pub.b64
    openssl pkey -in produkt-$k.pem -pubout -out produkt-$k.pub.pem
done
printf 'orvane-steuerhof|1.2.3.4|linux-x64|%064d' 0 > "${TMPDIR:-/tmp}/nachricht.$$"
openssl dgst -sha256 -sign produkt-sec1.pem "${TMPDIR:-/tmp}/nachricht.$$" | base64 -w0 > produkt-sec1.der.b64
rm -f "${TMPDIR:-/tmp}/nachricht.$$"
