#!/usr/bin/env bash
# Makes a throwaway certificate authority and server certificates for the fake
# register server, for tests and the demo only:
#   make-test-cert.sh OUTDIR
# OUTDIR gets
#   ca.pem                 the CA certificate the client trusts (Tvinnir.ini CAFile)
#   server.pem, server.key the server's certificate (localhost, 127.0.0.1) and key
#   wrongname.pem/.key     signed by the same CA, but for another host name
#   other-ca.pem           an unrelated CA, whose trust must not admit server.pem
# The CA's own keys are deleted once the certificates are signed. Nothing here is
# meant to be committed or to leave the machine it was made on.
set -euo pipefail
out=${1:?usage: make-test-cert.sh OUTDIR}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
umask 077

ec() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1" 2>/dev/null; }

ca() { # name keyfile certfile
    ec "$2"
    openssl req -x509 -new -key "$2" -sha256 -days 3650 -subj "/CN=$1" \
        -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
        -out "$3" 2>/dev/null
}

leaf() { # cn san keyfile certfile
    ec "$3"
    openssl req -new -key "$3" -subj "/CN=$1" -out "$work/leaf.csr" 2>/dev/null
    printf 'basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=serverAuth\nsubjectAltName=%s\n' "$2" >"$work/leaf.ext"
    openssl x509 -req -in "$work/leaf.csr" -CA "$work/ca.pem" -CAkey "$work/ca.key" \
        -CAcreateserial -CAserial "$work/ca.srl" -days 3650 -sha256 -extfile "$work/leaf.ext" \
        -out "$4" 2>/dev/null
}

ca "Korvall test CA" "$work/ca.key" "$work/ca.pem"
ca "Korvall other test CA" "$work/other.key" "$work/other-ca.pem"
leaf localhost "DNS:localhost,IP:127.0.0.1" "$work/server.key" "$work/server.pem"
leaf elsewhere.invalid "DNS:elsewhere.invalid" "$work/wrongname.key" "$work/wrongname.pem"

install -m 644 "$work/ca.pem" "$work/other-ca.pem" "$work/server.pem" "$work/wrongname.pem" "$out/"
install -m 600 "$work/server.key" "$out/server.key"
install -m 600 "$work/wrongname.key" "$out/wrongname.key"
