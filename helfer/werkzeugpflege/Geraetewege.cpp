/*
 * Turns a catalogue entry into the object that installs its tool, and holds the checks and folder
 * helpers such objects share. Fuer checks the entry's names and picks the way by its text; an
 * entry that fits no way gives a null pointer. The way then calls back here: Genau settles which
 * version is meant, PruefeFassung vets it, Fassungsordner lists what is on disk and Entferne
 * deletes one version. No state is kept between calls.
 */
#include "helfer/werkzeugpflege/Geraetewege.h"

#include <algorithm>

#include "helfer/werkzeugpflege/ArchivWeg.h"
#include "helfer/werkzeugpflege/ArduinoKernWeg.h"
#include "helfer/werkzeugpflege/NpmWeg.h"
#include "helfer/werkzeugpflege/PipWeg.h"
#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "helfer/werkzeugwege/Werkzeugplattform.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using plattform::Text;

namespace {

constexpr std::string_view Besitzer[] = {"arduino", "espressif", "ollama", "PowerShell", "Kitware",
                                         "zelbor",  "astral-sh", "cli",    "denoland",   "oven-sh"};

// An empty text fails, and so does a leading "-", which a command line would read as an option.
// Capitals pass only with `gross`; `erlaubt` adds the punctuation.
bool Zeichen(std::string_view text, std::string_view erlaubt, bool gross) {
    if (text.empty() || text[0] == '-') return false;
    return std::all_of(text.begin(), text.end(), [&](char c) {
        return (c >= 'a' && c <= 'z') || (gross && c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               erlaubt.find(c) != std::string_view::npos;
    });
}

}  // namespace

bool Geraetewege::NpmName(std::string_view paket) {
    if (paket.starts_with('@')) {
        auto trenner = paket.find('/');
        if (trenner == std::string_view::npos) return false;
        // "@scope/name" is cut at the first "/" into "scope" and "name". "@/name" fails on its
        // empty scope, and "@a/b/c" fails because "b/c" still holds a "/", which is not in the
        // permitted set.
        return Zeichen(paket.substr(1, trenner - 1), "._~-", false) && Zeichen(paket.substr(trenner + 1), "._~-", false);
    }
    return Zeichen(paket, "._~-", false);
}

bool Geraetewege::PipName(std::string_view paket) { return Zeichen(paket, "._-", true); }

bool Geraetewege::KernName(std::string_view paket) {
    auto trenner = paket.find(':');
    if (trenner == std::string_view::npos) return false;
    // Cut at the first colon, so "arduino:avr" passes, while "a:b:c" leaves "b:c" on the right and
    // fails on the second colon.
    return Zeichen(paket.substr(0, trenner), "._-", true) && Zeichen(paket.substr(trenner + 1), "._-", true);
}

bool Geraetewege::Programmname(std::string_view name, bool mitOrdnern) {
    if (name.empty()) return false;
    auto teile = Text::Teile(name, '/');
    if (!mitOrdnern && teile.size() != 1) return false;
    // Each part must be a plain name, so that the joined path stays below the version folder.
    // Refusing "\" and ":" also rules out Windows separators and drive letters: "bin/tool" passes
    // with `mitOrdnern`, "../tool" and "C:/tool" do not.
    return std::all_of(teile.begin(), teile.end(), [](std::string_view t) {
        return !t.empty() && t != "." && t != ".." && t[0] != '-' && t.find('\\') == std::string_view::npos &&
               t.find(':') == std::string_view::npos && t.find('\0') == std::string_view::npos;
    });
}

std::shared_ptr<const werkzeugwege::IWerkzeugWeg> Geraetewege::Fuer(const std::optional<modell::WerkzeugEintrag>& eintrag,
                                                                     ProzessLaeufer starter,
                                                                     std::shared_ptr<const plattform::WebHttp> http,
                                                                     const fs::path& wurzel, ProgrammFinder finder,
                                                                     std::optional<bool> windows) {
    // A missing entry is a caller's mistake and throws, whereas an incomplete or unsuitable one
    // returns null, which callers have to check for.
    if (!eintrag) throw plattform::ArgumentFehler("Der Eintrag fehlt.", "eintrag");
    if (!eintrag->Geraet || !eintrag->Weg || !modell::Werkzeugpflege::GueltigerName(eintrag->Name)) return nullptr;
    const auto& g = *eintrag->Geraet;
    // The name becomes a folder here, which is why GueltigerName has to come first.
    const fs::path ordner = wurzel / "geraete" / eintrag->Name;
    const bool win = windows.value_or(werkzeugwege::Werkzeugplattform::System() == "windows");
    const auto& weg = *eintrag->Weg;
    // Each branch tests that the optional fields are set before it dereferences them. `starter`,
    // `http` and `finder` are moved only inside the branch that returns, so a failed condition
    // leaves them intact for the next one.
    if (weg == "npm" && g.Paket && g.Programm && NpmName(*g.Paket) && Programmname(*g.Programm, false))
        return std::make_shared<NpmWeg>(std::move(starter), ordner, *g.Paket, *g.Programm, g.Fund, std::move(finder), win);
    if (weg == "pip" && g.Paket && g.Programm && PipName(*g.Paket) && Programmname(*g.Programm, false))
        return std::make_shared<PipWeg>(std::move(starter), ordner, *g.Paket, *g.Programm, g.Fund, std::move(finder), win);
    if (weg == "archiv" && g.Programm && Programmname(*g.Programm, true))
        return std::make_shared<ArchivWeg>(std::move(http), ordner, eintrag->Anzeige, *g.Programm, g.Fund);
    if (weg == "arduino-kern" && g.Paket && g.Index && KernName(*g.Paket))
        return std::make_shared<ArduinoKernWeg>(std::move(starter), *g.Paket, *g.Index, g.Fund, std::move(finder));
    return nullptr;
}

// Narrows the general host check of Werkzeugarchiv: on the two hosts that serve many publishers,
// the path has to name a known one as well.
bool Geraetewege::Erlaubt(const std::optional<std::string>& adresse) {
    if (!adresse || !werkzeugwege::Werkzeugarchiv::Erlaubt(*adresse)) return false;
    const auto rechner = plattform::WebHttp::Rechner(*adresse);
    const auto pfad = plattform::WebHttp::Pfad(*adresse);
    if (!rechner || !pfad) return false;
    const auto hosts = werkzeugwege::Werkzeugarchiv::Hosts();
    if (Text::GleichOhneFall(*rechner, hosts.GoogleSpeicher)) return pfad->starts_with("/antigravity-public/");
    if (!Text::GleichOhneFall(*rechner, hosts.GitHub)) return true;
    std::vector<std::string_view> teile;
    for (auto t : Text::Teile(*pfad, '/'))
        if (!t.empty()) teile.push_back(t);
    // A GitHub path needs at least an owner and a repository. "/cli/cli/releases" gives "cli" as
    // first part and passes; "/cli" alone is refused, as is an owner outside the list. Case does
    // not matter.
    if (teile.size() < 2) return false;
    return std::any_of(std::begin(Besitzer), std::end(Besitzer),
                       [&](std::string_view b) { return Text::GleichOhneFall(b, teile[0]); });
}

std::string Geraetewege::Genau(std::string_view fassung, const std::optional<modell::Werkzeugfund>& fund,
                               std::string_view name) {
    // Only the word "neueste" is looked up, in the catalogue's find; any other text is returned
    // unchecked, so callers run PruefeFassung on the result.
    if (fassung != "neueste") return std::string(fassung);
    if (!fund || !fund->Fassung)
        throw plattform::UngueltigeOperation(std::string(name) +
                                             ": die neueste Fassung ist noch nicht bekannt (der Steuerhof prüft die "
                                             "Quellen einmal am Tag) – Fassung angeben.");
    return *fund->Fassung;
}

void Geraetewege::PruefeFassung(const std::string& v) {
    // "neueste" is a request and not a version, so it must not become a folder name, even when it
    // came out of the catalogue's find.
    if (!modell::Werkzeugpflege::GueltigeFassung(v) || v == "neueste")
        throw plattform::UngueltigeOperation("Ungültige Fassung " + v + ".");
}

std::string Geraetewege::Gefunden(const ProgrammFinder& finder, std::string_view name) {
    std::string programm = finder ? finder(name) : std::string();
    return programm.empty() ? std::string(name) : programm;
}

// `programm` maps a version to its program file. A folder counts as installed only if that file
// exists, so a folder without its program is not reported. A missing root gives an empty list.
std::vector<modell::WerkzeugFassung> Geraetewege::Fassungsordner(
    const fs::path& wurzel, const std::function<fs::path(const std::string&)>& programm) {
    std::vector<modell::WerkzeugFassung> liste;
    std::error_code fehler;
    if (!fs::is_directory(wurzel, fehler)) return liste;
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(wurzel, fehler)) {
        if (!e.is_directory(fehler)) continue;
        auto name = e.path().filename().string();
        // Folders with ".teil" in their name are install targets still being filled and must not
        // show up as versions.
        if (!modell::Werkzeugpflege::GueltigeFassung(name) || name == "neueste" ||
            name.find(".teil") != std::string::npos)
            continue;
        if (fs::is_regular_file(programm(name), fehler)) namen.push_back(name);
    }
    // Directory order is unspecified, so the names are sorted to give a stable list. The order is
    // that of text, not of version numbers: "10.0" comes before "9.0".
    std::sort(namen.begin(), namen.end());
    for (const auto& n : namen) liste.push_back({.Fassung = n, .Steuerhof = true, .Pfad = programm(n).string()});
    return liste;
}

std::string Geraetewege::Entferne(const fs::path& wurzel, std::string_view fassung, std::string_view name) {
    const auto ordner = werkzeugwege::Werkzeugarchiv::Unterordner(wurzel, fassung);
    std::error_code fehler;
    if (!fs::exists(ordner, fehler))
        throw plattform::UngueltigeOperation(std::string(name) + " " + std::string(fassung) +
                                             " ist nicht vom Steuerhof installiert – nichts entfernt.");
    // Unlike the checks above, this overload throws when deletion fails, so the success message is
    // reached only after the folder is gone.
    fs::remove_all(ordner);
    return std::string(name) + " " + std::string(fassung) + " entfernt (" + ordner.string() + ").";
}

// Shortens long program output to its end, with "…" in front. Lengths count a character above
// U+FFFF as two.
std::string Geraetewege::Kurz(std::string_view ausgabe) {
    const std::size_t laenge = Text::Laenge(ausgabe);
    if (laenge <= KurzZeichen) return std::string(Text::Getrimmt(ausgabe));
    std::size_t pos = 0;
    std::size_t uebrig = laenge;
    // Skips whole characters from the front until at most KurzZeichen units remain. With 1600
    // units, 100 are skipped. If 1501 remain and the next character counts two, 1499 are kept, so
    // no character is cut in half.
    while (uebrig > KurzZeichen && pos < ausgabe.size()) {
        const auto zeichen = Text::NaechstesZeichen(ausgabe, pos);
        uebrig -= zeichen > 0xFFFF ? 2 : 1;
    }
    return "…" + std::string(Text::Getrimmt(ausgabe.substr(pos)));
}

}  // namespace orvane::helfer
