/*
 * Switches the active version of a tool and undoes the previous switch from a stored record. The
 * public operations that use the record hold sperre_ while they reload aktiv.json, look the tool
 * up and, if they change something, save it; no copy stays in memory between calls. Weg is the
 * shared undo step and picks the PATH or the links by what the entry holds, not by the system.
 * PATH access goes through two injected functions, so this logic never touches the real store
 * itself.
 */
#include "helfer/werkzeugpflege/Aktivierung.h"

#include <algorithm>
#include <cstdlib>

#include "modell/ModellJson.h"
#include "modell/bau/Bauvorschriften.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Text.h"
#include "plattform/windows/BenutzerPfad.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using plattform::Text;

namespace {

// Strips every trailing separator, so "/opt/x//" becomes "/opt/x", while "/" alone becomes empty.
std::string OhneEndtrenner(std::string text) {
    while (!text.empty() && (text.back() == '/' || text.back() == '\\')) text.pop_back();
    return text;
}

std::string Verbunden(const std::vector<std::string>& teile, std::string_view trenner) {
    std::string text;
    for (std::size_t i = 0; i < teile.size(); ++i) text += (i ? std::string(trenner) : std::string()) + teile[i];
    return text;
}

// symlink_status looks at the link itself, so a link whose target is gone still counts as present.
// With fs::exists it would seem absent, and creating a new link under that name would then fail.
bool IrgendetwasDa(const fs::path& pfad) {
    std::error_code fehler;
    return fs::symlink_status(pfad, fehler).type() != fs::file_type::not_found && !fehler;
}

}  // namespace

// Members are initialised in the order the class declares them. datei_ has to stay declared before
// werkzeuge_, since it is built from the parameter that werkzeuge_ then moves from.
Aktivierung::Aktivierung(fs::path werkzeuge, bool windows, PfadLeser lesen, PfadSchreiber schreiben,
                         fs::path verweisOrdner)
    : datei_(werkzeuge / "aktiv.json"),
      werkzeuge_(std::move(werkzeuge)),
      windows_(windows),
      lesen_(std::move(lesen)),
      schreiben_(std::move(schreiben)),
      verweisOrdner_(std::move(verweisOrdner)) {}

std::unique_ptr<Aktivierung> Aktivierung::Standard(const fs::path& werkzeuge) {
    const char* home = std::getenv("HOME");
    return std::make_unique<Aktivierung>(werkzeuge, modell::Bauvorschriften::EigenesSystem() == "windows",
                                         &plattform::windows::BenutzerPfad::Lesen,
                                         &plattform::windows::BenutzerPfad::Schreiben,
                                         fs::path(home ? home : "") / ".local" / "bin");
}

bool Aktivierung::Gleich(std::string_view a, std::string_view b) {
    return Text::GleichOhneFall(OhneEndtrenner(std::string(a)), OhneEndtrenner(std::string(b)));
}

// The separator added to the root keeps neighbours out: with /home/a/tools as root,
// /home/a/tools/x/1.0 is inside and /home/a/tools-old/x is not. Normalising first resolves ".." in
// the text, so /home/a/tools/../x is outside too. Symbolic links in the path are not followed.
bool Aktivierung::Innen(const fs::path& pfad) const {
    const std::string wurzel = OhneEndtrenner(fs::absolute(werkzeuge_).lexically_normal().string()) + "/";
    const std::string geprueft = fs::absolute(pfad).lexically_normal().string();
    // Letter case only counts as the same on Windows; a POSIX file system tells the two apart.
    return windows_ ? Text::BeginntOhneFall(geprueft, wurzel) : geprueft.starts_with(wurzel);
}

// Guards deletion and replacement: true only for a symbolic link whose direct target lies in the
// tools folder. The target need not exist, so links left dangling by a removed version are still
// recognised.
bool Aktivierung::Eigener(const fs::path& verweis) const {
    std::error_code fehler;
    if (!fs::is_symlink(fs::symlink_status(verweis, fehler))) return false;
    auto ziel = fs::read_symlink(verweis, fehler);
    if (fehler) return false;
    // A relative target counts from the link's own folder, not from the working directory of this
    // process.
    if (ziel.is_relative()) ziel = verweis.parent_path() / ziel;
    return Innen(ziel);
}

// An absent, damaged or unreadable file reads as "nothing active". The error paths return a fresh
// map, so entries parsed before the failure are dropped as well.
Aktivierung::Karte Aktivierung::Lies() const {
    Karte karte;
    try {
        if (!fs::exists(datei_)) return karte;
        auto wurzel = plattform::Json::Lies(plattform::Datei::LiesText(datei_));
        if (!wurzel.is_object()) return karte;
        for (const auto& [name, wert] : wurzel.items())
            karte[name] = modell::ModellJson::LiesWert<AktivEintrag>(wert);
    } catch (const plattform::Fehler&) {
        return {};
    } catch (const fs::filesystem_error&) {
        return {};
    }
    return karte;
}

void Aktivierung::Schreibe(const Karte& karte) const {
    std::string text = "{";
    for (const auto& [name, eintrag] : karte) {
        // Only the opening brace is there before the first entry, so a length above 1 means a
        // comma is due. An empty map gives "{}".
        if (text.size() > 1) text += ",";
        plattform::Json::SchreibeText(text, name);
        text += ":" + modell::ModellJson::Schreibe(eintrag);
    }
    plattform::Datei::Ersetze(datei_, text + "}");
}

// An exact match is preferred, so that of two names differing only in case the right one is found;
// ignoring case is the fallback.
Aktivierung::Karte::iterator Aktivierung::Suche(Karte& karte, std::string_view werkzeug) {
    auto genau = karte.find(std::string(werkzeug));
    if (genau != karte.end()) return genau;
    return std::find_if(karte.begin(), karte.end(),
                        [&](const auto& paar) { return Text::GleichOhneFall(paar.first, werkzeug); });
}

// Gives the user PATH in its old order without `ordner`, and also without empty pieces. From
// "C:\a;;C:\b\" without "c:\B" only "C:\a" remains, since Gleich ignores case and trailing
// separators.
std::vector<std::string> Aktivierung::PfadOhne(std::string_view ordner) const {
    std::vector<std::string> teile;
    const std::string pfad = lesen_();
    for (auto stueck : Text::Teile(pfad, ';')) {
        auto t = Text::Getrimmt(stueck);
        if (!t.empty() && !Gleich(t, ordner)) teile.emplace_back(t);
    }
    return teile;
}

std::string Aktivierung::Weg(const AktivEintrag& eintrag) const {
    if (eintrag.Ordner) {
        schreiben_(Verbunden(PfadOhne(*eintrag.Ordner), ";"));
        return *eintrag.Ordner + " aus dem Benutzer-PATH genommen.";
    }
    std::vector<std::string> namen;
    if (eintrag.Verweise)
        for (const auto& pfad : *eintrag.Verweise) {
            // The user may have put something else at this path since it was recorded, so
            // ownership is tested again right before deleting.
            if (!Eigener(pfad)) continue;
            std::error_code fehler;
            if (fs::remove(pfad, fehler)) namen.push_back(fs::path(pfad).filename().string());
        }
    return namen.empty() ? std::string() : "Verweise " + Verbunden(namen, ", ") + " entfernt.";
}

std::optional<std::string> Aktivierung::Aktiv(std::string_view werkzeug) {
    std::lock_guard halt(sperre_);
    auto karte = Lies();
    auto it = Suche(karte, werkzeug);
    if (it == karte.end()) return std::nullopt;
    return it->second.Fassung;
}

// The checks come first and change nothing when they fail. Then the old activation is undone, the
// new one is made, and the entry is saved last, when it is known which links really exist. The
// result is a text with one message per line.
std::string Aktivierung::Aktivieren(std::string_view werkzeug, std::string_view anzeige, std::string_view fassung,
                                    const std::optional<fs::path>& programm, bool alle,
                                    const std::optional<std::string>& befehl) {
    if (!programm) throw plattform::ArgumentFehler("Das Programm fehlt.", "programm");
    const std::string kopf = std::string(anzeige) + " " + std::string(fassung);
    std::error_code fehler;
    if (!fs::exists(*programm, fehler))
        throw plattform::UngueltigeOperation(kopf + ": " + programm->string() + " fehlt – zuerst installieren.");
    if (!Innen(*programm))
        throw plattform::UngueltigeOperation(kopf + " hat nicht der Steuerhof installiert – schalten lässt sich nur Eigenes.");

    std::lock_guard halt(sperre_);
    auto karte = Lies();
    std::vector<std::string> zeilen;
    if (auto alt = Suche(karte, werkzeug); alt != karte.end()) {
        // Copied because erase destroys the map element, while Weg still needs its contents.
        const AktivEintrag eintrag = alt->second;
        karte.erase(alt);
        // Drop the entry before its links go, so a failure below cannot leave it naming them.
        Schreibe(karte);
        zeilen.push_back(Weg(eintrag));
    }
    const fs::path ordner = programm->parent_path();
    AktivEintrag neu{.Fassung = std::string(fassung)};
    if (windows_) {
        // Removing the folder before putting it in front avoids duplicates: "C:\a;C:\t" with C:\t
        // becomes "C:\t;C:\a".
        auto teile = PfadOhne(ordner.string());
        teile.insert(teile.begin(), ordner.string());
        schreiben_(Verbunden(teile, ";"));
        neu.Ordner = ordner.string();
        zeilen.push_back(kopf + " ist aktiv: " + ordner.string() +
                         " steht vorn im Benutzer-PATH (der System-PATH geht unter Windows vor; neue Programme sehen "
                         "es sofort).");
    } else {
        fs::create_directories(verweisOrdner_);
        std::vector<fs::path> programme;
        if (alle) {
            std::vector<fs::path> eintraege;
            // With `alle`, only files whose name has no dot are linked, which leaves out things
            // like README.md, but also a program named tool3.1.
            for (const auto& e : fs::directory_iterator(ordner))
                if (e.is_regular_file() && e.path().filename().string().find('.') == std::string::npos)
                    eintraege.push_back(e.path());
            programme = eintraege;
        }
        // The main program is linked even if the dot rule left it out, and not twice if it was
        // found.
        if (std::find(programme.begin(), programme.end(), *programm) == programme.end()) programme.push_back(*programm);
        std::vector<std::string> verweise;
        std::vector<std::string> namen;
        for (const auto& p : programme) {
            // `befehl` renames the main program's link only; the others keep their file names.
            const std::string name =
                p == *programm && befehl && !befehl->empty() ? *befehl : p.filename().string();
            const fs::path verweis = verweisOrdner_ / name;
            if (IrgendetwasDa(verweis)) {
                // A foreign file or link is left alone and reported, and the remaining programs
                // still get their links.
                if (!Eigener(verweis)) {
                    zeilen.push_back(verweis.string() + " gehört nicht dem Steuerhof – übersprungen.");
                    continue;
                }
                fs::remove(verweis);
            }
            fs::create_symlink(p, verweis);
            verweise.push_back(verweis.string());
            namen.push_back(name);
        }
        // The former entry has already left the file, so after this exception the tool counts as
        // not active. The collected lines go into the message and tell which names were taken.
        if (verweise.empty()) {
            zeilen.push_back(kopf + ": kein Verweis angelegt.");
            throw plattform::UngueltigeOperation(Verbunden(zeilen, "\n"));
        }
        neu.Verweise = modell::ListeVon(std::move(verweise));
        zeilen.push_back(kopf + " ist aktiv: " + Verbunden(namen, ", ") + " in " + verweisOrdner_.string() + ".");
    }
    karte[std::string(werkzeug)] = neu;
    Schreibe(karte);
    return Verbunden(zeilen, "\n");
}

std::string Aktivierung::Deaktivieren(std::string_view werkzeug, std::string_view anzeige) {
    std::lock_guard halt(sperre_);
    auto karte = Lies();
    auto it = Suche(karte, werkzeug);
    if (it == karte.end())
        throw plattform::UngueltigeOperation(std::string(anzeige) + " hat der Steuerhof nicht aktiviert – nichts zu tun.");
    const AktivEintrag eintrag = it->second;
    karte.erase(it);
    auto weg = Weg(eintrag);
    Schreibe(karte);
    return std::string(Text::Getrimmt(std::string(anzeige) + " " + eintrag.Fassung +
                                      " ist nicht mehr aktiv (bleibt installiert). " + weg));
}

// Acts only if the given version is the active one: with 2.0 active, removing 1.0 changes nothing.
// An unknown tool is no error here, unlike in Deaktivieren.
void Aktivierung::Entfernt(std::string_view werkzeug, std::string_view fassung) {
    std::lock_guard halt(sperre_);
    auto karte = Lies();
    auto it = Suche(karte, werkzeug);
    if (it == karte.end() || it->second.Fassung != fassung) return;
    const AktivEintrag eintrag = it->second;
    karte.erase(it);
    Weg(eintrag);
    Schreibe(karte);
}

}  // namespace orvane::helfer
