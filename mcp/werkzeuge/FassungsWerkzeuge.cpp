/*
 * Signs built setup packages and uploads them to the service, sets the version a computer should
 * run, reports what the computers say they run, and signs the tool catalog. Alle pairs each tool
 * description with a handler that reads its arguments and runs one method inside Sicher, so listed
 * exceptions come back as answer text. Publishing and catalog signing share WurzelOderFehler for
 * the folder and Schluessel for the key, and both stop before writing or sending when no key is
 * usable. A version is published first and rolled out afterwards; the report then shows targets
 * and results.
 */
#include "mcp/werkzeuge/FassungsWerkzeuge.h"

#include <array>
#include <system_error>

#include "kunde/GeheimnisOrte.h"
#include "kunde/GitInfo.h"
#include "modell/mcp/Fassungen.h"
#include "modell/mcp/Fassungssignatur.h"
#include "modell/mcp/Katalogsignatur.h"
#include "modell/ressourcen/FassungsStand.h"
#include "modell/ressourcen/Fassungsnummer.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Regex.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using plattform::JsonWert;
using plattform::Text;
namespace fs = std::filesystem;

namespace {

// Tried in this order, so a .zip wins when both archives of a package lie in the folder.
constexpr std::array<std::string_view, 2> Endungen{".zip", ".tar.gz"};
// The order here is the order of the parts in the version, whatever order the file lists them in.
constexpr std::array<std::string_view, 4> Eigenschaften{"VersionMajor", "MilestoneNumber", "TicketNumber",
                                                        "FixNumber"};
// Git's "revision:path" form: it reads the file as of the remote-tracking branch, so uncommitted
// or unpushed changes in the chat's folder have no effect.
constexpr std::string_view MainQuelle = "origin/main:Steuerhof/Directory.Build.props";

// The error_code overload keeps a missing or unreadable path from throwing; it simply counts as no
// file.
bool IstDatei(const fs::path& pfad) {
    std::error_code fehler;
    return fs::is_regular_file(pfad, fehler);
}

std::string Verbunden(const std::vector<std::string>& zeilen) {
    std::string aus;
    for (std::size_t i = 0; i < zeilen.size(); ++i) aus += (i > 0 ? "\n" : "") + zeilen[i];
    return aus;
}

// Separates the two groups that VeroeffentlichenAsync puts in one list, because a missing package
// is reported differently for each.
bool IstRid(std::string_view paket) {
    const auto& rids = modell::Fassungen::Rids();
    return std::find(rids.begin(), rids.end(), paket) != rids.end();
}

// The order decides: a trial run is reported as such even when it is also healthy, and a fallback
// needs both a blocked version and a message. StandAsync compares the result with "zurückgefallen"
// to decide on log lines, so that word must stay the same in both places.
std::string Zustand(const modell::FassungsBericht& bericht) {
    if (bericht.Probe) return "Probe";
    if (bericht.Gesund) return "gesund";
    if (bericht.Gesperrt && !bericht.Gesperrt->empty() && bericht.Meldung) return "zurückgefallen";
    return "unklar";
}

}  // namespace

// The base receives a copy of wurzel and is initialised before the members, so the move into
// wurzelquelle_ comes after that copy.
FassungsWerkzeuge::FassungsWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, Wurzelquelle wurzel,
                                     std::optional<fs::path> schluessel, MainLeser main, plattform::Uhr* uhr)
    : Werkzeugklasse(std::move(kunde), std::nullopt, wurzel),
      wurzelquelle_(std::move(wurzel)),
      schluessel_(std::move(schluessel)),
      main_(std::move(main)),
      uhr_(uhr) {}

// Without a clock of its own the class uses the system clock. A clock passed in is held as a plain
// pointer and must outlive this object.
plattform::DatumZeit FassungsWerkzeuge::Jetzt() const { return (uhr_ ? *uhr_ : plattform::Uhr::System()).Jetzt(); }

// Turns the listed exception types into answer text and then shortens it. WurzelOderFehler,
// FassungAus and Fassung throw types from this list, which is why they can throw instead of
// returning refusals.
std::string FassungsWerkzeuge::Sicher(const Handler& handler) {
    return Abgeschnitten(SicherAuch<plattform::UngueltigeOperation, plattform::UngueltigeDaten,
                                    plattform::EinAusgabeFehler, plattform::KryptoFehler, plattform::ArgumentFehler>(
        handler));
}

// The handlers capture this, so the returned tools must not be used after the object is gone.
std::vector<Werkzeug> FassungsWerkzeuge::Alle() const {
    return {
        Werkzeug{.Name = "fassung_veroeffentlichen",
                 .Beschreibung = "Die Pakete aus Steuerhof/artefakte/einrichtung signieren und hochladen (Fassung aus "
                                 "Steuerhof/Directory.Build.props auf origin/main; nur Pakete, deren .fassung dazu "
                                 "passt). Danach fassung_ausrollen.",
                 .Schema = Schema({}),
                 .Lauf = [this](const JsonWert&, std::stop_token stop) {
                     return Sicher([&] { return VeroeffentlichenAsync(stop); });
                 }},
        Werkzeug{.Name = "fassung_ausrollen",
                 .Beschreibung = "Zielfassung setzen: rechner = Name (Probe, zuerst der eigene), alle, oder "
                                 "fremde-pcs (Melde-Programme der fremden PCs; ohne folgen sie alle). Zurückstellen = "
                                 "ältere Fassung ausrollen.",
                 .Schema = Schema({{"fassung", "Fassung, z. B. 2.3.0.0", true},
                                   {"rechner", "Rechnername oder alle", true}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     // A missing argument becomes an empty string here; AusrollenAsync checks both
                     // values and answers with a refusal text.
                     const auto fassung = Text(a, "fassung").value_or("");
                     const auto rechner = Text(a, "rechner").value_or("");
                     return Sicher([&] { return AusrollenAsync(fassung, rechner, stop); });
                 }},
        Werkzeug{.Name = "fassung_stand",
                 .Beschreibung = "Je Rechner: aktive Fassung, Probe/gesund/zurückgefallen (mit Protokollzeilen), dazu "
                                 "die Ziele.",
                 .Schema = Schema({}),
                 .Lauf = [this](const JsonWert&, std::stop_token stop) {
                     return Sicher([&] { return StandAsync(stop); });
                 }},
        Werkzeug{.Name = "werkzeuge_signieren",
                 .Beschreibung =
                     "Den Werkzeugkatalog steuerhof-werkzeuge.json mit dem Steuerhof-Schlüssel signieren (schreibt "
                     "steuerhof-werkzeuge.json.sig daneben; nach jeder Änderung am Katalog, dann committen). Nur ein "
                     "signierter Katalog darf im Adminmodus etwas systemweit installieren.",
                 .Schema = Schema({{"ordner",
                                    "Arbeitsordner (etwa dein Worktree); leer: der Ordner, in dem du gerade arbeitest",
                                    false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     // Stays optional, since a missing folder is allowed and means the chat's own
                     // root.
                     const auto ordner = Text(a, "ordner");
                     return Sicher([&] { return SignierenAsync(ordner, stop); });
                 }},
    };
}

std::string FassungsWerkzeuge::FassungAus(std::string_view text, std::string_view quelle) {
    // The back reference \1 demands a closing tag of the same name, and the content must be digits
    // alone; an element with attributes or blanks around the number does not match. Being static,
    // the pattern is built once.
    static const plattform::Regex nummer(R"(<(\w+)>(\d+)</\1>)");
    const auto treffer = nummer.AlleTreffer(text);
    std::string fassung;
    for (const auto eigenschaft : Eigenschaften) {
        std::optional<std::string_view> wert;
        // The first match in the text counts; a later element of the same name is ignored.
        for (const auto& t : treffer) {
            if (t.Gruppe(1) == eigenschaft) {
                wert = t.Gruppe(2);
                break;
            }
        }
        // One missing part fails the whole version, so a shortened number such as "2.3.0" cannot
        // come out.
        if (!wert) throw plattform::UngueltigeDaten("Die Fassung steht nicht vollständig in " + std::string(quelle) + ".");
        if (!fassung.empty()) fassung += ".";
        fassung += *wert;
    }
    return fassung;
}

std::string FassungsWerkzeuge::Fassung(const fs::path& pfad) {
    if (!IstDatei(pfad)) throw plattform::EinAusgabeFehler(pfad.string() + " fehlt.");
    return FassungAus(plattform::Datei::LiesText(pfad), pfad.string());
}

// The fetch result is deliberately unused: if the fetch fails, show still reads the origin/main of
// an earlier fetch. No text from show makes the caller fall back to the file in the folder.
std::optional<std::string> FassungsWerkzeuge::MainPropsAsync(const std::string& wurzel, std::stop_token stop) {
    kunde::GitInfo::GitTextAsync(wurzel, std::chrono::seconds(30), {"fetch", "-q", "origin", "main"}, stop);
    return kunde::GitInfo::GitTextAsync(wurzel, std::chrono::seconds(5), {"show", std::string(MainQuelle)}, stop);
}

// A source that is not set and one that finds nothing end in the same exception, so callers can
// use the result without a check.
std::string FassungsWerkzeuge::WurzelOderFehler(std::stop_token stop) const {
    if (wurzelquelle_) {
        if (auto wurzel = wurzelquelle_(stop)) return *wurzel;
    }
    throw plattform::UngueltigeOperation("Kein Repo im Ordner des Chats.");
}

// Exactly one half of the pair is filled: the key path, or the refusal text. Callers rely on this
// when they dereference the text after finding no path.
std::pair<std::optional<fs::path>, std::optional<std::string>> FassungsWerkzeuge::Schluessel(
    const std::string& wurzel, std::stop_token stop) const {
    const auto imRepo = fs::path(wurzel) / "Signatur" / std::string(Schluesseldatei);
    fs::path pfad = imRepo;
    // A path given to the constructor takes precedence, then the key stored on the computer, then
    // the one in the repository. A given path that does not exist is refused without trying the
    // other two.
    if (schluessel_) {
        pfad = *schluessel_;
    } else if (IstDatei(kunde::GeheimnisOrte::SignaturPfad())) {
        pfad = kunde::GeheimnisOrte::SignaturPfad();
    }
    if (!IstDatei(pfad))
        return {std::nullopt, "Kein Signierschlüssel: " + imRepo.string() +
                                  " fehlt (Signatur/steuerhof-signatur.pem im Repo oder auf dem Rechner)."};
    // A key that git tracks travels with every clone and push: never sign with it.
    if (kunde::GitInfo::GitTextAsync(wurzel, std::chrono::seconds(5),
                                     {"ls-files", "--error-unmatch", "--", fs::absolute(pfad).string()}, stop))
        return {std::nullopt, "Der Signierschlüssel " + pfad.string() +
                                  " ist in git eingecheckt und liegt damit in jedem Klon – nicht benutzt. Aus dem "
                                  "Repo nehmen (git rm --cached), ausserhalb ablegen und den Schlüssel erneuern."};
    // With --error-unmatch git ends with an error for a path it does not track, so getting no text
    // from it is the normal way to this line.
    return {pfad, std::nullopt};
}

// Uploads each package whose marker matches the version. Problems with a single package become a
// line in the answer and the loop goes on, while a missing version or key ends the run before the
// first upload.
std::string FassungsWerkzeuge::VeroeffentlichenAsync(std::stop_token stop) const {
    const auto wurzel = WurzelOderFehler(stop);
    // A reader passed to the constructor replaces the git calls entirely.
    const auto mainText = main_ ? main_(wurzel, stop) : MainPropsAsync(wurzel, stop);
    // The local file counts only when no main text came at all. A main text lacking a part throws
    // in FassungAus instead of falling back.
    const auto fassung = mainText ? FassungAus(*mainText, MainQuelle) : Fassung(fs::path(wurzel) / "Steuerhof" /
                                                                                 "Directory.Build.props");
    const auto [schluessel, fehlt] = Schluessel(wurzel, stop);
    if (!schluessel) return *fehlt;
    const auto pem = plattform::Datei::LiesText(*schluessel);
    std::vector<std::string> zeilen{"Fassung " + fassung + " (aus " +
                                    (mainText ? "origin/main" : "dem Ordner des Chats, kein origin/main") + "):"};
    const auto ordner = fs::path(wurzel) / "Steuerhof" / "artefakte" / "einrichtung";
    // A copy, because the reporter packages are appended to it.
    std::vector<std::string> pakete = modell::Fassungen::Rids();
    pakete.insert(pakete.end(), modell::Fassungen::Melder().begin(), modell::Fassungen::Melder().end());
    for (const auto& p : pakete) {
        std::optional<fs::path> paket;
        for (const auto endung : Endungen) {
            const auto pfad = ordner / ("orvane-steuerhof-" + p + std::string(endung));
            if (IstDatei(pfad)) {
                paket = pfad;
                break;
            }
        }
        if (!paket) {
            zeilen.push_back("- " + p +
                             (IstRid(p) ? ": kein Paket"
                                        : ": FEHLT – Melde-Programm nicht gebaut (einrichtung-bauen.sh baut es mit; "
                                          "ohne bietet /melden/einladung nichts an)"));
            continue;
        }
        const auto markerPfad = ordner / ("orvane-steuerhof-" + p + ".fassung");
        std::optional<std::string> marker;
        if (IstDatei(markerPfad)) marker = std::string(Text::Getrimmt(plattform::Datei::LiesText(markerPfad)));
        if (marker != fassung) {
            zeilen.push_back("- " + p + ": übersprungen, Paket ist " + marker.value_or("ohne .fassung") +
                             " – neu bauen");
            continue;
        }
        // Version, package name and this hash go into the signature, and the same three values go
        // with the upload; changing one of them for the upload alone would break the match.
        const auto sha = plattform::DateiHashHex(*paket);
        const auto signatur = modell::Fassungssignatur::Signiere(pem, fassung, p, sha);
        // The return value is an error text, and none means success, hence the value_or below.
        const auto fehler = Kunde().FassungHochladenAsync(fassung, p, *paket, sha, signatur, stop);
        zeilen.push_back("- " + p + ": " + fehler.value_or("hochgeladen"));
    }
    return Verbunden(zeilen);
}

// Bad input and a refusal by the service are answered as text, not thrown. The order matters: both
// arguments are checked before the service is asked to change anything.
std::string FassungsWerkzeuge::AusrollenAsync(const std::string& fassung, const std::string& rechner,
                                              std::stop_token stop) const {
    if (!modell::Fassungsnummer::Gueltig(fassung)) return "Ungültige Fassung " + fassung + ".";
    if (Text::Getrimmt(rechner).empty()) return "rechner angeben (Name oder alle).";
    if (const auto fehler = Kunde().FassungsZielSetzenAsync(rechner, fassung, stop)) return "Nicht gesetzt: " + *fehler;
    return "Ziel " + fassung + " für " + (rechner == "alle" ? std::string("alle Rechner") : rechner) +
           " gesetzt. Der Wächter holt es binnen einer Minute; Stand mit fassung_stand.";
}

// Puts the targets first, then the service's own lines, then one line per report, with log lines
// below those that fell back.
std::string FassungsWerkzeuge::StandAsync(std::stop_token stop) const {
    const auto stand = Kunde().FassungsStandAsync(stop);
    if (!stand) throw plattform::HttpFehler("Der Fassungsstand kam nicht an.");
    std::string alle = "–";
    std::string einzeln;
    if (stand->Ziele) {
        bool gefunden = false;
        for (const auto& ziel : *stand->Ziele) {
            if (ziel.Rechner.empty()) {
                if (!gefunden) alle = ziel.Fassung;
                gefunden = true;
            } else {
                einzeln += ", " + ziel.Rechner + ": " + ziel.Fassung;
            }
        }
    }
    std::vector<std::string> zeilen{"Ziel alle: " + alle + einzeln};
    if (stand->Dienst) zeilen.push_back("Dienst: " + *stand->Dienst);
    if (const auto hinweis = modell::FassungsStand::DienstHinweis(*stand)) zeilen.push_back("ACHTUNG: " + *hinweis);
    if (!stand->Berichte || stand->Berichte->empty()) zeilen.push_back("Noch kein Wächter hat sich gemeldet.");
    // Taken once, so the ages in all lines refer to the same moment.
    const auto jetzt = Jetzt();
    if (stand->Berichte) {
        for (const auto& b : *stand->Berichte) {
            // 600,000,000 ticks make one minute and the division rounds down: a report 90 seconds
            // old shows 1. A report time ahead of this clock would go negative and is shown as 0.
            const auto minuten = std::max<std::int64_t>(0, (jetzt - b.Zeit).AlleTicks() / 600'000'000);
            const auto zustand = Zustand(b);
            auto zeile = b.Rechner + " " + b.Rid + ": aktiv " + b.Aktiv.value_or("–") + ", " + zustand + " (vor " +
                         std::to_string(minuten) + " min)";
            if (const auto schlaf = modell::FassungsStand::SchlafText(*stand, b.Rechner, jetzt)) zeile += ", " + *schlaf;
            if (b.Meldung) zeile += " – " + *b.Meldung;
            zeilen.push_back(std::move(zeile));
            if (zustand != "zurückgefallen" || !b.Protokoll || b.Protokoll->empty()) continue;
            // Brings the line ends to a single form before splitting: "a\r\nb\rc" becomes
            // "a\nb\nc".
            std::string protokoll;
            for (std::size_t i = 0; i < b.Protokoll->size(); ++i) {
                const char c = (*b.Protokoll)[i];
                if (c == '\r') {
                    protokoll += '\n';
                    // Skips the second half of a "\r\n" pair, which would otherwise add an empty
                    // line and use up one of the five shown.
                    if (i + 1 < b.Protokoll->size() && (*b.Protokoll)[i + 1] == '\n') ++i;
                } else {
                    protokoll += c;
                }
            }
            // Outer line breaks go first so that they do not count as lines; a log made of nothing
            // else is left out.
            const auto anfang = protokoll.find_first_not_of('\n');
            if (anfang == std::string::npos) continue;
            protokoll = protokoll.substr(anfang, protokoll.find_last_not_of('\n') - anfang + 1);
            std::vector<std::string> teile;
            for (auto t : Text::Teile(protokoll, '\n')) teile.emplace_back(t);
            // Shows the last five lines: with 8 parts it starts at index 3. The size is tested
            // first because the unsigned subtraction would wrap around for fewer than five.
            for (std::size_t i = teile.size() > 5 ? teile.size() - 5 : 0; i < teile.size(); ++i)
                zeilen.push_back("  " + teile[i]);
        }
    }
    return Verbunden(zeilen);
}

// Checks the catalog before looking for the key, and writes the signature file last, so a refusal
// leaves an existing signature untouched.
std::string FassungsWerkzeuge::SignierenAsync(const std::optional<std::string>& ordner, std::stop_token stop) const {
    std::string wurzel;
    std::error_code fehler;
    // A blank folder or one that does not exist falls back to the chat's root without an error;
    // the refusal for a missing catalog names the folder actually used.
    if (ordner && !Text::Getrimmt(*ordner).empty() && fs::is_directory(*ordner, fehler))
        wurzel = fs::absolute(*ordner).lexically_normal().string();
    else
        wurzel = WurzelOderFehler(stop);
    const auto katalogPfad = fs::path(wurzel) / std::string(Katalogdatei);
    if (!IstDatei(katalogPfad)) return "Kein " + std::string(Katalogdatei) + " in " + wurzel + ".";
    const auto katalog = plattform::Datei::LiesText(katalogPfad);
    // Called just for its exceptions; the parsed result is dropped.
    try {
        modell::Werkzeugpflege::Lies(katalog);
    } catch (const plattform::Fehler& f) {
        return std::string("Der Katalog ist ungültig, nicht signiert: ") + f.what();
    }
    const auto [schluessel, fehlt] = Schluessel(wurzel, stop);
    if (!schluessel) return *fehlt;
    // The text signed is the very string that was checked above, not a second read, so a change to
    // the file in between cannot slip in unchecked.
    const auto signatur = modell::Katalogsignatur::Signiere(plattform::Datei::LiesText(*schluessel), katalog);
    plattform::Datei::Ersetze(fs::path(wurzel) / std::string(Signaturdatei), signatur + "\n");
    return "Signiert: " + std::string(Signaturdatei) + " (Prüfsumme " +
           modell::Katalogsignatur::Pruefsumme(katalog).substr(0, 12) + "…). Katalog und Signatur zusammen committen.";
}

}  // namespace orvane::mcp
