#include "tests/attrappen/HerstellerAttrappe.h"

#include "tests/attrappen/TempOrdner.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace orvane::attrappen {

namespace {

struct SchluesselFrei {
    void operator()(EVP_PKEY* s) const { EVP_PKEY_free(s); }
};
struct ZertifikatFrei {
    void operator()(X509* z) const { X509_free(z); }
};
using SchluesselZeiger = std::unique_ptr<EVP_PKEY, SchluesselFrei>;
using ZertifikatZeiger = std::unique_ptr<X509, ZertifikatFrei>;

// Turns a null or failed result into an exception, so a broken set-up step ends the constructor
// with a message such as "Testzertifikat: Port".
void Pruefe(bool gut, const char* was) {
    if (!gut) throw std::runtime_error(std::string("Testzertifikat: ") + was);
}

SchluesselZeiger NeuerSchluessel() {
    SchluesselZeiger schluessel(EVP_EC_gen("P-256"));
    Pruefe(schluessel != nullptr, "Schlüssel");
    return schluessel;
}

// Both certificates go into the context because some values are computed from them: "hash" digests
// the subject's own public key, and "keyid:always" copies the issuer's key identifier, which must
// therefore already be set.
void Erweiterung(X509* zertifikat, X509* aussteller, int art, const std::string& wert) {
    X509V3_CTX kontext;
    X509V3_set_ctx_nodb(&kontext);
    X509V3_set_ctx(&kontext, aussteller, zertifikat, nullptr, nullptr, 0);
    X509_EXTENSION* erweiterung = X509V3_EXT_conf_nid(nullptr, &kontext, art, wert.c_str());
    Pruefe(erweiterung != nullptr, "Erweiterung");
    X509_add_ext(zertifikat, erweiterung, -1);
    // X509_add_ext stores a copy, so the original is freed here.
    X509_EXTENSION_free(erweiterung);
}

// Returns the certificate unsigned: the signature covers the extensions, so the caller adds those
// first and calls X509_sign last. Without an issuer the certificate names itself as issuer, as a
// root does.
ZertifikatZeiger Zertifikat(EVP_PKEY* schluessel, const char* name, X509* aussteller, EVP_PKEY* signierer,
                            long seriennummer) {
    ZertifikatZeiger z(X509_new());
    Pruefe(z != nullptr, "Zertifikat");
    // The field counts from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(z.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(z.get()), seriennummer);
    X509_gmtime_adj(X509_getm_notBefore(z.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(z.get()), 86400);
    X509_set_pubkey(z.get(), schluessel);
    X509_NAME* n = X509_get_subject_name(z.get());
    X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
    X509_set_issuer_name(z.get(), aussteller != nullptr ? X509_get_subject_name(aussteller) : n);
    (void)signierer;
    return z;
}

void SchreibePem(const std::filesystem::path& datei, X509* zertifikat, EVP_PKEY* schluessel) {
    std::FILE* f = std::fopen(datei.c_str(), "wb");
    Pruefe(f != nullptr, "Datei");
    const bool gut = zertifikat != nullptr ? PEM_write_X509(f, zertifikat) == 1
                                           : PEM_write_PrivateKey(f, schluessel, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(f);
    Pruefe(gut, "PEM");
}

}  // namespace

// The request handler holds a reference to this object, so it must stay at a fixed address until
// the listening thread is joined.
struct HerstellerAttrappe::Zustand {
    TempOrdner ordner;
    std::vector<std::string> rechner;
    std::filesystem::path ca;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread faden;
    int port = 0;

    mutable std::mutex sperre;
    std::map<std::pair<std::string, std::string>, Antwort> skripte;
    std::vector<Anfrage> anfragen;
};

HerstellerAttrappe::HerstellerAttrappe(std::vector<std::string> rechner) : zustand_(std::make_unique<Zustand>()) {
    auto& z = *zustand_;
    z.rechner = std::move(rechner);

    // A CA and a server certificate for every vendor name, both made here for this run only.
    auto caSchluessel = NeuerSchluessel();
    auto ca = Zertifikat(caSchluessel.get(), "Steuerhof Test-CA", nullptr, nullptr, 1);
    Erweiterung(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    Erweiterung(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    Erweiterung(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    Pruefe(X509_sign(ca.get(), caSchluessel.get(), EVP_sha256()) > 0, "CA-Signatur");

    auto schluessel = NeuerSchluessel();
    auto server = Zertifikat(schluessel.get(), "hersteller", ca.get(), caSchluessel.get(), 2);
    std::string namen;
    // Clients match host names against this list, not the CN: "a.example" and "b.example" become
    // "DNS:a.example,DNS:b.example".
    for (const auto& r : z.rechner) namen += (namen.empty() ? "DNS:" : ",DNS:") + r;
    Erweiterung(server.get(), ca.get(), NID_subject_alt_name, namen);
    Erweiterung(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    Erweiterung(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    Erweiterung(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    Pruefe(X509_sign(server.get(), caSchluessel.get(), EVP_sha256()) > 0, "Server-Signatur");

    z.ca = z.ordner / "ca.pem";
    SchreibePem(z.ca, ca.get(), nullptr);
    SchreibePem(z.ordner / "server.pem", server.get(), nullptr);
    SchreibePem(z.ordner / "server.key", nullptr, schluessel.get());

    z.server = std::make_unique<httplib::SSLServer>((z.ordner / "server.pem").c_str(), (z.ordner / "server.key").c_str());
    Pruefe(z.server->is_valid(), "Server");
    z.server->Get(".*", [&z](const httplib::Request& anfrage, httplib::Response& antwort) {
        std::string rechner = anfrage.get_header_value("Host");
        // Scripts are keyed without a port: "nodejs.org:8443" becomes "nodejs.org".
        if (const auto doppelpunkt = rechner.rfind(':'); doppelpunkt != std::string::npos)
            rechner.resize(doppelpunkt);
        const std::string ziel = anfrage.target.empty() ? anfrage.path : anfrage.target;
        std::string pfad = ziel.substr(0, ziel.find('?'));
        std::optional<Antwort> skript;
        {
            std::lock_guard sperre(z.sperre);
            // Recorded before the lookup, so requests that end in a 404 are listed too.
            z.anfragen.push_back({rechner, ziel});
            // "/a?x=1" is looked up as it stands first, then as "/a", so a script for one query
            // wins over the one for the path.
            auto treffer = z.skripte.find({rechner, ziel});
            if (treffer == z.skripte.end()) treffer = z.skripte.find({rechner, pfad});
            // Copied under the lock; the answer is then built without it, and a later Antworte()
            // cannot change it midway.
            if (treffer != z.skripte.end()) skript = treffer->second;
        }
        if (!skript) {
            antwort.status = 404;
            return;
        }
        antwort.status = skript->Status;
        for (const auto& [name, wert] : skript->Kopfzeilen) antwort.set_header(name, wert);
        if (skript->Gross) {
            // The provider runs after this handler returns, so it holds its own share of the body.
            // Each call sends at most 1 MiB: a 2.5 MiB body goes out as 1, 1 and 0.5 MiB.
            auto inhalt = skript->Gross;
            antwort.set_content_provider(inhalt->size(), "application/octet-stream",
                                         [inhalt](std::size_t versatz, std::size_t laenge, httplib::DataSink& senke) {
                                             return senke.write(inhalt->data() + versatz, std::min<std::size_t>(laenge, 1 << 20));
                                         });
        } else {
            antwort.set_content(skript->Inhalt, "application/octet-stream");
        }
    });
    z.port = z.server->bind_to_any_port("127.0.0.1");
    Pruefe(z.port > 0, "Port");
    // The loop below holds the constructor until the server runs, so neither the first request nor
    // the destructor's stop() can come too early.
    z.faden = std::thread([&z] { z.server->listen_after_bind(); });
    while (!z.server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HerstellerAttrappe::~HerstellerAttrappe() {
    // The handler uses `zustand_`, so the thread must have ended before the members are destroyed.
    zustand_->server->stop();
    if (zustand_->faden.joinable()) zustand_->faden.join();
}

void HerstellerAttrappe::Antworte(std::string_view rechner, std::string_view ziel, Antwort antwort) {
    std::lock_guard sperre(zustand_->sperre);
    zustand_->skripte[{std::string(rechner), std::string(ziel)}] = std::move(antwort);
}

// A target on another host reaches this server only if that host was named to the constructor.
void HerstellerAttrappe::Leite(std::string_view rechner, std::string_view ziel, std::string_view wohin) {
    Antwort antwort{.Status = 302};
    antwort.Kopfzeilen.Fuege("Location", wohin);
    Antworte(rechner, ziel, std::move(antwort));
}

std::vector<HerstellerAttrappe::Anfrage> HerstellerAttrappe::Anfragen() const {
    std::lock_guard sperre(zustand_->sperre);
    return zustand_->anfragen;
}

void HerstellerAttrappe::VergissAnfragen() {
    std::lock_guard sperre(zustand_->sperre);
    zustand_->anfragen.clear();
}

std::uint16_t HerstellerAttrappe::Port() const { return static_cast<std::uint16_t>(zustand_->port); }

plattform::HttpOptionen HerstellerAttrappe::Optionen() const {
    plattform::HttpOptionen optionen;
    optionen.ZusatzCa = zustand_->ca;
    for (const auto& r : zustand_->rechner)
        optionen.VerbindeZu.push_back(r + ":443:127.0.0.1:" + std::to_string(zustand_->port));
    return optionen;
}

const std::filesystem::path& HerstellerAttrappe::CaDatei() const { return zustand_->ca; }

}  // namespace orvane::attrappen
