/*
 * Keeps files under a key in a folder tree on this computer and in step with a register that is
 * reached through the client `kunde`. Alle binds four tools to the four methods that do the work,
 * each run through Sicher. Paths in the store are built by kunde::Ablageort from the store root,
 * the project and the key, while the register knows which computer holds which file. Files are
 * copied before they are registered, whereas a removal goes to the register first. A file that
 * this computer lacks is requested from another one, and HolenAsync then polls the state of that
 * request.
 */
#include "mcp/werkzeuge/AblageWerkzeuge.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <system_error>
#include <thread>

#include "kunde/Ablageort.h"
#include "kunde/HelferEinstellungen.h"
#include "kunde/SteuerhofFehltException.h"
#include "modell/austausch/Ablageregeln.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using modell::Ablageeintrag;
using modell::Ablageregeln;
using modell::WeitergabeZustand;
using plattform::JsonWert;
using TextNs = plattform::Text;
namespace fs = std::filesystem;

namespace {

// The answer when AblageAsync yields no list at all. An empty list is something else: the register
// was read and holds nothing that fits.
constexpr std::string_view Unerreichbar =
    "Steuerhof nicht erreichbar – arbeite wie bisher (Roadmap-Datei, keine Abstimmung).";
// The longest pause between two state queries in HolenAsync; a shorter `warten_` shortens it.
constexpr std::chrono::seconds Abfrage{2};

bool Blank(const std::optional<std::string>& text) { return TextNs::IstNullOderLeer(text); }

// The copy is made within the same expression, because the trimmed view points into the temporary
// that value_or creates. An absent text becomes "".
std::string Getrimmt(const std::optional<std::string>& text) { return std::string(TextNs::Getrimmt(text.value_or(""))); }

// Makes "not given" a single state, so that callers test only the optional: an empty filter
// filters nothing, and an empty detail is reported as absent.
std::optional<std::string> OderNichts(const std::optional<std::string>& text) {
    if (Blank(text)) return std::nullopt;
    return Getrimmt(text);
}

// Whole number with surrounding white space and a sign.
std::optional<std::int64_t> Ganzzahl(std::string_view text) {
    auto t = TextNs::Getrimmt(text);
    if (t.starts_with('+')) {
        t.remove_prefix(1);
        // Once the plus is gone, "+-5" would go on as "-5"; a second sign is therefore refused
        // here.
        if (t.starts_with('-')) return std::nullopt;
    }
    return TextNs::LiesGanzzahl(t);
}

// The ten characters of a date such as 0987-06-05 and the final zero fit into the buffer; snprintf
// would cut a longer text instead of writing past the end.
std::string Tag(const plattform::DatumZeit& zeit) {
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "%04d-%02d-%02d", zeit.Jahr(), zeit.Monat(), zeit.Tag());
    return puffer;
}

// The separator is set only once `aus` holds something, so empty parts at the front leave none
// behind: {"", "a", "b"} with ", " gives "a, b".
std::string Verbunden(const std::vector<std::string>& teile, std::string_view trenner) {
    std::string aus;
    for (const auto& teil : teile) {
        if (!aus.empty()) aus += trenner;
        aus += teil;
    }
    return aus;
}

// Sleeps in slices of at most 20 ms, so a stop request is noticed soon and not only after the full
// time; 50 ms become about 20, 20 and 10. The steady clock keeps a change of the system time from
// stretching or cutting the wait.
void Warte(std::chrono::milliseconds dauer, const std::stop_token& stop) {
    const auto ende = std::chrono::steady_clock::now() + dauer;
    while (std::chrono::steady_clock::now() < ende) {
        if (stop.stop_requested()) throw plattform::AbbruchFehler("Abgebrochen.");
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            std::chrono::milliseconds(20), ende - std::chrono::steady_clock::now()));
    }
}

// One file to be stored: where it lies now, and the name it gets under the key, which may contain
// subfolders separated by "/".
struct Sammlung {
    fs::path Quelle;
    std::string Name;
};

}  // namespace

// `wurzel` may be absent. Then ablegen and holen fail in Wurzel(), ablage_stand works unchanged,
// and ablage_entfernen leaves out the local files. The settings folder is looked up only when none
// is passed in.
AblageWerkzeuge::AblageWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, ChatOrt ort,
                                 std::optional<fs::path> wurzel, Wurzelquelle arbeitswurzel,
                                 std::chrono::milliseconds warten, std::optional<fs::path> einstellungsordner)
    : Werkzeugklasse(std::move(kunde), std::move(ort), std::move(arbeitswurzel)),
      wurzel_(std::move(wurzel)),
      warten_(warten),
      geheim_(einstellungsordner ? std::move(*einstellungsordner) : kunde::HelferEinstellungen::Ordner()) {}

// All four tools run through here. The listed types are the failures handled alike for them; a new
// type raised by one of the methods below has to be added to get the same treatment.
std::string AblageWerkzeuge::Sicher(const Handler& handler) {
    return Abgeschnitten(SicherAuch<plattform::UngueltigeOperation, plattform::EinAusgabeFehler,
                                    plattform::ArgumentFehler, plattform::ZugriffVerweigert, plattform::JsonFehler>(
        handler));
}

// Every `Lauf` captures `this`, so this object must outlive the returned records and all copies of
// them.
std::vector<Werkzeug> AblageWerkzeuge::Alle() const {
    return {
        Werkzeug{.Name = "ablegen",
                 .Beschreibung =
                     "Dateien (Bau-Ergebnisse, Testdaten, Modelle – keine Geheimnisse) unter einem Schlüssel in die "
                     "Ablage dieses Rechners kopieren und im Steuerhof verzeichnen (SHA-256). Bleiben, auch wenn der "
                     "Worktree weg ist; jeder Steuerhof-Rechner kann sie mit holen bekommen. Derselbe Schlüssel auf "
                     "diesem Rechner wird ersetzt.",
                 .Schema = Schema({{"pfad",
                                    "Datei oder Ordner (ganzer Inhalt); mehrere mit ; trennen. Relativ zum Repo des "
                                    "Chats",
                                    true},
                                   {"name", "Schlüssel, z. B. mac-dmg-2.4.24 (Buchstaben, Ziffern, . _ -)", true},
                                   {"fassung", "Fassung, z. B. 2.4.24.0", false},
                                   {"produkt", "Produkt, z. B. Tesmaro", false},
                                   {"tage", "So lange aufbewahren (Vorgabe 30)", false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     // The arguments are read into locals first; the handler may refer to them
                     // because `Lauf` returns only after Sicher has.
                     const auto pfad = Text(a, "pfad");
                     const auto name = Text(a, "name");
                     const auto fassung = Text(a, "fassung");
                     const auto produkt = Text(a, "produkt");
                     const auto tage = Text(a, "tage");
                     return Sicher([&] { return AblegenAsync(pfad, name, fassung, produkt, tage, stop); });
                 }},
        Werkzeug{.Name = "holen",
                 .Beschreibung =
                     "Dateien eines Schlüssels aus der Ablage hierher holen: liegen sie auf diesem Rechner, sofort; "
                     "sonst gibt der Helfer des Rechners mit der Datei sie über den Steuerhof weiter (ohne Tokens, "
                     "SHA-256 am Ziel geprüft). Wartet bis 60 s, danach weiter mit ablage_stand.",
                 .Schema = Schema({{"name", "Schlüssel", true},
                                   {"ziel",
                                    "Zielordner hier (Dateien kommen mit ihren Namen darunter). Relativ zum Repo des "
                                    "Chats",
                                    true},
                                   {"rechner", "Nur von diesem Rechner (sonst der mit der jüngsten Kopie)", false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     const auto name = Text(a, "name");
                     const auto ziel = Text(a, "ziel");
                     const auto rechner = Text(a, "rechner");
                     return Sicher([&] { return HolenAsync(name, ziel, rechner, stop); });
                 }},
        Werkzeug{.Name = "ablage_stand",
                 .Beschreibung = "Ohne name: alle Schlüssel der Ablage (Rechner, Grösse, Fassung, Frist), Platz je "
                                 "Rechner und laufende Weitergaben. Mit name: dessen Dateien je Rechner. suche: Teil "
                                 "des Schlüssels, Produkts oder der Fassung.",
                 .Schema = Schema({{"name", "Schlüssel", false}, {"suche", "Suchtext", false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     const auto name = Text(a, "name");
                     const auto suche = Text(a, "suche");
                     return Sicher([&] { return StandAsync(name, suche, stop); });
                 }},
        Werkzeug{.Name = "ablage_entfernen",
                 .Beschreibung = "Einen Schlüssel aus der Ablage entfernen (auf allen Rechnern oder nur auf einem); "
                                 "die Helfer löschen die Dateien.",
                 .Schema = Schema({{"name", "Schlüssel", true}, {"rechner", "Nur auf diesem Rechner", false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     const auto name = Text(a, "name");
                     const auto rechner = Text(a, "rechner");
                     return Sicher([&] { return EntfernenAsync(name, rechner, stop); });
                 }},
    };
}

// For callers that cannot work without a store. EntfernenAsync tests `wurzel_` itself, because it
// has something to do even without one.
const fs::path& AblageWerkzeuge::Wurzel() const {
    if (!wurzel_) throw kunde::SteuerhofFehltException();
    return *wurzel_;
}

std::string AblageWerkzeuge::ProjektAsync(std::stop_token stop) const {
    return ProjektDesOrtsAsync(stop);
}

// The folder that relative paths of a call are joined to, not to be confused with Wurzel(), the
// root of the store.
std::string AblageWerkzeuge::Basis(std::stop_token stop) const { return WurzelAsync(stop); }

// Normalises by text alone and does not resolve links: "/repo" and "../x/./a" give "/x/a". If the
// absolute path cannot be formed, the joined one is used, so the function does not fail on a path
// that does not exist.
fs::path AblageWerkzeuge::Absolut(const std::string& basis, std::string_view pfad) {
    fs::path p{std::string(pfad)};
    if (!p.is_absolute()) p = fs::path(basis) / p;
    std::error_code fehler;
    auto voll = fs::absolute(p, fehler);
    return (fehler ? p : voll).lexically_normal();
}

// Gives for example "Nr. 7 a.zip A→B: " and the name of the state, followed by the reason if there
// is one.
std::string AblageWerkzeuge::Zeile(const modell::Weitergabe& w) {
    auto zeile = "Nr. " + std::to_string(w.Nr) + " " + w.Datei + " " + w.Von + "→" + w.An + ": " + WertName(w.Zustand);
    if (w.Grund) zeile += " – " + *w.Grund;
    return zeile;
}

// ---- ablegen ----

std::string AblageWerkzeuge::AblegenAsync(const Text_t& pfad, const Text_t& name, const Text_t& fassung,
                                          const Text_t& produkt, const Text_t& tage, std::stop_token stop) const {
    // The protocol core turns away only absent and null arguments, so an empty text gets as far as
    // this.
    if (Blank(pfad) || Blank(name)) return "pfad und name angeben.";
    const auto schluessel = Getrimmt(name);
    if (!Ablageregeln::GueltigerSchluessel(schluessel)) return std::string(Ablageregeln::SchluesselMeldung);
    std::optional<std::int32_t> frist;
    if (!Blank(tage)) {
        const auto zahl = Ganzzahl(*tage);
        // The range is checked on the 64-bit value, before the narrowing: "0" is refused, and so
        // is "3000000000", which would not fit into 32 bits.
        if (!zahl || *zahl < 1 || *zahl > std::numeric_limits<std::int32_t>::max()) return "tage: ganze Zahl ab 1.";
        frist = static_cast<std::int32_t>(*zahl);
    }
    auto& kunde = Kunde();
    // Fetched before any file is looked at, so a missing store root ends the call at once.
    const auto& wurzel = Wurzel();
    const auto basis = Basis(stop);
    // With several paths, files from a folder keep the folder's name in front: "dist;doku" gives
    // "dist/a.txt" and "doku/a.txt", which would clash without it. "dist" alone gives plain
    // "a.txt". The character decides, not the number of parts.
    const bool mehrere = pfad->find(';') != std::string::npos;

    std::vector<Sammlung> sammlung;
    for (auto teil : TextNs::Teile(*pfad, ';')) {
        teil = TextNs::Getrimmt(teil);
        if (teil.empty()) continue;
        const auto voll = Absolut(basis, teil);
        // Asked before the path is examined, so a refused path gets the same answer whether it
        // exists or not. The text returned becomes the answer, and nothing has been copied yet.
        if (auto nein = geheim_.Abweisung(voll, teil)) return *nein;
        std::error_code fehler;
        if (fs::is_regular_file(voll, fehler)) {
            sammlung.push_back({voll, voll.filename().string()});
        } else if (fs::is_directory(voll, fehler)) {
            std::vector<fs::path> dateien;
            // increment with an error code takes the place of ++, which would throw a
            // filesystem_error. An error ends the walk and is raised below as EinAusgabeFehler, a
            // type Sicher lists. Links to folders are not followed, links to files are taken in.
            for (fs::recursive_directory_iterator it(voll, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
                std::error_code f;
                // Uses its own error code: an entry whose type cannot be read is skipped and does
                // not end the walk.
                if (it->is_regular_file(f)) dateien.push_back(it->path());
            }
            if (fehler) throw plattform::EinAusgabeFehler(voll.string() + ": " + fehler.message());
            // The file system promises no order. Sorting makes the copying, and the first name
            // that is refused, the same on each run.
            std::sort(dateien.begin(), dateien.end(),
                      [](const fs::path& a, const fs::path& b) { return a.string() < b.string(); });
            const auto ordnername = voll.filename().string();
            for (const auto& datei : dateien) {
                // generic_string writes "/" on all platforms, so the register holds the same name
                // whichever computer stored the file.
                auto relativ = datei.lexically_relative(voll).generic_string();
                // A link below the folder may lead to one of them.
                if (auto nein = geheim_.Abweisung(datei, std::string(teil) + "/" + relativ)) return *nein;
                sammlung.push_back({datei, mehrere ? ordnername + "/" + relativ : relativ});
                // The list spans all parts gathered so far, so several folders share one limit.
                if (sammlung.size() > HoechstensDateien) return "Mehr als 500 Dateien – enger wählen.";
            }
        } else {
            return std::string(teil) + " gibt es nicht.";
        }
    }
    if (sammlung.empty()) return "Keine Dateien gefunden.";
    // Single files lose their folder: "a/x.txt;b/x.txt" gives "x.txt" twice, and the second copy
    // would overwrite the first. This check and the next come before the first deletion or copy,
    // so a refusal leaves the old content of the key untouched.
    std::set<std::string> namen;
    for (const auto& s : sammlung)
        if (!namen.insert(s.Name).second) return "Zwei Dateien hätten denselben Namen in der Ablage.";
    for (const auto& s : sammlung)
        if (!Ablageregeln::GueltigeDatei(s.Name)) return "Ungültiger Dateiname " + s.Name + ".";

    const auto projekt = ProjektAsync(stop);
    const auto ordner = kunde::Ablageort::Ordner(wurzel, projekt, schluessel);
    const auto& hier = Ort().Rechner;

    // The key is replaced on this computer: files it no longer holds go, here and in the register.
    if (const auto alte = kunde.AblageAsync(projekt, schluessel, hier, stop)) {
        for (const auto& eintrag : *alte) {
            if (namen.contains(eintrag.Datei)) continue;
            // The name comes from the register. One that breaks the rule is never turned into a
            // path to delete; its entry is struck all the same.
            if (Ablageregeln::GueltigeDatei(eintrag.Datei)) {
                std::error_code fehler;
                // The error is ignored on purpose of the flow: a file that is already gone must
                // not keep its entry from being removed.
                fs::remove(kunde::Ablageort::Datei(wurzel, projekt, schluessel, eintrag.Datei), fehler);
            }
            kunde.AblageEntfernenAsync(projekt, schluessel, hier, eintrag.Datei, true, stop);
        }
    }

    std::int64_t summe = 0;
    for (const auto& s : sammlung) {
        const auto ziel = kunde::Ablageort::Datei(wurzel, projekt, schluessel, s.Name);
        // Copy, measure, register, file by file: an entry is made only for a file that is in
        // place. If a later file fails, the earlier ones stay stored and registered.
        const auto sha = kunde::Ablageort::KopierenAsync(s.Quelle, ziel, stop);
        std::error_code fehler;
        // Measured on the copy and not on the source, which may have changed since.
        const auto groesse = static_cast<std::int64_t>(fs::file_size(ziel, fehler));
        if (fehler) throw plattform::EinAusgabeFehler(ziel.string() + ": " + fehler.message());
        summe += groesse;
        const modell::Ablagemeldung meldung{.Schluessel = schluessel,
                                            .Datei = s.Name,
                                            .Rechner = hier,
                                            .Groesse = groesse,
                                            .Sha256 = sha,
                                            .Tage = frist,
                                            .Fassung = OderNichts(fassung),
                                            .Produkt = OderNichts(produkt)};
        // A text coming back means that the entry was not accepted. The file stays where it is,
        // and the answer names the folder so that it can be found.
        if (auto text = kunde.AblageMeldenAsync(projekt, meldung, stop))
            return s.Name + " liegt in " + ordner.string() + ", ist aber nicht verzeichnet: " + *text;
    }
    return "Abgelegt: " + schluessel + " – " + std::to_string(sammlung.size()) + " Datei(en), " +
           Ablageregeln::Groesse(summe) + ", auf " + hier + " (" + ordner.string() + "), " +
           std::to_string(frist.value_or(VorgabeTage)) + " Tage. Holen mit holen name=" + schluessel + ".";
}

// ---- holen ----

std::string AblageWerkzeuge::HolenAsync(const Text_t& name, const Text_t& ziel, const Text_t& rechner,
                                        std::stop_token stop) const {
    if (Blank(name) || Blank(ziel)) return "name und ziel angeben.";
    const auto schluessel = Getrimmt(name);
    if (!Ablageregeln::GueltigerSchluessel(schluessel)) return "Ungültiger Schlüssel.";
    auto& kunde = Kunde();
    const auto& wurzel = Wurzel();
    const auto projekt = ProjektAsync(stop);
    const auto zielordner = Absolut(Basis(stop), *ziel);
    const auto& hier = Ort().Rechner;

    // No computer is passed, so the list covers all of them; a wish for one is applied below,
    // together with the expiry.
    const auto alle = kunde.AblageAsync(projekt, schluessel, std::nullopt, stop);
    if (!alle) return std::string(Unerreichbar);
    const auto nur = OderNichts(rechner);
    std::vector<Ablageeintrag> eintraege;
    for (const auto& e : *alle)
        if (!e.Abgelaufen && (!nur || e.Rechner == *nur)) eintraege.push_back(e);
    if (eintraege.empty()) {
        if (nur) return schluessel + " liegt in keiner Ablage auf " + *rechner + ". Übersicht: ablage_stand.";
        return schluessel + " liegt in keiner Ablage. Übersicht: ablage_stand.";
    }

    std::vector<std::string> reihe;
    // The groups point into `eintraege`, which must not change from here on. The map sorts by
    // name, so `reihe` keeps the order of the register: entries a on M, b on M and a on W give the
    // order a, b, with two sources for a.
    std::map<std::string, std::vector<const Ablageeintrag*>> gruppen;
    for (const auto& e : eintraege) {
        auto& gruppe = gruppen[e.Datei];
        if (gruppe.empty()) reihe.push_back(e.Datei);
        gruppe.push_back(&e);
    }

    std::size_t lokal = 0;
    std::vector<modell::Weitergabe> angefordert;
    for (const auto& datei : reihe) {
        const auto& gruppe = gruppen[datei];
        // The name comes from the register: it must not lead out of the target folder.
        const auto zieldatei = Ablageregeln::Pfad(zielordner, datei);
        const auto eigene = std::find_if(gruppe.begin(), gruppe.end(), [&](auto* e) { return e->Rechner == hier; });
        // A copy on this computer is preferred, even if another one holds a newer entry. If it is
        // registered but the file is gone, control falls through to the other computers.
        if (eigene != gruppe.end()) {
            const auto quelle = kunde::Ablageort::Datei(wurzel, projekt, schluessel, datei);
            std::error_code fehler;
            if (fs::is_regular_file(quelle, fehler)) {
                const auto sha = kunde::Ablageort::KopierenAsync(quelle, zieldatei, (*eigene)->Sha256, stop);
                // Hex digits may differ in case between the two sides. A mismatch ends the call;
                // files handled before it stay copied or requested.
                if (!TextNs::GleichOhneFall(sha, (*eigene)->Sha256))
                    return datei + ": Prüfsumme der eigenen Kopie stimmt nicht.";
                ++lokal;
                continue;
            }
        }
        const Ablageeintrag* von = nullptr;
        // Picks the newest entry of another computer; with equal times the first stays. Nothing is
        // found only when this computer alone is registered, and then its file has just turned out
        // to be missing.
        for (const auto* e : gruppe)
            if (e->Rechner != hier && (!von || e->Zeit > von->Zeit)) von = e;
        if (!von) return datei + " liegt nur verzeichnet auf " + hier + ", die Datei fehlt hier.";
        auto antwort = kunde.WeitergabeAnfordernAsync(projekt, schluessel, datei, von->Rechner, hier, stop);
        if (!antwort.Weitergabe) return datei + ": nicht angefordert – " + antwort.Fehler.value_or("");
        // The target path is stored under the number of the request, so it is still known when the
        // wait below has ended before the transfer has.
        const auto auftrag = kunde::Ablageort::Holauftrag(wurzel, antwort.Weitergabe->Nr);
        // Part of the store: the owner's alone, like the files it names.
        plattform::Datei::SchreibeGeschuetzt(auftrag, zieldatei.string());
        // Moves the request out of `antwort`, so its number has to be read before this.
        angefordert.push_back(std::move(*antwort.Weitergabe));
    }
    if (angefordert.empty()) {
        return "Geholt: " + schluessel + " – " + std::to_string(lokal) + " Datei(en) aus der Ablage dieses Rechners nach " +
               zielordner.string() + " (Prüfsumme stimmt).";
    }

    // Points into `angefordert`, which is complete by now and must not grow any more.
    std::vector<const modell::Weitergabe*> offen;
    for (const auto& w : angefordert) offen.push_back(&w);
    std::vector<std::string> fehler;
    const auto frist = std::chrono::steady_clock::now() + warten_;
    // Each round waits first and asks afterwards. With 60 s there is a query about every 2 s, with
    // 500 ms the pause is 500 ms, and with 0 the loop is not entered and every request is reported
    // as under way.
    while (!offen.empty() && std::chrono::steady_clock::now() < frist) {
        Warte(std::min<std::chrono::milliseconds>(warten_, Abfrage), stop);
        const auto stand = kunde.WeitergabenAsync(std::nullopt, hier, stop);
        std::vector<const modell::Weitergabe*> weiter;
        for (const auto* w : offen) {
            const auto it = std::find_if(stand.begin(), stand.end(), [&](const auto& s) { return s.Nr == w->Nr; });
            // A request missing from the list stays open, like one in any state other than the two
            // final ones; only the deadline ends the wait for it.
            if (it == stand.end() || (it->Zustand != WeitergabeZustand::Fehler &&
                                      it->Zustand != WeitergabeZustand::Abgeholt)) {
                weiter.push_back(w);
                continue;
            }
            // A request that was collected but carries a reason counts as a fault too, so the
            // success text appears only when no reason was given.
            if (it->Zustand == WeitergabeZustand::Fehler || it->Grund)
                fehler.push_back(w->Datei + ": " + it->Grund.value_or(""));
        }
        offen = std::move(weiter);
    }

    // Each source once, in the order of the requests.
    std::vector<std::string> quellen;
    for (const auto& w : angefordert)
        if (std::find(quellen.begin(), quellen.end(), w.Von) == quellen.end()) quellen.push_back(w.Von);
    const auto von = Verbunden(quellen, ", ");
    if (offen.empty() && fehler.empty()) {
        return "Geholt: " + schluessel + " – " + std::to_string(angefordert.size() + lokal) + " Datei(en) nach " +
               zielordner.string() + " (von " + von + ", Prüfsumme stimmt).";
    }
    // The comparison keeps the unsigned subtraction from wrapping. With 5 requested, 2 open and 1
    // failed, 2 are done; with 3 local files the line says 5 there, 2 under way, 1 with a fault.
    const auto erledigt = angefordert.size() >= offen.size() + fehler.size()
                              ? angefordert.size() - offen.size() - fehler.size()
                              : 0;
    std::vector<std::string> zeilen{schluessel + " nach " + zielordner.string() + ": " +
                                    std::to_string(lokal + erledigt) + " da, " + std::to_string(offen.size()) +
                                    " unterwegs von " + von + ", " + std::to_string(fehler.size()) + " mit Fehler."};
    if (!offen.empty()) {
        std::vector<std::string> nummern;
        for (const auto* w : offen) nummern.push_back(std::to_string(w->Nr));
        zeilen.push_back("Der Helfer holt den Rest ohne Tokens ab (Nr. " + Verbunden(nummern, ", ") +
                         "); Stand mit ablage_stand name=" + schluessel +
                         ". Läuft der Helfer auf dem anderen Rechner nicht, bleibt die Anforderung 24 Stunden liegen.");
    }
    // Only the first faults are written out; the first line has given their full number.
    for (std::size_t i = 0; i < fehler.size() && i < Fehlerzeilen; ++i) zeilen.push_back(fehler[i]);
    return Verbunden(zeilen, "\n");
}

// ---- ablage_stand ----

std::string AblageWerkzeuge::StandAsync(const Text_t& name, const Text_t& suche, std::stop_token stop) const {
    // Needs no store root, as everything shown comes from the register. A given `name` leads to
    // the list of its files and leaves `suche` unused; otherwise there is one line per key.
    auto& kunde = Kunde();
    const auto projekt = ProjektAsync(stop);
    const auto schluessel = OderNichts(name);
    const auto alle = kunde.AblageAsync(projekt, schluessel, std::nullopt, stop);
    if (!alle) return std::string(Unerreichbar);

    if (schluessel) {
        if (alle->empty()) return *name + " gibt es nicht in der Ablage.";
        std::vector<std::string> zeilen;
        for (const auto& e : *alle) {
            auto zeile = e.Datei + " auf " + e.Rechner + ": " + Ablageregeln::Groesse(e.Groesse) + ", SHA-256 " +
                         std::string(TextNs::Anfang(e.Sha256, 12)) + "…";
            // Expiry takes the place of the date, so a line never shows both.
            if (e.Abgelaufen) zeile += ", abgelaufen";
            else if (e.Bis) zeile += ", bis " + Tag(*e.Bis);
            zeilen.push_back(std::move(zeile));
        }
        std::vector<const modell::Weitergabe*> passend;
        // Held in a local because `passend` points into it.
        const auto weitergaben = kunde.WeitergabenAsync(std::nullopt, std::nullopt, stop);
        for (const auto& w : weitergaben)
            if (w.Projekt == projekt && w.Schluessel == *schluessel) passend.push_back(&w);
        // Keeps the last entries of the list: with 8 matches and a limit of 5 the loop would start
        // at index 3. The test avoids an unsigned wrap when there are fewer.
        const auto ab = passend.size() > Weitergaben ? passend.size() - Weitergaben : 0;
        for (std::size_t i = ab; i < passend.size(); ++i) zeilen.push_back(Zeile(*passend[i]));
        return Verbunden(zeilen, "\n");
    }

    const auto text = Getrimmt(suche);
    std::vector<const Ablageeintrag*> passend;
    for (const auto& e : *alle) {
        // An empty search text lets every entry through. The pointers lead into `*alle`, which
        // lives until the end of the method.
        if (text.empty() || TextNs::EnthaeltOhneFall(e.Schluessel, text) ||
            (e.Produkt && TextNs::EnthaeltOhneFall(*e.Produkt, text)) ||
            (e.Fassung && TextNs::EnthaeltOhneFall(*e.Fassung, text)))
            passend.push_back(&e);
    }
    if (passend.empty()) {
        if (Blank(suche)) return "Die Ablage ist leer. Dateien ablegen mit ablegen.";
        return "Nichts zu „" + *suche + "“.";
    }

    // The entries of one key and the time of the newest, by which the keys are sorted.
    struct Gruppe {
        std::vector<const Ablageeintrag*> Eintraege;
        plattform::DatumZeit Zuletzt;
    };
    std::vector<std::string> reihe;
    std::map<std::string, Gruppe> gruppen;
    for (const auto* e : passend) {
        auto& g = gruppen[e->Schluessel];
        if (g.Eintraege.empty()) {
            reihe.push_back(e->Schluessel);
            // The first entry sets the time, so the maximum below never compares with a default
            // value.
            g.Zuletzt = e->Zeit;
        }
        g.Eintraege.push_back(e);
        g.Zuletzt = std::max(g.Zuletzt, e->Zeit);
    }
    // Newest key first; keys with the same time keep the order of the register. All keys are in
    // the map, so the lookup adds none.
    std::stable_sort(reihe.begin(), reihe.end(),
                     [&](const auto& a, const auto& b) { return gruppen[a].Zuletzt > gruppen[b].Zuletzt; });
    std::vector<std::string> zeilen;
    for (const auto& s : reihe) {
        const auto& g = gruppen[s];
        std::vector<std::string> dateien;
        std::vector<std::string> rechner;
        std::int64_t groesse = 0;
        bool alleAbgelaufen = true;
        std::optional<plattform::DatumZeit> bis;
        for (const auto* e : g.Eintraege) {
            if (std::find(dateien.begin(), dateien.end(), e->Datei) == dateien.end()) {
                dateien.push_back(e->Datei);
                // Counts a file name once, however many computers hold it: 10 MB on two computers
                // adds 10 MB here, but 10 MB for each of them in the line on space below.
                groesse += e->Groesse;
            }
            if (std::find(rechner.begin(), rechner.end(), e->Rechner) == rechner.end()) rechner.push_back(e->Rechner);
            // A key counts as expired only when all its entries are; until then the latest date
            // among them is shown.
            alleAbgelaufen = alleAbgelaufen && e->Abgelaufen;
            if (e->Bis && (!bis || *e->Bis > *bis)) bis = e->Bis;
        }
        // Product and version are taken from the first entry alone, even if later ones differ.
        const auto* erster = g.Eintraege.front();
        auto zeile = s + ": " + std::to_string(dateien.size()) + " Datei(en), " + Ablageregeln::Groesse(groesse) +
                     " auf " + Verbunden(rechner, ", ");
        if (erster->Produkt) zeile += ", " + *erster->Produkt;
        if (erster->Fassung) zeile += " " + *erster->Fassung;
        if (alleAbgelaufen) zeile += ", abgelaufen";
        else if (bis) zeile += ", bis " + Tag(*bis);
        zeilen.push_back(std::move(zeile));
    }

    std::vector<std::string> plaetze;
    // A vector keeps the computers in order of appearance. The sums run over `passend`, so with a
    // search text they cover only the hits.
    std::vector<std::pair<std::string, std::int64_t>> je;
    for (const auto* e : passend) {
        auto it = std::find_if(je.begin(), je.end(), [&](const auto& p) { return p.first == e->Rechner; });
        if (it == je.end()) je.emplace_back(e->Rechner, e->Groesse);
        else it->second += e->Groesse;
    }
    for (const auto& [r, g] : je) plaetze.push_back(r + " " + Ablageregeln::Groesse(g));
    auto platz = "Platz: " + Verbunden(plaetze, ", ");
    std::size_t unterwegs = 0;
    // Counts the open transfers of the whole project; the search text does not narrow them.
    for (const auto& w : kunde.WeitergabenAsync(std::nullopt, std::nullopt, stop))
        if (w.Projekt == projekt && (w.Zustand == WeitergabeZustand::Angefordert || w.Zustand == WeitergabeZustand::Bereit))
            ++unterwegs;
    if (unterwegs > 0) platz += "; " + std::to_string(unterwegs) + " Weitergabe(n) unterwegs";

    std::vector<std::string> antwort{platz};
    for (std::size_t i = 0; i < zeilen.size() && i < Standzeilen; ++i) antwort.push_back(zeilen[i]);
    // The line on space is not part of the limit. The rest is given as a number with a hint to
    // narrow the search.
    if (zeilen.size() > Standzeilen)
        antwort.push_back("… und " + std::to_string(zeilen.size() - Standzeilen) + " weitere (suche=…)");
    return Verbunden(antwort, "\n");
}

// ---- ablage_entfernen ----

std::string AblageWerkzeuge::EntfernenAsync(const Text_t& name, const Text_t& rechner, std::stop_token stop) const {
    if (Blank(name)) return "name angeben.";
    const auto schluessel = Getrimmt(name);
    const auto nur = OderNichts(rechner);
    auto& kunde = Kunde();
    const auto projekt = ProjektAsync(stop);
    // The register comes first: if it answers with a text, that ends the call before a file is
    // touched.
    if (auto text = kunde.AblageEntfernenAsync(projekt, schluessel, nur, std::nullopt, false, stop)) return *text;
    const auto& hier = Ort().Rechner;
    // Local files go only when this computer is meant and has a store. Otherwise the removal in
    // the register is all that happens here.
    if ((!nur || *nur == hier) && wurzel_) {
        const auto ordner = kunde::Ablageort::Ordner(*wurzel_, projekt, schluessel);
        std::error_code fehler;
        if (fs::is_directory(ordner, fehler)) {
            fs::remove_all(ordner, fehler);
            // Raised before the second call to the register, so a folder that could not be fully
            // deleted is not passed on there as done.
            if (fehler) throw plattform::EinAusgabeFehler(ordner.string() + ": " + fehler.message());
            kunde::Ablageort::LeereOrdnerWeg(ordner.parent_path(), *wurzel_);
            // The calls with true come after the local deletion, the one with false above comes
            // before it.
            kunde.AblageEntfernenAsync(projekt, schluessel, hier, std::nullopt, true, stop);
        }
    }
    if (nur) return "Entfernt: " + schluessel + " auf " + *nur + " (die Helfer löschen die Dateien in ihrer nächsten Runde).";
    return "Entfernt: " + schluessel + " auf allen Rechnern (die Helfer löschen die Dateien in ihrer nächsten Runde).";
}

}  // namespace orvane::mcp
