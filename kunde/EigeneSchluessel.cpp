#include "kunde/EigeneSchluessel.h"

#include <system_error>
#include <utility>
#include <vector>

#include "kunde/Dateien.h"
#include "plattform/Base64.h"
#include "plattform/Datei.h"
#include "plattform/Dateisperre.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Zugriffsrechte.h"

namespace orvane::kunde {

namespace {

constexpr std::string_view Anfang = "-----BEGIN ";
constexpr std::string_view Ende = "-----END ";
constexpr std::string_view Strich = "-----";

// The Base64 bodies of the PEM blocks, from the start on. A block without its end line stops the
// search; it is not counted.
std::vector<std::string> Bloecke(std::string_view text) {
    std::vector<std::string> koerper;
    std::size_t stelle = 0;
    while (true) {
        auto anfang = text.find(Anfang, stelle);
        if (anfang == std::string_view::npos) break;
        auto kopfEnde = text.find(Strich, anfang + Anfang.size());
        if (kopfEnde == std::string_view::npos) break;
        auto inhalt = kopfEnde + Strich.size();
        auto ende = text.find(Ende, inhalt);
        if (ende == std::string_view::npos) break;
        auto fussEnde = text.find(Strich, ende + Ende.size());
        if (fussEnde == std::string_view::npos) break;
        std::string body;
        for (char c : text.substr(inhalt, ende - inhalt))
            if (c != '\n' && c != '\r' && c != ' ' && c != '\t') body += c;
        koerper.push_back(std::move(body));
        stelle = fussEnde + Strich.size();
    }
    return koerper;
}

plattform::Schluessel Importiere(const std::string& body) {
    std::vector<std::uint8_t> der;
    try {
        der = plattform::Base64::Dekodiere(body);
    } catch (const plattform::FormatFehler&) {
        throw plattform::KryptoFehler("Ein Rechnerschlüssel ist kein gültiges Base64.");
    }
    plattform::GeheimeBytes geheim(der);
    plattform::Tilge(der);
    auto schluessel = plattform::Schluessel::AusPkcs8Der(geheim);
    // Key agreement and signatures both need P-256; another kind would only fail later.
    if (!schluessel.IstP256() || !schluessel.HatPrivatenTeil())
        throw plattform::KryptoFehler("Ein Rechnerschlüssel ist kein privater P-256-Schlüssel.");
    return schluessel;
}

// The PEM text with exactly one line feed after it.
std::string Block(const plattform::Schluessel& schluessel) {
    auto pem = schluessel.Pkcs8Pem();
    while (!pem.empty() && (pem.back() == '\n' || pem.back() == '\r')) pem.pop_back();
    pem += '\n';
    return pem;
}

}  // namespace

EigeneSchluessel::EigeneSchluessel(plattform::Schluessel vereinbarung, plattform::Schluessel signatur)
    : vereinbarung_(std::move(vereinbarung)), signatur_(std::move(signatur)) {}

EigeneSchluessel::~EigeneSchluessel() = default;
EigeneSchluessel::EigeneSchluessel(EigeneSchluessel&&) noexcept = default;
EigeneSchluessel& EigeneSchluessel::operator=(EigeneSchluessel&&) noexcept = default;

EigeneSchluessel EigeneSchluessel::AusText(std::string_view text, const std::string& pfad) {
    auto koerper = Bloecke(text);
    if (koerper.size() != 2) {
        for (auto& k : koerper) plattform::Tilge(k);
        throw plattform::UngueltigeDaten(pfad + ": erwartet zwei Schlüssel.");
    }
    struct Wischen {
        std::vector<std::string>& K;
        ~Wischen() {
            for (auto& k : K) plattform::Tilge(k);
        }
    } wischen{koerper};
    auto vereinbarung = Importiere(koerper[0]);
    auto signatur = Importiere(koerper[1]);
    return EigeneSchluessel(std::move(vereinbarung), std::move(signatur));
}

EigeneSchluessel EigeneSchluessel::Erzeuge() {
    return EigeneSchluessel(plattform::Schluessel::ErzeugeP256(), plattform::Schluessel::ErzeugeP256());
}

EigeneSchluessel EigeneSchluessel::LadenOderErzeugen(const std::filesystem::path& ordner) {
    auto pfad = ordner / std::string(Dateiname);
    // Another account's key pair, or one it could swap, would be published as this computer's:
    // what is read is what was checked.
    auto laden = [&]() -> std::optional<EigeneSchluessel> {
        auto text = plattform::Zugriffsrechte::LiesGeheim(pfad);
        if (!text) return std::nullopt;
        try {
            auto paar = AusText(*text, pfad.string());
            plattform::Tilge(*text);
            return paar;
        } catch (...) {
            plattform::Tilge(*text);
            throw;
        }
    };
    if (auto paar = laden()) return std::move(*paar);
    // Another program may be creating the file right now: decide under the lock.
    auto sperrdatei = pfad;
    sperrdatei += ".sperre";
    plattform::Dateisperre sperre(sperrdatei);
    if (auto paar = laden()) return std::move(*paar);
    auto paar = Erzeuge();
    auto text = paar.AlsText();
    try {
        Dateien::SchreibeGeschuetzt(pfad, text);
    } catch (...) {
        plattform::Tilge(text);
        throw;
    }
    plattform::Tilge(text);
    return paar;
}

std::string EigeneSchluessel::AlsText() const {
    auto erster = Block(Vereinbarung());
    auto zweiter = Block(Signatur());
    std::string text;
    text.reserve(erster.size() + zweiter.size());
    text += erster;
    text += zweiter;
    plattform::Tilge(erster);
    plattform::Tilge(zweiter);
    return text;
}

modell::RechnerSchluessel EigeneSchluessel::Oeffentlich(std::string_view rechner) const {
    return modell::RechnerSchluessel{.Rechner = std::string(rechner),
                                     .Verschluesseln = plattform::Base64::Kodiere(Vereinbarung().OeffentlichDer()),
                                     .Signieren = plattform::Base64::Kodiere(Signatur().OeffentlichDer())};
}

const plattform::Schluessel& EigeneSchluessel::Vereinbarung() const {
    if (!vereinbarung_) throw plattform::ObjektEntsorgt("Die Rechnerschlüssel sind schon freigegeben.");
    return *vereinbarung_;
}

const plattform::Schluessel& EigeneSchluessel::Signatur() const {
    if (!signatur_) throw plattform::ObjektEntsorgt("Die Rechnerschlüssel sind schon freigegeben.");
    return *signatur_;
}

void EigeneSchluessel::Dispose() noexcept {
    vereinbarung_.reset();
    signatur_.reset();
}

}  // namespace orvane::kunde
