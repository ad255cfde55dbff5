/*
 * Wraps OpenSSL for reading X.509 certificates and for reading and writing PKCS#12 files.
 * Pkcs12::Lies settles which password applies, then lets a Leser walk the nested containers and
 * collect key and certificates, and finally looks for the certificate that belongs to the key.
 * Zertifikat methods reach the raw handle through Gueltig, which throws once it is gone. Raw
 * OpenSSL results are put under an owner or copied and released, with the matching free function
 * each time. Sizes, iteration count, nesting and number of bags are bounded because they come from
 * the file.
 */
#include "plattform/Zertifikat.h"

#include "plattform/Fehler.h"
#include "plattform/KryptoIntern.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstring>
#include <ctime>
#include <mutex>

namespace orvane::plattform {

using intern::WirfKrypto;

namespace {

struct BioFrei {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct P12Frei {
    void operator()(PKCS12* p) const { PKCS12_free(p); }
};
struct Pkcs8Frei {
    void operator()(PKCS8_PRIV_KEY_INFO* p) const { PKCS8_PRIV_KEY_INFO_free(p); }
};
// Frees the elements together with the stack, since unpacking hands over both. TaschenFrei does
// the same for the bags.
struct AuthsafesFrei {
    void operator()(STACK_OF(PKCS7) * s) const { sk_PKCS7_pop_free(s, PKCS7_free); }
};
struct TaschenFrei {
    void operator()(STACK_OF(PKCS12_SAFEBAG) * s) const {
        sk_PKCS12_SAFEBAG_pop_free(s, PKCS12_SAFEBAG_free);
    }
};
// Frees the stack alone: its certificates still belong to the Zertifikat objects they were
// borrowed from, and freeing them here would release them twice.
struct X509StapelFrei {
    void operator()(STACK_OF(X509) * s) const { sk_X509_free(s); }
};

std::string NameText(const X509_NAME* name) {
    // RFC 2253 order and escaping, but ", " between the parts and UTF-8 left as it is.
    constexpr unsigned long art = XN_FLAG_SEP_CPLUS_SPC | XN_FLAG_DN_REV | XN_FLAG_FN_SN |
                                  XN_FLAG_DUMP_UNKNOWN_FIELDS |
                                  (ASN1_STRFLGS_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    std::unique_ptr<BIO, BioFrei> bio(BIO_new(BIO_s_mem()));
    if (!bio || X509_NAME_print_ex(bio.get(), name, 0, art) < 0)
        WirfKrypto("Der Name des Zertifikats lässt sich nicht lesen.");
    char* daten = nullptr;
    long laenge = BIO_get_mem_data(bio.get(), &daten);
    // The bytes belong to the BIO, so they are copied before it is freed on return.
    return std::string(daten, static_cast<std::size_t>(laenge));
}

std::chrono::system_clock::time_point Zeitpunkt(const ASN1_TIME* zeit) {
    std::tm tm{};
    // The null test is needed because OpenSSL takes a null time to mean the current time, which
    // would pass as a valid date.
    if (zeit == nullptr || ASN1_TIME_to_tm(zeit, &tm) != 1)
        WirfKrypto("Die Gültigkeit des Zertifikats lässt sich nicht lesen.");
    // The fields are in UTC; mktime would read them as local time and shift the validity by the
    // zone's offset.
    return std::chrono::system_clock::from_time_t(timegm(&tm));
}

// The legacy provider brings RC2 and 3DES, which older PKCS#12 exports still use for their
// certificate bags. It is optional: without it such files fail like damaged ones.
void LadeAlteVerfahren() {
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        // The last argument keeps OpenSSL's fallback providers available; without it, loading this
        // one explicitly would stop the default algorithms from loading by themselves.
        if (OSSL_PROVIDER_try_load(nullptr, "legacy", 1) == nullptr) intern::VergissOpenSslFehler();
    });
}

// State of one pass over a file with one password. The password is borrowed, and null is not the
// same as an empty text, because the two derive different keys.
struct Leser {
    const char* kennwort;
    int kennwortLaenge;
    bool mitSchluessel;
    // Counts over the whole file, nested bags included, so splitting entries across containers
    // does not get past the limit.
    std::size_t taschen = 0;
    Pkcs12Inhalt inhalt;

    void Taschen(const STACK_OF(PKCS12_SAFEBAG) * stapel, int tiefe) {
        // Top-level bags have depth 0, so four levels are read and the fifth is refused. This
        // bounds the recursion between Taschen and Tasche.
        if (tiefe > 3) throw KryptoFehler("Die PKCS#12-Datei ist zu tief verschachtelt.");
        for (int i = 0; i < sk_PKCS12_SAFEBAG_num(stapel); ++i) {
            if (++taschen > Pkcs12::MaxTaschen)
                throw KryptoFehler("Die PKCS#12-Datei enthält zu viele Einträge.");
            Tasche(sk_PKCS12_SAFEBAG_value(stapel, i), tiefe);
        }
    }

    void Tasche(const PKCS12_SAFEBAG* tasche, int tiefe) {
        switch (PKCS12_SAFEBAG_get_nid(tasche)) {
            case NID_keyBag:
                // The first key wins and later ones are passed over. When no key was asked for,
                // key bags are not even decrypted.
                if (mitSchluessel && !inhalt.PrivaterSchluessel) {
                    EVP_PKEY* k = EVP_PKCS82PKEY(PKCS12_SAFEBAG_get0_p8inf(tasche));
                    if (k == nullptr) WirfKrypto("Der Schlüssel der PKCS#12-Datei lässt sich nicht lesen.");
                    inhalt.PrivaterSchluessel.emplace(k);
                }
                break;
            case NID_pkcs8ShroudedKeyBag:
                if (mitSchluessel && !inhalt.PrivaterSchluessel) {
                    std::unique_ptr<PKCS8_PRIV_KEY_INFO, Pkcs8Frei> p8(
                        PKCS12_decrypt_skey(tasche, kennwort, kennwortLaenge));
                    if (!p8) WirfKrypto("Der Schlüssel der PKCS#12-Datei lässt sich nicht entschlüsseln.");
                    EVP_PKEY* k = EVP_PKCS82PKEY(p8.get());
                    if (k == nullptr) WirfKrypto("Der Schlüssel der PKCS#12-Datei lässt sich nicht lesen.");
                    inhalt.PrivaterSchluessel.emplace(k);
                }
                break;
            case NID_certBag:
                if (PKCS12_SAFEBAG_get_bag_nid(tasche) == NID_x509Certificate) {
                    // Takes a reference of its own, so the certificate stays valid after the bags
                    // are freed.
                    X509* x = PKCS12_SAFEBAG_get1_cert(tasche);
                    if (x == nullptr) WirfKrypto("Ein Zertifikat der PKCS#12-Datei lässt sich nicht lesen.");
                    inhalt.Zertifikate.emplace_back(x);
                }
                break;
            case NID_safeContentsBag:
                Taschen(PKCS12_SAFEBAG_get0_safes(tasche), tiefe + 1);
                break;
            default:
                break;  // CRL and secret bags carry nothing we use
        }
    }

    void Alles(PKCS12* p12) {
        std::unique_ptr<STACK_OF(PKCS7), AuthsafesFrei> teile(PKCS12_unpack_authsafes(p12));
        if (!teile) WirfKrypto("Die PKCS#12-Datei ist beschädigt.");
        for (int i = 0; i < sk_PKCS7_num(teile.get()); ++i) {
            PKCS7* teil = sk_PKCS7_value(teile.get(), i);
            std::unique_ptr<STACK_OF(PKCS12_SAFEBAG), TaschenFrei> taschen;
            int art = OBJ_obj2nid(teil->type);
            // Parts can be stored openly or encrypted with the password, and one file may mix
            // both.
            if (art == NID_pkcs7_data) {
                taschen.reset(PKCS12_unpack_p7data(teil));
            } else if (art == NID_pkcs7_encrypted) {
                taschen.reset(PKCS12_unpack_p7encdata(teil, kennwort, kennwortLaenge));
            } else {
                continue;  // enveloped data needs a recipient key; not used for signing keys
            }
            // With no MAC in the file, a wrong password may first show up here.
            if (!taschen) WirfKrypto("Ein Teil der PKCS#12-Datei lässt sich nicht entschlüsseln.");
            Taschen(taschen.get(), 0);
        }
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Certificates

void Zertifikat::Frei::operator()(x509_st* zertifikat) const noexcept { X509_free(zertifikat); }

Zertifikat::~Zertifikat() = default;
Zertifikat::Zertifikat(Zertifikat&& andere) noexcept = default;
Zertifikat& Zertifikat::operator=(Zertifikat&& andere) noexcept = default;

x509_st* Zertifikat::Roh() const { return Gueltig(); }

// Common entry to the handle for the accessors. A moved-from object holds none and ends in this
// exception instead of passing null to OpenSSL.
x509_st* Zertifikat::Gueltig() const {
    if (!zertifikat_) throw ObjektEntsorgt("Das Zertifikat ist schon freigegeben.");
    return zertifikat_.get();
}

Zertifikat Zertifikat::AusDer(ByteSicht der) {
    const unsigned char* p = der.data();
    // Parsing advances p past the bytes it used, which the length check below depends on.
    X509* x = der.empty() ? nullptr : d2i_X509(nullptr, &p, static_cast<long>(der.size()));
    if (x == nullptr) WirfKrypto("Das Zertifikat ist kein gültiges DER.");
    // Takes ownership before that check, so the certificate is released if it throws.
    Zertifikat z(x);
    if (p != der.data() + der.size()) throw KryptoFehler("Hinter dem Zertifikat stehen weitere Daten.");
    return z;
}

// Reads the first certificate in the text and ignores whatever follows it, whereas AusDer refuses
// trailing data.
Zertifikat Zertifikat::AusPem(std::string_view pem) {
    std::unique_ptr<BIO, BioFrei> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    X509* x = bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    if (x == nullptr) WirfKrypto("Der PEM-Text enthält kein Zertifikat.");
    return Zertifikat(x);
}

std::string Zertifikat::Inhaber() const { return NameText(X509_get_subject_name(Gueltig())); }

std::string Zertifikat::Aussteller() const { return NameText(X509_get_issuer_name(Gueltig())); }

std::string Zertifikat::Seriennummer() const {
    const ASN1_INTEGER* nummer = X509_get0_serialNumber(Gueltig());
    unsigned char* der = nullptr;
    // With a null target OpenSSL allocates the buffer itself, hence the OPENSSL_free further down.
    int laenge = i2d_ASN1_INTEGER(nummer, &der);
    if (laenge < 2) WirfKrypto("Die Seriennummer lässt sich nicht lesen.");
    // Skip the INTEGER tag and its length (short or long form) to keep the content octets,
    // sign-padding byte included.
    std::size_t kopf = 2;
    // In the long form the low seven bits of the second byte say how many length bytes follow:
    // 0x81 means one more, a header of three. For 02 03 00 9F 11 the header stays two bytes and 00
    // 9F 11 remains.
    if (der[1] & 0x80) kopf += der[1] & 0x7F;
    std::string text =
        kopf <= static_cast<std::size_t>(laenge)
            ? intern::Hex(ByteSicht(der + kopf, static_cast<std::size_t>(laenge) - kopf), true)
            : std::string();
    OPENSSL_free(der);
    return text;
}

std::chrono::system_clock::time_point Zertifikat::GueltigAb() const {
    return Zeitpunkt(X509_get0_notBefore(Gueltig()));
}

std::chrono::system_clock::time_point Zertifikat::GueltigBis() const {
    return Zeitpunkt(X509_get0_notAfter(Gueltig()));
}

std::string Zertifikat::FingerabdruckSha1() const {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // The digest covers the whole DER encoding, signature included, so a reissued certificate with
    // the same key gets another fingerprint.
    if (X509_digest(Gueltig(), EVP_sha1(), md, &n) != 1) WirfKrypto("Der Fingerabdruck lässt sich nicht bilden.");
    return intern::Hex(ByteSicht(md, n), true);
}

std::string Zertifikat::FingerabdruckSha256() const {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (X509_digest(Gueltig(), EVP_sha256(), md, &n) != 1)
        WirfKrypto("Der Fingerabdruck lässt sich nicht bilden.");
    return intern::Hex(ByteSicht(md, n), true);
}

bool Zertifikat::IstZertifizierungsstelle() const {
    // The flag comes from the basicConstraints extension; an old root certificate without that
    // extension therefore counts as no authority.
    return (X509_get_extension_flags(Gueltig()) & EXFLAG_CA) != 0;
}

bool Zertifikat::PasstZu(const Schluessel& schluessel) const {
    bool passt = X509_check_private_key(Gueltig(), schluessel.Roh()) == 1;
    // A mismatch is an ordinary answer here, but OpenSSL records it as an error, which must not
    // surface in a later failure message.
    intern::VergissOpenSslFehler();
    return passt;
}

Bytes Zertifikat::Der() const {
    unsigned char* puffer = nullptr;
    int laenge = i2d_X509(Gueltig(), &puffer);
    if (laenge <= 0) WirfKrypto("Das Zertifikat lässt sich nicht ausgeben.");
    Bytes ergebnis(puffer, puffer + laenge);
    OPENSSL_free(puffer);
    return ergebnis;
}

// ---------------------------------------------------------------------------------------------
// PKCS#12

Pkcs12Inhalt Pkcs12::Lies(ByteSicht daten, const std::optional<std::string>& kennwort,
                          bool mitSchluessel) {
    // Tested before anything is parsed, so an oversized file costs no decoding work.
    if (daten.size() > MaxGroesse) throw KryptoFehler("Die PKCS#12-Datei ist zu gross.");
    LadeAlteVerfahren();

    const unsigned char* p = daten.data();
    std::unique_ptr<PKCS12, P12Frei> p12(
        daten.empty() ? nullptr : d2i_PKCS12(nullptr, &p, static_cast<long>(daten.size())));
    if (!p12) WirfKrypto("Die PKCS#12-Datei ist beschädigt.");

    // Without a password, files exist with a MAC over the absent and over the empty password;
    // both count as "no password".
    std::vector<const char*> kandidaten;
    // The pointers refer to the caller's string, which lives through the call. An absent and an
    // empty password lead to the same two attempts, null first.
    if (kennwort && !kennwort->empty()) kandidaten.push_back(kennwort->c_str());
    else kandidaten = {nullptr, ""};

    auto laenge = [](const char* k) { return k == nullptr ? 0 : static_cast<int>(std::strlen(k)); };

    if (PKCS12_mac_present(p12.get()) == 1) {
        const ASN1_INTEGER* iterationen = nullptr;
        PKCS12_get0_mac(nullptr, nullptr, nullptr, &iterationen, p12.get());
        // A missing count means 1, the default of the format.
        long n = iterationen == nullptr ? 1 : ASN1_INTEGER_get(iterationen);
        // Must come before the MAC check, whose running time grows with this count. A negative
        // result also covers numbers that could not be read.
        if (n < 0 || n > MaxIterationen)
            throw KryptoFehler("Die PKCS#12-Datei verlangt zu viele Iterationen.");
        const char* passend = nullptr;
        bool gefunden = false;
        for (const char* k : kandidaten) {
            if (PKCS12_verify_mac(p12.get(), k, laenge(k)) == 1) {
                passend = k;
                gefunden = true;
                break;
            }
        }
        // Candidates that did not match leave errors behind even when a later one succeeds.
        intern::VergissOpenSslFehler();
        if (!gefunden)
            throw KryptoFehler("Das Kennwort der PKCS#12-Datei stimmt nicht, oder die Datei ist beschädigt.");
        // Only the password confirmed by the MAC is used for decrypting, so the loop below then
        // runs once.
        kandidaten = {passend};
    }

    // Without a MAC nothing confirms the password up front; the first that decrypts wins.
    for (std::size_t i = 0;; ++i) {
        // A fresh reader for each attempt, so that keys or certificates collected before a failure
        // do not mix with the next result.
        Leser leser{kandidaten[i], laenge(kandidaten[i]), mitSchluessel, 0, {}};
        try {
            leser.Alles(p12.get());
        } catch (const KryptoFehler&) {
            // Only the failure of the last candidate reaches the caller.
            if (i + 1 < kandidaten.size()) continue;
            throw;
        }
        Pkcs12Inhalt& inhalt = leser.inhalt;
        if (inhalt.PrivaterSchluessel) {
            for (std::size_t z = 0; z < inhalt.Zertifikate.size(); ++z) {
                // Compares public keys, since the order of certificates in the file says nothing
                // about which one owns the key. If none fits, EigenesZertifikat is left as it was.
                if (inhalt.Zertifikate[z].PasstZu(*inhalt.PrivaterSchluessel)) {
                    inhalt.EigenesZertifikat = z;
                    break;
                }
            }
        }
        // The name is a reference into the local reader, so it is not moved implicitly, and
        // Zertifikat cannot be copied.
        return std::move(inhalt);
    }
}

Bytes Pkcs12::Schreibe(const Schluessel& schluessel, const Zertifikat& zertifikat,
                       const std::vector<const Zertifikat*>& weitere,
                       const std::optional<std::string>& kennwort) {
    std::unique_ptr<STACK_OF(X509), X509StapelFrei> kette(sk_X509_new_null());
    if (!kette) WirfKrypto("Die Zertifikatskette lässt sich nicht anlegen.");
    for (const Zertifikat* z : weitere) {
        if (z == nullptr) throw ArgumentFehler("Ein Zertifikat der Kette fehlt.");
        // Pushes a borrowed pointer; the certificates in weitere must stay alive until the file
        // has been built.
        if (sk_X509_push(kette.get(), z->Roh()) <= 0) WirfKrypto("Die Zertifikatskette lässt sich nicht anlegen.");
    }
    const char* k = kennwort ? kennwort->c_str() : nullptr;
    // An empty password still encrypts; only an absent one writes the key in the open.
    int verfahren = kennwort ? 0 : -1;  // 0: OpenSSL's default PBES2/AES-256; -1: unencrypted
    std::unique_ptr<PKCS12, P12Frei> p12(PKCS12_create(k, nullptr, schluessel.Roh(),
                                                       zertifikat.Roh(), kette.get(), verfahren,
                                                       verfahren, 0, 0, 0));
    if (!p12) WirfKrypto("Die PKCS#12-Datei lässt sich nicht schreiben.");
    unsigned char* puffer = nullptr;
    int laenge = i2d_PKCS12(p12.get(), &puffer);
    if (laenge <= 0) WirfKrypto("Die PKCS#12-Datei lässt sich nicht schreiben.");
    Bytes ergebnis(puffer, puffer + laenge);
    // Wipes the buffer before freeing it, because without a password it contains the private key
    // in plain form.
    OPENSSL_clear_free(puffer, static_cast<std::size_t>(laenge));
    return ergebnis;
}

}  // namespace orvane::plattform
