#pragma once

// X.509 certificates and PKCS#12 files on OpenSSL 3.

#include "plattform/Krypto.h"
#include "plattform/Schluessel.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct x509_st;

namespace orvane::plattform {

// One certificate. Move-only; a moved-from certificate is empty and raises ObjektEntsorgt.
class Zertifikat {
public:
    static Zertifikat AusDer(ByteSicht der);
    static Zertifikat AusPem(std::string_view pem);

    ~Zertifikat();
    Zertifikat(Zertifikat&& andere) noexcept;
    Zertifikat& operator=(Zertifikat&& andere) noexcept;
    Zertifikat(const Zertifikat&) = delete;
    Zertifikat& operator=(const Zertifikat&) = delete;

    // Distinguished names, most specific part first, joined with ", "
    // ("CN=Developer ID Application: Ulbo (AB12CD34EF), O=Ulbo, C=DE"), UTF-8.
    std::string Inhaber() const;
    std::string Aussteller() const;
    // The serial number's DER content bytes as upper-case hexadecimal.
    std::string Seriennummer() const;
    std::chrono::system_clock::time_point GueltigAb() const;
    std::chrono::system_clock::time_point GueltigBis() const;
    // Digests of the DER encoding as upper-case hexadecimal (40 and 64 characters).
    std::string FingerabdruckSha1() const;
    std::string FingerabdruckSha256() const;
    // True when a basic-constraints extension grants the certificate-authority flag.
    bool IstZertifizierungsstelle() const;
    // Whether `schluessel` is the private half of this certificate's public key.
    bool PasstZu(const Schluessel& schluessel) const;
    Bytes Der() const;

    x509_st* Roh() const;
    explicit Zertifikat(x509_st* uebernommen) noexcept : zertifikat_(uebernommen) {}

private:
    struct Frei {
        void operator()(x509_st* zertifikat) const noexcept;
    };
    x509_st* Gueltig() const;
    std::unique_ptr<x509_st, Frei> zertifikat_;
};

// The content of a PKCS#12 file.
struct Pkcs12Inhalt {
    // The first private key of the file; empty when there is none or when it was not asked for.
    std::optional<Schluessel> PrivaterSchluessel;
    // Every certificate in file order.
    std::vector<Zertifikat> Zertifikate;
    // Index in `Zertifikate` of the certificate that belongs to the private key.
    std::optional<std::size_t> EigenesZertifikat;
};

struct Pkcs12 {
    // Files larger than this, or with more bags or MAC iterations than a sane signing key has,
    // are refused before any expensive work.
    static constexpr std::size_t MaxGroesse = 4 * 1024 * 1024;
    static constexpr std::size_t MaxTaschen = 1000;
    static constexpr long MaxIterationen = 1'000'000;

    // Reads a PKCS#12 file. Without a password (or with the empty one) both the absent and the
    // empty password are tried. A wrong password or damaged data raise KryptoFehler. With `mitSchluessel` false the
    // key bags are left encrypted and unread.
    static Pkcs12Inhalt Lies(ByteSicht daten, const std::optional<std::string>& kennwort,
                             bool mitSchluessel = true);

    // Writes a PKCS#12 file with the key, its certificate and further certificates. With a
    // password: AES-256-CBC with PBKDF2 and an HMAC-SHA-256 MAC; without one: nothing encrypted
    // and a MAC over the absent password.
    static Bytes Schreibe(const Schluessel& schluessel, const Zertifikat& zertifikat,
                          const std::vector<const Zertifikat*>& weitere,
                          const std::optional<std::string>& kennwort);
};

}  // namespace orvane::plattform
