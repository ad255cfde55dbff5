/*
 * Builds the two HTTP clients and holds the rules that the service operations share: sending,
 * stopping, error texts and escaping. A request first passes the disposal check, then runs under a
 * token joining the caller's stop with the client's disposal, and a refused answer loses the known
 * keys before anyone sees its body. The escaping helpers and error texts are static functions
 * without state.
 */
#include "kunde/DienstKunde.h"

#include <utility>

#include "kunde/JsonWege.h"
#include "plattform/Schwaerzung.h"
#include "plattform/Text.h"

namespace orvane::kunde {

using plattform::HttpAnfrage;
using plattform::HttpAntwort;

namespace {

// A 404 of these calls means that the key lacks the named right.
std::string KeinRecht(std::string_view recht) {
    return "Kein Recht „" + std::string(recht) + "“ (in /verwaltung je Schlüssel vergeben).";
}

std::string MitRecht(std::string_view recht, int status, std::string_view inhalt) {
    // The body of a 404 is dropped in favour of the fixed text; any other status keeps it, so 500
    // with "voll" gives "500: voll".
    if (status == 404) return KeinRecht(recht);
    return std::to_string(status) + ": " + std::string(inhalt);
}
constexpr std::string_view AblageZuAlt =
    "Kein Recht am Projekt, oder der Dienst ist älter als der Ablagedienst (SW.22) und muss erst neu "
    "ausgerollt werden.";
constexpr std::size_t AblageTextHoechstens = 300;

// Trailing slashes reduced to exactly one, so that relative request paths land below a prefix.
std::string Basis(std::string_view adresse) {
    while (!adresse.empty() && adresse.back() == '/') adresse.remove_suffix(1);
    std::string basis(adresse);
    basis.push_back('/');
    return basis;
}

// Explicit ASCII ranges keep the result independent of the locale, and the bytes of a multi-byte
// UTF-8 character fail them whether char is signed or not.
bool Ungeschuetzt(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

// After construction only the stop source changes, and it may be used from several threads at
// once.
struct DienstKunde::Zustand {
    std::string basis;
    std::unique_ptr<plattform::Http> aufrufe;
    std::unique_ptr<plattform::Http> transfers;
    std::stop_source entsorgt;
};

DienstKunde::DienstKunde(std::string_view adresse, std::string_view schluessel,
                         std::chrono::milliseconds aufrufZeitlimit, std::chrono::milliseconds stillstand)
    : zustand_(std::make_unique<Zustand>()) {
    auto& z = *zustand_;
    z.basis = Basis(adresse);
    // A refusal's body may echo the Authorization header; what reaches a text loses the key.
    plattform::Schwaerzung::Merke(schluessel);
    plattform::HttpOptionen optionen;
    optionen.Kopfzeilen.Setze("Authorization", "Bearer " + std::string(schluessel));
    optionen.Zeitlimit = aufrufZeitlimit;
    optionen.HoechsteAntwort = HoechsteAntwort;
    // The options are passed as an lvalue here because the transfer client below starts from the
    // same header and answer limit.
    z.aufrufe = std::make_unique<plattform::Http>(z.basis, optionen);
    // The transfer client streams files; what it reads into memory are the answers to uploads.
    // A large file takes as long as it takes, but a peer that stops moving bytes does not hold
    // the helper's order slot for ever.
    optionen.Zeitlimit.reset();
    optionen.Stillstand = stillstand;
    z.transfers = std::make_unique<plattform::Http>(z.basis, std::move(optionen));
}

// Defined here because the unique_ptr needs the complete Zustand to delete it, and the header only
// declares that type.
DienstKunde::~DienstKunde() = default;

// Only signals: the clients and the base address live on until the destructor, so requests still
// winding down keep valid objects. Repeated calls have no further effect.
void DienstKunde::Dispose() { zustand_->entsorgt.request_stop(); }

const std::string& DienstKunde::BasisAdresse() const { return zustand_->basis; }

const plattform::Http& DienstKunde::Aufrufe() const { return *zustand_->aufrufe; }
const plattform::Http& DienstKunde::Transfers() const { return *zustand_->transfers; }

plattform::HttpAnfrage DienstKunde::Anfrage(std::string methode, std::string pfad, std::optional<std::string> inhalt,
                                            std::string inhaltstyp) {
    HttpAnfrage anfrage;
    anfrage.Methode = std::move(methode);
    anfrage.Pfad = std::move(pfad);
    anfrage.Inhalt = std::move(inhalt);
    anfrage.Inhaltstyp = std::move(inhaltstyp);
    return anfrage;
}

plattform::HttpAnfrage DienstKunde::Paketanfrage(std::string pfad) {
    auto anfrage = Anfrage("GET", std::move(pfad));
    // Raises the limit for this one request from the usual 8 MiB to 1 GiB.
    anfrage.HoechsteAntwort = HoechstesPaket;
    return anfrage;
}

void DienstKunde::PruefeOffen() const {
    if (zustand_->entsorgt.stop_requested()) throw plattform::ObjektEntsorgt("Der Dienstkunde ist bereits entsorgt.");
}

// Each callback holds a copy of quelle_, which shares its stop state, so either token stops the
// request. A token that was already stopped fires during construction, which covers a Dispose
// between the open check and this point. quelle_ has to be declared before the callbacks, since
// they are initialised from it.
DienstKunde::Verbund::Verbund(std::stop_token aussen, std::stop_token entsorgt)
    : aussen_(std::move(aussen), Ausloeser{quelle_}), entsorgt_(std::move(entsorgt), Ausloeser{quelle_}) {}

// Stop callbacks can be neither copied nor moved, so the object must be returned directly as a
// temporary; a named local would not compile.
DienstKunde::Verbund DienstKunde::Verbinde(std::stop_token stop) const {
    return Verbund(std::move(stop), zustand_->entsorgt.get_token());
}

HttpAntwort DienstKunde::Aufruf(const HttpAnfrage& anfrage, std::stop_token stop) const {
    PruefeOffen();
    // The joined object must stay alive until Sende returns, because its destruction unregisters
    // both callbacks.
    const auto verbund = Verbinde(std::move(stop));
    return Geschwaerzt(Aufrufe().Sende(anfrage, verbund.Token()));
}

HttpAntwort DienstKunde::Transfer(const HttpAnfrage& anfrage, std::stop_token stop) const {
    PruefeOffen();
    const auto verbund = Verbinde(std::move(stop));
    return Geschwaerzt(Transfers().Sende(anfrage, verbund.Token()));
}

void DienstKunde::Melde(const HttpAnfrage& anfrage, std::stop_token stop) const {
    // Use after disposal still raises, as ObjektEntsorgt is not among the absorbed kinds.
    LeerBeiFehler([&] { return Aufruf(anfrage, std::move(stop)); });
}

HttpAntwort DienstKunde::PostJson(std::string_view pfad, const plattform::JsonWert& objekt,
                                  std::stop_token stop) const {
    PruefeOffen();
    const auto verbund = Verbinde(std::move(stop));
    return Geschwaerzt(JsonWege::PostJsonAsync(Aufrufe(), pfad, objekt, verbund.Token()));
}

bool DienstKunde::ErreichbarAsync(std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler([&] { return Aufruf(Anfrage("GET", "api/ich"), std::move(stop)).Erfolg(); });
}

std::string DienstKunde::Fehlertext(int status, std::string_view inhalt) { return MitRecht("ausrollen", status, inhalt); }

std::string DienstKunde::GeheimnisFehlertext(int status, std::string_view inhalt) {
    return MitRecht("Geheimnisse", status, inhalt);
}

plattform::JsonWert DienstKunde::Sperre(std::string_view projekt, std::string_view sitzung) {
    plattform::JsonWert objekt = plattform::JsonWert::object();
    objekt["projekt"] = std::string(projekt);
    objekt["sitzung"] = std::string(sitzung);
    return objekt;
}

// The result is a view into the given text and must not outlive it. Inner quotes stay, and a text
// of nothing but quotes becomes empty.
std::string_view DienstKunde::OhneAnfuehrung(std::string_view text) {
    if (text.starts_with('"') || text.ends_with('"')) {
        while (text.starts_with('"')) text.remove_prefix(1);
        while (text.ends_with('"')) text.remove_suffix(1);
    }
    return text;
}

std::string DienstKunde::MitAbfrage(std::string pfad, std::initializer_list<Abfrageteil> teile) {
    // With "api/x", a part "a" without value and "b" holding "1 2", the result is "api/x?b=1%202".
    // The separator changes to "&" only after a part was written, so skipped parts leave no trace.
    // Names are appended unescaped.
    char trenner = pfad.find('?') == std::string::npos ? '?' : '&';
    for (const auto& teil : teile) {
        if (!teil.Wert) continue;
        pfad.push_back(trenner);
        pfad += teil.Name;
        pfad.push_back('=');
        pfad += Daten(*teil.Wert);
        trenner = '&';
    }
    return pfad;
}

std::string DienstKunde::AblageFehlerAsync(const HttpAntwort& antwort) {
    // Only a 404 with no body at all gets the fixed text; one with a body is reported like any
    // other status.
    if (antwort.Status == 404 && antwort.Inhalt.empty()) return std::string(AblageZuAlt);
    // Trimming comes first, since a line break after the closing quote would otherwise hide it;
    // shortening comes last, so the removed characters don't count towards the limit.
    const auto text = OhneAnfuehrung(plattform::Text::Getrimmt(antwort.Inhalt));
    return std::to_string(antwort.Status) + ": " + std::string(plattform::Text::Anfang(text, AblageTextHoechstens));
}

std::string DienstKunde::Daten(std::string_view wert) {
    static constexpr char Ziffern[] = "0123456789ABCDEF";
    std::string aus;
    aus.reserve(wert.size());
    for (char c : wert) {
        if (Ungeschuetzt(c)) {
            aus.push_back(c);
        } else {
            // Without the unsigned cast, a byte above 0x7F could be negative and index outside the
            // digit table. "ü" is the bytes C3 BC and becomes "%C3%BC".
            const auto b = static_cast<unsigned char>(c);
            aus.push_back('%');
            aus.push_back(Ziffern[b >> 4]);
            aus.push_back(Ziffern[b & 0x0F]);
        }
    }
    return aus;
}

std::string DienstKunde::Segment(std::string_view wert) {
    // A dot is unreserved, so Daten keeps it; as a whole segment it would mean "here" or "up".
    if (wert == "." || wert == "..") return wert.size() == 1 ? "%2E" : "%2E%2E";
    return Daten(wert);
}

std::string DienstKunde::Pfad(std::string_view relativ) {
    std::string aus;
    std::size_t anfang = 0;
    while (true) {
        const auto ende = relativ.find('/', anfang);
        // Empty pieces survive, so "a b//c" becomes "a%20b//c". After a trailing slash the start
        // equals the length, which substr accepts and answers with an empty piece.
        aus += Daten(relativ.substr(anfang, ende == std::string_view::npos ? std::string_view::npos : ende - anfang));
        if (ende == std::string_view::npos) break;
        aus.push_back('/');
        anfang = ende + 1;
    }
    return aus;
}

}  // namespace orvane::kunde
