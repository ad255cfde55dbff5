#include "plattform/Schluessel.h"

#include "plattform/Fehler.h"
#include "plattform/KryptoIntern.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstring>
#include <memory>

namespace orvane::plattform {

using intern::WirfKrypto;

namespace {

struct PkeyCtxFrei {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct MdCtxFrei {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct BioFrei {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct Pkcs8Frei {
    void operator()(PKCS8_PRIV_KEY_INFO* p) const { PKCS8_PRIV_KEY_INFO_free(p); }
};
struct SigFrei {
    void operator()(ECDSA_SIG* s) const { ECDSA_SIG_free(s); }
};
struct BnFrei {
    void operator()(BIGNUM* b) const { BN_clear_free(b); }
};

constexpr std::size_t P256Laenge = 32;

bool IstP256(EVP_PKEY* k) {
    if (k == nullptr || EVP_PKEY_is_a(k, "EC") != 1) return false;
    char gruppe[64] = {};
    std::size_t laenge = 0;
    if (EVP_PKEY_get_utf8_string_param(k, OSSL_PKEY_PARAM_GROUP_NAME, gruppe, sizeof gruppe,
                                       &laenge) != 1) {
        intern::VergissOpenSslFehler();
        return false;
    }
    return std::strcmp(gruppe, "prime256v1") == 0;
}

bool HatPrivat(EVP_PKEY* k) {
    for (const char* name : {OSSL_PKEY_PARAM_PRIV_KEY, OSSL_PKEY_PARAM_RSA_D}) {
        BIGNUM* bn = nullptr;
        if (EVP_PKEY_get_bn_param(k, name, &bn) == 1) {
            BN_clear_free(bn);
            return true;
        }
    }
    intern::VergissOpenSslFehler();
    return false;
}

}  // namespace

void Schluessel::Frei::operator()(evp_pkey_st* schluessel) const noexcept {
    EVP_PKEY_free(schluessel);
}

Schluessel::~Schluessel() = default;
Schluessel::Schluessel(Schluessel&& andere) noexcept = default;
Schluessel& Schluessel::operator=(Schluessel&& andere) noexcept = default;

evp_pkey_st* Schluessel::Roh() const { return Gueltig(); }

evp_pkey_st* Schluessel::Gueltig() const {
    if (!schluessel_) throw ObjektEntsorgt("Der Schlüssel ist schon freigegeben.");
    return schluessel_.get();
}

Schluessel Schluessel::ErzeugeP256() {
    EVP_PKEY* k = EVP_EC_gen("P-256");
    if (k == nullptr) WirfKrypto("Ein P-256-Schlüssel lässt sich nicht erzeugen.");
    return Schluessel(k);
}

Schluessel Schluessel::AusOeffentlichDer(ByteSicht spki) {
    const unsigned char* p = spki.data();
    EVP_PKEY* roh = spki.empty() ? nullptr : d2i_PUBKEY(nullptr, &p, static_cast<long>(spki.size()));
    if (roh == nullptr) WirfKrypto("Der öffentliche Schlüssel ist kein gültiges SubjectPublicKeyInfo.");
    Schluessel k(roh);
    if (p != spki.data() + spki.size())
        throw KryptoFehler("Hinter dem öffentlichen Schlüssel stehen weitere Daten.");
    if (!plattform::IstP256(roh))
        throw KryptoFehler("Der öffentliche Schlüssel ist kein EC-Schlüssel auf P-256.");
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFrei> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, roh, nullptr));
    if (!ctx || EVP_PKEY_public_check(ctx.get()) != 1)
        WirfKrypto("Der öffentliche Schlüssel liegt nicht auf der Kurve P-256.");
    return k;
}

Schluessel Schluessel::AusPkcs8Der(ByteSicht pkcs8) {
    const unsigned char* p = pkcs8.data();
    std::unique_ptr<PKCS8_PRIV_KEY_INFO, Pkcs8Frei> info(
        pkcs8.empty() ? nullptr
                      : d2i_PKCS8_PRIV_KEY_INFO(nullptr, &p, static_cast<long>(pkcs8.size())));
    if (!info) WirfKrypto("Der private Schlüssel ist kein gültiges PKCS#8.");
    if (p != pkcs8.data() + pkcs8.size())
        throw KryptoFehler("Hinter dem privaten Schlüssel stehen weitere Daten.");
    EVP_PKEY* roh = EVP_PKCS82PKEY(info.get());
    if (roh == nullptr) WirfKrypto("Der PKCS#8-Schlüssel lässt sich nicht lesen.");
    return Schluessel(roh);
}

Schluessel Schluessel::AusPkcs8Pem(std::string_view pem) {
    std::unique_ptr<BIO, BioFrei> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) WirfKrypto("Der PEM-Text lässt sich nicht lesen.");
    std::unique_ptr<PKCS8_PRIV_KEY_INFO, Pkcs8Frei> info(
        PEM_read_bio_PKCS8_PRIV_KEY_INFO(bio.get(), nullptr, nullptr, nullptr));
    if (!info) WirfKrypto("Der PEM-Text enthält keinen PKCS#8-Schlüssel.");
    EVP_PKEY* roh = EVP_PKCS82PKEY(info.get());
    if (roh == nullptr) WirfKrypto("Der PKCS#8-Schlüssel lässt sich nicht lesen.");
    return Schluessel(roh);
}

bool Schluessel::HatPrivatenTeil() const { return HatPrivat(Gueltig()); }

bool Schluessel::IstP256() const { return plattform::IstP256(Gueltig()); }

Bytes Schluessel::OeffentlichDer() const {
    unsigned char* puffer = nullptr;
    int laenge = i2d_PUBKEY(Gueltig(), &puffer);
    if (laenge <= 0) WirfKrypto("Der öffentliche Schlüssel lässt sich nicht ausgeben.");
    Bytes ergebnis(puffer, puffer + laenge);
    OPENSSL_free(puffer);
    return ergebnis;
}

GeheimeBytes Schluessel::Pkcs8Der() const {
    if (!HatPrivatenTeil()) throw UngueltigeOperation("Der Schlüssel hat keinen privaten Teil.");
    std::unique_ptr<PKCS8_PRIV_KEY_INFO, Pkcs8Frei> info(EVP_PKEY2PKCS8(Gueltig()));
    if (!info) WirfKrypto("Der private Schlüssel lässt sich nicht als PKCS#8 ausgeben.");
    unsigned char* puffer = nullptr;
    int laenge = i2d_PKCS8_PRIV_KEY_INFO(info.get(), &puffer);
    if (laenge <= 0) WirfKrypto("Der private Schlüssel lässt sich nicht als PKCS#8 ausgeben.");
    GeheimeBytes ergebnis(ByteSicht(puffer, static_cast<std::size_t>(laenge)));
    OPENSSL_clear_free(puffer, static_cast<std::size_t>(laenge));
    return ergebnis;
}

std::string Schluessel::Pkcs8Pem() const {
    if (!HatPrivatenTeil()) throw UngueltigeOperation("Der Schlüssel hat keinen privaten Teil.");
    // secmem BIOs wipe their buffer when freed.
    std::unique_ptr<BIO, BioFrei> bio(BIO_new(BIO_s_secmem()));
    if (!bio ||
        PEM_write_bio_PKCS8PrivateKey(bio.get(), Gueltig(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        WirfKrypto("Der private Schlüssel lässt sich nicht als PEM ausgeben.");
    char* daten = nullptr;
    long laenge = BIO_get_mem_data(bio.get(), &daten);
    return std::string(daten, static_cast<std::size_t>(laenge));
}

Bytes Schluessel::Signiere(ByteSicht nachricht) const {
    EVP_PKEY* k = Gueltig();
    if (!plattform::IstP256(k)) throw KryptoFehler("Nur P-256-Schlüssel signieren hier.");
    std::unique_ptr<EVP_MD_CTX, MdCtxFrei> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, k) != 1)
        WirfKrypto("Die Signatur lässt sich nicht beginnen.");
    std::size_t laenge = 0;
    if (EVP_DigestSign(ctx.get(), nullptr, &laenge, nachricht.data(), nachricht.size()) != 1)
        WirfKrypto("Die Nachricht lässt sich nicht signieren.");
    Bytes der(laenge);
    if (EVP_DigestSign(ctx.get(), der.data(), &laenge, nachricht.data(), nachricht.size()) != 1)
        WirfKrypto("Die Nachricht lässt sich nicht signieren.");

    // OpenSSL gives the DER SEQUENCE { r, s }; the wire form is r and s as 32 bytes each.
    const unsigned char* p = der.data();
    std::unique_ptr<ECDSA_SIG, SigFrei> sig(d2i_ECDSA_SIG(nullptr, &p, static_cast<long>(laenge)));
    if (!sig) WirfKrypto("Die Signatur lässt sich nicht umformen.");
    const BIGNUM* r = nullptr;
    const BIGNUM* s = nullptr;
    ECDSA_SIG_get0(sig.get(), &r, &s);
    Bytes ergebnis(SignaturLaenge);
    if (BN_bn2binpad(r, ergebnis.data(), P256Laenge) != static_cast<int>(P256Laenge) ||
        BN_bn2binpad(s, ergebnis.data() + P256Laenge, P256Laenge) != static_cast<int>(P256Laenge))
        WirfKrypto("Die Signatur lässt sich nicht umformen.");
    return ergebnis;
}

bool Schluessel::Pruefe(ByteSicht nachricht, ByteSicht signatur) const {
    EVP_PKEY* k = Gueltig();
    if (!plattform::IstP256(k)) throw KryptoFehler("Nur P-256-Schlüssel prüfen hier.");
    if (signatur.size() != SignaturLaenge) return false;

    std::unique_ptr<ECDSA_SIG, SigFrei> sig(ECDSA_SIG_new());
    std::unique_ptr<BIGNUM, BnFrei> r(BN_bin2bn(signatur.data(), P256Laenge, nullptr));
    std::unique_ptr<BIGNUM, BnFrei> s(BN_bin2bn(signatur.data() + P256Laenge, P256Laenge, nullptr));
    if (!sig || !r || !s) WirfKrypto("Die Signatur lässt sich nicht lesen.");
    if (ECDSA_SIG_set0(sig.get(), r.get(), s.get()) != 1) WirfKrypto("Die Signatur lässt sich nicht lesen.");
    r.release();
    s.release();
    unsigned char* der = nullptr;
    int derLaenge = i2d_ECDSA_SIG(sig.get(), &der);
    if (derLaenge <= 0) WirfKrypto("Die Signatur lässt sich nicht umformen.");
    std::unique_ptr<unsigned char, void (*)(unsigned char*)> derFrei(
        der, [](unsigned char* z) { OPENSSL_free(z); });

    std::unique_ptr<EVP_MD_CTX, MdCtxFrei> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, k) != 1)
        WirfKrypto("Die Prüfung der Signatur lässt sich nicht beginnen.");
    int ergebnis = EVP_DigestVerify(ctx.get(), der, static_cast<std::size_t>(derLaenge),
                                    nachricht.data(), nachricht.size());
    intern::VergissOpenSslFehler();
    return ergebnis == 1;
}

GeheimeBytes Schluessel::Vereinbare(const Schluessel& gegenueber) const {
    EVP_PKEY* eigen = Gueltig();
    EVP_PKEY* fremd = gegenueber.Gueltig();
    if (!plattform::IstP256(eigen) || !plattform::IstP256(fremd))
        throw KryptoFehler("ECDH geht hier nur zwischen P-256-Schlüsseln.");
    if (!HatPrivat(eigen)) throw UngueltigeOperation("Der Schlüssel hat keinen privaten Teil.");
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFrei> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, eigen, nullptr));
    if (!ctx || EVP_PKEY_derive_init(ctx.get()) != 1 ||
        EVP_PKEY_derive_set_peer_ex(ctx.get(), fremd, 1) != 1)
        WirfKrypto("Die Schlüsselvereinbarung lässt sich nicht beginnen.");
    std::size_t laenge = 0;
    if (EVP_PKEY_derive(ctx.get(), nullptr, &laenge) != 1 || laenge != P256Laenge)
        WirfKrypto("Die Schlüsselvereinbarung ist fehlgeschlagen.");
    GeheimeBytes geheimnis(laenge);
    if (EVP_PKEY_derive(ctx.get(), geheimnis.data(), &laenge) != 1 || laenge != P256Laenge)
        WirfKrypto("Die Schlüsselvereinbarung ist fehlgeschlagen.");
    return geheimnis;
}

}  // namespace orvane::plattform
