#!/bin/sh
# Regenerates the PKCS#12 and certificate fixtures with the openssl command-line tool. The tests
# hold the expected field values; after regenerating, update them from the printed output.
set -eu
cd "$(dirname "$0")"
umask 022
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

openssl ecparam -name prime256v1 -genkey -noout -out "$tmp/ca.key"
openssl req -x509 -new -key "$tmp/ca.key" -days 3650 -subj "/C=DE/O=Orvane Test/CN=Orvane Test CA" \
    -addext "basicConstraints=critical,CA:TRUE" -out "$tmp/ca.pem"

# Two leaves signed by the CA; the second carries the signing key of the file.
openssl ecparam -name prime256v1 -genkey -noout -out "$tmp/blatt1.key"
openssl req -new -key "$tmp/blatt1.key" -subj "/C=DE/O=Orvane Test/CN=Erstes Blatt" -out "$tmp/blatt1.csr"
openssl x509 -req -in "$tmp/blatt1.csr" -CA "$tmp/ca.pem" -CAkey "$tmp/ca.key" -days 3650 \
    -set_serial 0x1001 -extfile /dev/stdin -out "$tmp/blatt1.pem" <<X
basicConstraints=CA:FALSE
X
openssl ecparam -name prime256v1 -genkey -noout -out "$tmp/blatt2.key"
openssl req -new -key "$tmp/blatt2.key" -utf8 \
    -subj "/C=DE/O=Ulbo Müller/OU=AB12CD34EF/CN=Developer ID Application: Ulbo Müller (AB12CD34EF)" \
    -out "$tmp/blatt2.csr"
openssl x509 -req -in "$tmp/blatt2.csr" -CA "$tmp/ca.pem" -CAkey "$tmp/ca.key" -days 3650 \
    -set_serial 0x8A3F00C1D2 -extfile /dev/stdin -out blatt2.pem <<X
basicConstraints=CA:FALSE
keyUsage=digitalSignature
X

cat "$tmp/ca.pem" "$tmp/blatt1.pem" > "$tmp/kette.pem"
openssl pkcs12 -export -inkey "$tmp/blatt2.key" -in blatt2.pem -certfile "$tmp/kette.pem" \
    -passout pass:Kennwort-1 -out signierer.p12
openssl pkcs12 -export -legacy -inkey "$tmp/blatt2.key" -in blatt2.pem -certfile "$tmp/kette.pem" \
    -passout pass:Kennwort-1 -out signierer-alt.p12

openssl x509 -in blatt2.pem -noout -subject -issuer -serial -startdate -enddate -nameopt utf8,sep_comma_plus_space,dn_rev
openssl x509 -in blatt2.pem -noout -fingerprint -sha1
openssl x509 -in blatt2.pem -noout -fingerprint -sha256
openssl pkcs12 -in signierer.p12 -passin pass:Kennwort-1 -nokeys -info 2>&1 | grep -E '^(subject|Certificate bag|MAC)' || true
