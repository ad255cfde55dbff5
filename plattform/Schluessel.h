#pragma once

// Asymmetric keys on OpenSSL 3. The system's own keys are EC keys on P-256 (named curve,
// OID 1.2.840.10045.3.1.7), used for ECDSA with SHA-256 and for ECDH; public keys travel as DER
// SubjectPublicKeyInfo, private keys as PKCS#8. A key read from a PKCS#12 file may be of another
// kind (RSA); such a key can be exported and passed on but not used for ECDSA or ECDH here.

#include "plattform/Krypto.h"

#include <memory>
#include <string>
#include <string_view>

struct evp_pkey_st;

namespace orvane::plattform {

// One key: a key pair, or a public key alone. Move-only; a moved-from key is empty and every
// operation on it raises ObjektEntsorgt. Its const operations may run on several threads at once.
class Schluessel {
public:
    // Length of an ECDSA P-256 signature in the fixed-width IEEE P1363 form (r then s).
    static constexpr std::size_t SignaturLaenge = 64;

    static Schluessel ErzeugeP256();
    // DER SubjectPublicKeyInfo of an EC key on P-256; any other key or curve raises KryptoFehler.
    static Schluessel AusOeffentlichDer(ByteSicht spki);
    // PKCS#8 PrivateKeyInfo, DER or PEM ("-----BEGIN PRIVATE KEY-----"); any key kind.
    static Schluessel AusPkcs8Der(ByteSicht pkcs8);
    static Schluessel AusPkcs8Pem(std::string_view pem);
    // The one private key block of a PEM text: SEC 1 ("EC PRIVATE KEY") or unencrypted PKCS#8
    // ("PRIVATE KEY"); other blocks (certificates, EC parameters) are passed over. No key block
    // or several raise ArgumentFehler, an encrypted key too; a public key alone raises KryptoFehler.
    static Schluessel AusPrivatPem(std::string_view pem);  // SchluesselPem.cpp

    ~Schluessel();
    Schluessel(Schluessel&& andere) noexcept;
    Schluessel& operator=(Schluessel&& andere) noexcept;
    Schluessel(const Schluessel&) = delete;
    Schluessel& operator=(const Schluessel&) = delete;

    bool HatPrivatenTeil() const;
    bool IstP256() const;

    Bytes OeffentlichDer() const;
    // A key that holds only its public half raises UngueltigeOperation.
    GeheimeBytes Pkcs8Der() const;
    // The PEM text; the caller wipes it (Tilge) when it no longer needs it.
    std::string Pkcs8Pem() const;

    // ECDSA over SHA-256 of `nachricht`; 64 bytes r||s.
    Bytes Signiere(ByteSicht nachricht) const;
    // False for a wrong signature, one of the wrong length and one in DER form; never raises
    // for bad signature bytes.
    bool Pruefe(ByteSicht nachricht, ByteSicht signatur) const;

    // ECDH: the x-coordinate of the shared point, 32 bytes, unchanged (no KDF applied).
    GeheimeBytes Vereinbare(const Schluessel& gegenueber) const;

    // The OpenSSL key, for the other wrappers of this folder; the constructor takes ownership.
    evp_pkey_st* Roh() const;
    explicit Schluessel(evp_pkey_st* uebernommen) noexcept : schluessel_(uebernommen) {}

private:
    struct Frei {
        void operator()(evp_pkey_st* schluessel) const noexcept;
    };
    evp_pkey_st* Gueltig() const;
    std::unique_ptr<evp_pkey_st, Frei> schluessel_;
};

}  // namespace orvane::plattform
