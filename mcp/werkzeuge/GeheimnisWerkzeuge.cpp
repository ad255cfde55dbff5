/*
 * Gives the chat four tools to request, send, list and confirm sealed files between computers.
 * Alle binds each tool to a method, and Sicher turns the listed exceptions into an answer.
 * SendenAsync is the longest path: it finds the receiver's published key, checks it against the
 * keys remembered in the folder `ordner_`, and only then reads, seals and hands over the file.
 * AnfordernAsync reads no key and merely files an order for the other computer. VertrauenAsync has
 * to succeed for a receiver before SendenAsync seals anything for it, and StandAsync shows how far
 * keys and transfers have come.
 */
#include "mcp/werkzeuge/GeheimnisWerkzeuge.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <set>
#include <system_error>

#include "kunde/EigeneSchluessel.h"
#include "kunde/GeheimnisOrte.h"
#include "kunde/Rechnergeheimnisse.h"
#include "kunde/SteuerhofFehltException.h"
#include "kunde/Vertrauen.h"
#include "modell/austausch/Geheimnisschutz.h"
#include "plattform/Dateideskriptor.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using plattform::JsonWert;
using TextNs = plattform::Text;
namespace fs = std::filesystem;

namespace {

// Place used when `ziel` is blank: on this computer for a request, on the receiver's for a sent
// file.
constexpr std::string_view Eingang = "eingang";

// The methods dereference their arguments once this has returned false, so a missing argument has
// to count as blank too.
bool Blank(const std::optional<std::string>& text) { return TextNs::IstNullOderLeer(text); }

// The copy into a string is needed: trimming yields a view into the temporary made by value_or,
// which is gone after this statement.
std::string Getrimmt(const std::optional<std::string>& text) { return std::string(TextNs::Getrimmt(text.value_or(""))); }

// Sixteen random bytes become 32 lower-case hex digits, high half first: the byte 0x3f gives "3f",
// and 0x0a gives "0a" with its leading zero, so the length is fixed.
std::string NeueId() {
    static constexpr char Ziffern[] = "0123456789abcdef";
    const auto bytes = plattform::Zufall::Ziehe(16);
    std::string id;
    for (const auto b : bytes) {
        id.push_back(Ziffern[b >> 4]);
        id.push_back(Ziffern[b & 0xF]);
    }
    return id;
}

// Exactly `laenge` bytes from the descriptor; false when the file ends early or a read fails.
bool LiesVoll(int fd, std::uint8_t* ziel, std::size_t laenge) {
    // One read may deliver fewer bytes than asked for, so the loop goes on with the rest. A length
    // of 0 succeeds without reading.
    while (laenge > 0) {
        const auto n = ::read(fd, ziel, laenge);
        // A signal interrupted the call before a byte arrived; nothing has moved yet, so the same
        // read is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file ended before `laenge` bytes. That counts as failure, so the caller
        // does not seal a partly filled buffer.
        if (n <= 0) return false;
        ziel += n;
        laenge -= static_cast<std::size_t>(n);
    }
    return true;
}

// Releases the own key pair on every way out of a handler.
struct Entsorgen {
    // A reference, because Dispose must reach the very pair the handler uses. That pair has to be
    // declared before the guard, so that it still exists when the destructor runs.
    kunde::EigeneSchluessel& schluessel;
    ~Entsorgen() { schluessel.Dispose(); }
};

}  // namespace

// Missing settings are accepted here and only matter once a method asks for them. VertrauenAsync
// and a status query with an id do not read them.
GeheimnisWerkzeuge::GeheimnisWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde,
                                       std::optional<kunde::HelferEinstellungen> einstellungen, fs::path ordner)
    : Werkzeugklasse(std::move(kunde)), einstellungen_(std::move(einstellungen)), ordner_(std::move(ordner)) {}

// The listed types cover what the methods throw on their own, such as EinAusgabeFehler for an
// unreadable file and UngueltigeOperation for a missing key pair. The result passes through
// Abgeschnitten before it goes back to the chat.
std::string GeheimnisWerkzeuge::Sicher(const Handler& handler) {
    return Abgeschnitten(SicherAuch<plattform::UngueltigeOperation, plattform::EinAusgabeFehler,
                                    plattform::ArgumentFehler, plattform::ZugriffVerweigert, plattform::JsonFehler,
                                    plattform::UngueltigeDaten, plattform::KryptoFehler>(handler));
}

// Each handler keeps the `this` pointer, so this object must outlive the returned tools. The inner
// lambdas take the locals by reference, which holds because Sicher returns the finished text
// before the handler ends.
std::vector<Werkzeug> GeheimnisWerkzeuge::Alle() const {
    return {
        Werkzeug{.Name = "geheimnis_anfordern",
                 .Beschreibung =
                     "Eine sicherheitsrelevante Datei (Zertifikat, Schlüssel, Kennwortdatei) bei einem anderen "
                     "Rechner anfordern; sie kommt Ende-zu-Ende verschlüsselt. Orte: steuerhof-signatur "
                     "(steuerhof-signatur.pem), signatur (Datei in Signatur/ des Repos), eingang (nur Ziel). Ohne "
                     "Recht Geheimnisse muss Ulbo am anderen Rechner zustimmen.",
                 .Schema = Schema({{"rechner", "Rechner, der die Datei hat", true},
                                   {"quelle", "Ort dort, z. B. steuerhof-signatur oder signatur", true},
                                   {"name", "Dateiname, z. B. steuerhof-signatur.pem", true},
                                   {"ziel", "Ort hier (Vorgabe eingang)", false},
                                   {"ueberschreiben", "ja: vorhandene Datei am Ziel ersetzen (alte bleibt als .alt)",
                                    false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     const auto rechner = Text(a, "rechner");
                     const auto quelle = Text(a, "quelle");
                     const auto name = Text(a, "name");
                     const auto ziel = Text(a, "ziel");
                     // Stays text until the method compares it with "ja". Only exactly this word
                     // sets the overwrite flag; "Ja" or "true" leave it off.
                     const auto ueber = Text(a, "ueberschreiben");
                     return Sicher([&] { return AnfordernAsync(rechner, quelle, name, ziel, ueber, stop); });
                 }},
        Werkzeug{.Name = "geheimnis_senden",
                 .Beschreibung = "Eine lokale Datei Ende-zu-Ende verschlüsselt an einen anderen Rechner senden (Recht "
                                 "Geheimnisse). Den Inhalt nie lesen.",
                 .Schema = Schema({{"rechner", "Empfänger", true},
                                   {"datei", "Pfad der Datei hier", true},
                                   {"ziel", "Ort beim Empfänger (Vorgabe eingang)", false},
                                   {"ueberschreiben", "ja: vorhandene Datei am Ziel ersetzen", false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     const auto rechner = Text(a, "rechner");
                     const auto datei = Text(a, "datei");
                     const auto ziel = Text(a, "ziel");
                     const auto ueber = Text(a, "ueberschreiben");
                     return Sicher([&] { return SendenAsync(rechner, datei, ziel, ueber, stop); });
                 }},
        Werkzeug{.Name = "geheimnis_stand",
                 .Beschreibung = "Ohne id: eigener Fingerabdruck, bekannte Rechner (bestätigt?) und die letzten "
                                 "Übertragungen. Mit id: deren Stand.",
                 .Schema = Schema({{"id", "Kennung der Übertragung", false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     const auto id = Text(a, "id");
                     return Sicher([&] { return StandAsync(id, stop); });
                 }},
        Werkzeug{.Name = "geheimnis_vertrauen",
                 .Beschreibung = "Den Schlüssel eines Rechners bestätigen, nachdem Ulbo den Fingerabdruck auf beiden "
                                 "Rechnern verglichen hat.",
                 .Schema = Schema({{"rechner", "Rechner", true},
                                   {"fingerabdruck",
                                    "Fingerabdruck, wie ihn der Rechner selbst anzeigt (XXXX-XXXX-XXXX-XXXX)", true}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     const auto rechner = Text(a, "rechner");
                     const auto fingerabdruck = Text(a, "fingerabdruck");
                     return Sicher([&] { return VertrauenAsync(rechner, fingerabdruck, stop); });
                 }},
    };
}

// Throws instead of returning something empty, so callers can use the reference without a check of
// their own.
const kunde::HelferEinstellungen& GeheimnisWerkzeuge::Einstellungen() const {
    if (!einstellungen_) throw kunde::SteuerhofFehltException();
    return *einstellungen_;
}

std::string GeheimnisWerkzeuge::Eigener() const { return Einstellungen().RechnerName(); }

// Searches the published keys for an exact name, so callers trim the argument first, and a
// difference in upper or lower case finds nothing. None means that the computer has no key in the
// list.
std::optional<modell::RechnerSchluessel> GeheimnisWerkzeuge::SchluesselVon(const std::string& rechner,
                                                                          std::stop_token stop) const {
    for (auto& schluessel : Kunde().RechnerSchluesselOderFehlerAsync(stop))
        if (schluessel.Rechner == rechner) return std::move(schluessel);
    return std::nullopt;
}

// The identifier is cut to 8 characters for reading only; the answers to a request or a sending
// carry it whole. A request names its source, so "signatur/x.pem" appears, while a file sent by
// SendenAsync has none and shows as "x.pem".
std::string GeheimnisWerkzeuge::Zeile(const modell::Geheimnis& g) {
    auto zeile = std::string(TextNs::Anfang(g.Id, 8)) + " " + g.Von + "→" + g.An + " " +
                 (g.Quelle ? *g.Quelle + "/" : std::string()) + g.Name + " → " + g.Ziel + ": " + WertName(g.Zustand);
    if (g.Rueckfrage) zeile += " (Rückfrage)";
    // Sixteen digits, as many as SendenAsync prints, so that the two can be compared by eye.
    if (g.Sha256) zeile += ", SHA-256 " + std::string(TextNs::Anfang(*g.Sha256, 16)) + "…";
    return zeile;
}

std::string GeheimnisWerkzeuge::AnfordernAsync(const Text_t& rechner, const Text_t& quelle, const Text_t& name,
                                               const Text_t& ziel, const Text_t& ueberschreiben,
                                               std::stop_token stop) const {
    // Has to come first: the later steps rely on all three values being present.
    if (Blank(rechner) || Blank(quelle) || Blank(name)) return "rechner, quelle und name angeben.";
    const auto& einstellungen = Einstellungen();
    auto& kunde = Kunde();
    const std::string ort = Blank(ziel) ? std::string(Eingang) : Getrimmt(ziel);
    // The destination lies on this computer, so it is resolved before the order leaves. A place or
    // name that does not fit is refused here, and the other computer is not bothered. Only the
    // error matters at this point.
    const auto [gefunden, fehler] = kunde::GeheimnisOrte::Aufloesen(einstellungen, ordner_, ort, name.value_or(""),
                                                                    rechner, std::nullopt);
    if (fehler) return "Ziel hier: " + *fehler;
    // The direction is that of the file, not of the order: `Von` is the other computer, which
    // holds the file, and `An` is this one. The size is 0 because it is not known here.
    const modell::Geheimnis anforderung{.Id = NeueId(),
                                        .Von = Getrimmt(rechner),
                                        .An = Eigener(),
                                        .Ziel = ort,
                                        .Name = Getrimmt(name),
                                        .Groesse = 0,
                                        .Ueberschreiben = ueberschreiben == "ja",
                                        .Zeit = plattform::DatumZeit::AusZeitpunkt(std::chrono::system_clock::now()),
                                        .Zustand = modell::GeheimnisZustand::Angefordert,
                                        .Quelle = Getrimmt(quelle)};
    // A returned text is the reason for a refusal; none means the order was accepted.
    if (auto text = kunde.AnfordernAsync(anforderung, stop)) return "Nicht angefordert: " + *text;
    return "Angefordert (" + anforderung.Id + "): " + *anforderung.Quelle + "/" + anforderung.Name + " von " +
           anforderung.Von + " nach " + anforderung.Ziel + ". Stand mit geheimnis_stand id=" + anforderung.Id + ".";
}

// The order of the steps matters: local checks on the file, then the receiver's key and its
// confirmation, then the own key pair, and the content last. No plain byte is in memory until the
// receiver has passed. Refusals come back as text, while file errors and a missing key pair are
// thrown.
std::string GeheimnisWerkzeuge::SendenAsync(const Text_t& rechner, const Text_t& datei, const Text_t& ziel,
                                            const Text_t& ueberschreiben, std::stop_token stop) const {
    if (Blank(rechner) || Blank(datei)) return "rechner und datei angeben.";
    const fs::path pfad(*datei);
    std::error_code fehler;
    // The overload with an error code does not throw, so a folder, a missing file and an
    // unreachable path all end in the same answer.
    if (!fs::is_regular_file(pfad, fehler)) return *datei + " gibt es nicht.";
    const kunde::Rechnergeheimnisse geheim(ordner_);
    // First of two checks, made on the path, which spares the calls to the service for a file that
    // is refused anyway. The second one below works on the open file.
    if (auto nein = geheim.Abweisung(pfad, *datei)) return *nein;
    // This one value sets the buffer, the announced size and the number of bytes LiesVoll insists
    // on.
    const auto laenge = fs::file_size(pfad, fehler);
    if (fehler) throw plattform::EinAusgabeFehler(*datei + ": " + fehler.message());
    // The limit itself still passes: 10 * 1024 * 1024 = 10485760 bytes are accepted, one byte more
    // is refused. The cast avoids comparing signed with unsigned.
    if (laenge > static_cast<std::uintmax_t>(GroessteDatei)) return "Datei grösser als 10 MB.";
    // This place belongs to the receiver, so unlike in AnfordernAsync it is not resolved on this
    // computer.
    const std::string ort = Blank(ziel) ? std::string(Eingang) : Getrimmt(ziel);
    // Read before the first call to the service, so missing settings end the method early.
    const auto eigener = Eigener();

    const auto schluessel = SchluesselVon(Getrimmt(rechner), stop);
    if (!schluessel) return *rechner + " hat keine Rechnerschlüssel gemeldet (Helfer dort neu?).";
    kunde::Vertrauen vertrauen(ordner_);
    const auto lage = vertrauen.Pruefe(*schluessel);
    // Two separate conditions: `Gleich` has to hold before `Bestaetigt` is even looked at. A key
    // that fails the first is answered with the text from the check, one that only fails the
    // second with its fingerprint and the tool to use next.
    if (!lage.Gleich) return lage.Fehler.value_or("");
    // A key seen for the first time may be one the service slipped in: nothing is sealed for it
    // before the operator compared the fingerprint, not even for the inbox.
    if (!lage.Bestaetigt) {
        return *rechner + " ist hier nicht bestätigt (Fingerabdruck " + lage.Fingerabdruck +
               "); erst geheimnis_vertrauen.";
    }

    const auto schluesseldatei = ordner_ / std::string(kunde::EigeneSchluessel::Dateiname);
    // LadenOderErzeugen would make a new pair when there is none. Creating it is left to the
    // helper, so the file has to exist before the call.
    if (!fs::exists(schluesseldatei, fehler))
        throw plattform::UngueltigeOperation(
            "Noch keine Rechnerschlüssel: der Helfer legt sie beim Start an (Helfer ab Fassung 2.4).");
    auto eigene = kunde::EigeneSchluessel::LadenOderErzeugen(ordner_);
    // From here on a refusal or an exception also releases the pair, which is needed until the
    // package has been signed.
    const Entsorgen entsorgen{eigene};

    // Complete before sealing, because the same object goes into Verschluessele and later to the
    // service; a field changed in between would make the two differ. Only the last part of the
    // path is passed on: "/home/a/x.pem" becomes "x.pem", and the folders stay private.
    const modell::Geheimnis geheimnis{.Id = NeueId(),
                                      .Von = eigener,
                                      .An = schluessel->Rechner,
                                      .Ziel = ort,
                                      .Name = pfad.filename().string(),
                                      .Groesse = static_cast<std::int64_t>(laenge),
                                      .Ueberschreiben = ueberschreiben == "ja",
                                      .Zeit = plattform::DatumZeit::AusZeitpunkt(std::chrono::system_clock::now()),
                                      .Zustand = modell::GeheimnisZustand::Wartet};
    // Package and hash are declared outside the block because they outlive the plain bytes, which
    // are gone before the call to the service begins.
    plattform::Bytes paket;
    std::string sha;
    {
        // Read straight into the wiped buffer, so that no other copy of the plain bytes remains.
        plattform::GeheimeBytes klartext(static_cast<std::size_t>(laenge));
        // Checked again on the open file: a link swapped in since the check above is refused too.
        const plattform::Dateideskriptor ein(::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        // O_NONBLOCK keeps the open from waiting for a writer should the path name a pipe by now,
        // and O_CLOEXEC keeps the descriptor out of programs started meanwhile.
        if (ein.Fd() < 0) throw plattform::EinAusgabeFehler(*datei + " lässt sich nicht lesen.");
        // The descriptor stays with the opened file whatever the path names later, so the check
        // and the read concern the same file.
        if (auto nein = geheim.AbweisungOffen(ein.Fd(), *datei)) return *nein;
        // A file that has become shorter since its size was taken ends here as an error instead of
        // going out with zeros at its end.
        if (!LiesVoll(ein.Fd(), klartext.data(), klartext.size()))
            throw plattform::EinAusgabeFehler(*datei + " lässt sich nicht lesen.");
        // A view, not a copy; it must not be used after `klartext` ends.
        const plattform::ByteSicht sicht = klartext;
        paket = modell::Geheimnisschutz::Verschluessele(sicht, geheimnis, schluessel->Verschluesseln,
                                                        eigene.Signatur());
        // Taken over the plain bytes, not the package, so it can be compared with the hash of the
        // file itself.
        sha = plattform::Sha256Hex(sicht);
    }
    if (auto text = Kunde().SendenAsync(geheimnis, paket, stop)) return "Nicht gesendet: " + *text;
    return "Gesendet (" + geheimnis.Id + "): " + geheimnis.Name + ", " + std::to_string(geheimnis.Groesse) +
           " Bytes, an " + geheimnis.An + " nach " + geheimnis.Ziel + ". SHA-256 " + sha.substr(0, 16) +
           "…; Stand mit geheimnis_stand id=" + geheimnis.Id + ".";
}

std::string GeheimnisWerkzeuge::StandAsync(const Text_t& id, std::stop_token stop) const {
    auto& kunde = Kunde();
    // With an id the answer needs neither the settings nor any key, so this branch returns before
    // both.
    if (!Blank(id)) {
        const auto geheimnis = kunde.GeheimnisAsync(Getrimmt(id), stop);
        if (!geheimnis) return "Übertragung " + *id + " unbekannt.";
        auto zeile = Zeile(*geheimnis);
        // The reason is added only for a single transfer; the list below leaves it out to stay
        // short.
        if (geheimnis->Grund) zeile += " – " + *geheimnis->Grund;
        return zeile;
    }
    const auto eigener = Eigener();
    std::vector<std::string> zeilen;
    std::error_code fehler;
    // Asking for the status must not create a key pair, so loading is tried only when the file is
    // there.
    if (fs::exists(ordner_ / std::string(kunde::EigeneSchluessel::Dateiname), fehler)) {
        auto eigene = kunde::EigeneSchluessel::LadenOderErzeugen(ordner_);
        // The guard ends with this branch, so the pair is held only while the fingerprint is made.
        const Entsorgen entsorgen{eigene};
        zeilen.push_back(eigener + " (dieser Rechner): " +
                         modell::Geheimnisschutz::Fingerabdruck(eigene.Oeffentlich(eigener)));
    } else {
        zeilen.push_back(eigener + ": noch keine Rechnerschlüssel (der Helfer legt sie beim Start an).");
    }
    const kunde::Vertrauen vertrauen(ordner_);
    const auto gemerkt = vertrauen.Alle();
    for (const auto& schluessel : kunde.RechnerSchluesselOderFehlerAsync(stop)) {
        // This computer already has its line at the top.
        if (schluessel.Rechner == eigener) continue;
        const auto aktuell = modell::Geheimnisschutz::Fingerabdruck(schluessel);
        std::string stand;
        const auto eintrag = gemerkt.find(schluessel.Rechner);
        // A changed key is tested before the confirmation, since the confirmation belonged to the
        // old key. An entry confirmed with one fingerprint whose computer now publishes another
        // shows as "GEÄNDERT" with the old value, not as "bestätigt".
        if (eintrag == gemerkt.end()) stand = "neu";
        else if (eintrag->second.Fingerabdruck != aktuell) stand = "GEÄNDERT (gemerkt " + eintrag->second.Fingerabdruck + ")";
        else stand = eintrag->second.Bestaetigt ? "bestätigt" : "gemerkt, unbestätigt";
        zeilen.push_back(schluessel.Rechner + ": " + aktuell + " – " + stand);
    }
    // Two queries, with this computer once in each role, are joined into one list.
    auto uebertragungen = kunde.GeheimnisseOderFehlerAsync(std::nullopt, eigener, stop);
    auto an = kunde.GeheimnisseOderFehlerAsync(eigener, std::nullopt, stop);
    uebertragungen.insert(uebertragungen.end(), std::make_move_iterator(an.begin()), std::make_move_iterator(an.end()));
    std::set<std::string> gesehen;
    std::vector<modell::Geheimnis> einzeln;
    // A transfer that this computer addressed to itself comes back from both queries; the set lets
    // only the first one with the same Id through.
    for (auto& g : uebertragungen)
        if (gesehen.insert(g.Id).second) einzeln.push_back(std::move(g));
    // Newest first; equal times keep the order in which they arrived.
    std::stable_sort(einzeln.begin(), einzeln.end(), [](const auto& a, const auto& b) { return a.Zeit > b.Zeit; });
    // The limit of 6 is applied after joining and sorting, so it counts both directions together.
    for (std::size_t i = 0; i < einzeln.size() && i < Uebertragungen; ++i) zeilen.push_back(Zeile(einzeln[i]));
    std::string antwort;
    // The line break goes in front of each line but the first, so the answer does not end with
    // one.
    for (const auto& zeile : zeilen) antwort += (antwort.empty() ? "" : "\n") + zeile;
    return antwort;
}

// The operator's comparison is tied to a key, not just to a name: the key is fetched anew and
// passed on together with the typed fingerprint.
std::string GeheimnisWerkzeuge::VertrauenAsync(const Text_t& rechner, const Text_t& fingerabdruck,
                                               std::stop_token stop) const {
    if (Blank(rechner) || Blank(fingerabdruck)) return "rechner und fingerabdruck angeben.";
    const auto schluessel = SchluesselVon(Getrimmt(rechner), stop);
    if (!schluessel) return *rechner + " hat keine Rechnerschlüssel gemeldet.";
    kunde::Vertrauen vertrauen(ordner_);
    // A returned text says why the confirmation was refused.
    if (auto text = vertrauen.Bestaetige(*schluessel, *fingerabdruck)) return *text;
    // Shows the fingerprint computed from the key, not the typed one.
    return *rechner + " bestätigt (" + modell::Geheimnisschutz::Fingerabdruck(*schluessel) + ").";
}

}  // namespace orvane::mcp
