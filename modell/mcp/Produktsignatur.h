#pragma once

// The product's own signatures: ECDSA on P-256 over SHA-256 of a UTF-8 message, in the
// fixed-width form r then s (IEEE P1363, 64 bytes), carried as standard Base64 with padding
// (88 characters). Releases and the tool catalogue are signed this way (Fassungssignatur,
// Katalogsignatur); the publishing side holds the private key as PEM text, the checking side a
// public key as Base64 of its DER SubjectPublicKeyInfo.

#include <string>
#include <string_view>

namespace orvane::modell {

class Produktsignatur {
public:
    // Reads the one private key of `pem` (SEC 1 or PKCS#8, unencrypted), signs `nachricht` and
    // drops the key again. The PEM reader's and the signer's errors pass through unchanged.
    static std::string Signiere(std::string_view pem, std::string_view nachricht);

    // True when `signatur` (Base64, taken as it stands) is a valid signature of `nachricht` under
    // `schluessel` (Base64 SubjectPublicKeyInfo of a P-256 key). Never raises: bad Base64, an
    // unusable key, a signature of another length and any failure of the cryptography give false.
    static bool Pruefe(std::string_view schluessel, std::string_view nachricht, std::string_view signatur);
};

}  // namespace orvane::modell
