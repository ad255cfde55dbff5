/*
 * Parses the record leniently and rebuilds it from what was parsed. Vermerkt goes through Lies, so
 * its result holds only valid, distinct pairs, and lines that Lies skips do not come back in the
 * new text.
 */
#include "helfer/werkzeugwege/Installiertliste.h"

#include <algorithm>

#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::werkzeugwege {

namespace fs = std::filesystem;

std::vector<std::pair<std::string, std::string>> Installiertliste::Lies(const fs::path& ordner) {
    std::vector<std::pair<std::string, std::string>> paare;
    std::string text;
    try {
        if (!fs::exists(ordner / Datei)) return paare;
        text = plattform::Datei::LiesText(ordner / Datei);
    } catch (const plattform::Fehler&) {
        return paare;
    } catch (const fs::filesystem_error&) {
        return paare;
    }
    for (auto zeile : plattform::Text::Teile(text, '\n')) {
        auto teile = plattform::Text::Teile(plattform::Text::Getrimmt(zeile), ' ');
        // A line counts only with exactly two parts: "go 1.23.4" is taken, "go" or "go 1.23.4 x"
        // is skipped without an error.
        if (teile.size() != 2) continue;
        std::pair<std::string, std::string> paar(teile[0], teile[1]);
        if (!modell::Werkzeugpflege::GueltigerName(paar.first) || paar.first.ends_with('\n') ||
            !modell::Werkzeugpflege::GueltigeFassung(paar.second))
            continue;
        if (std::find(paare.begin(), paare.end(), paar) == paare.end()) paare.push_back(std::move(paar));
    }
    return paare;
}

std::string Installiertliste::Vermerkt(const fs::path& ordner, std::string_view werkzeug, std::string_view fassung,
                                       bool installiert) {
    auto paare = Lies(ordner);
    std::pair<std::string, std::string> paar{std::string(werkzeug), std::string(fassung)};
    // Erasing first serves both cases: a removal is then complete, and an addition cannot leave a
    // duplicate. Adding "go 1.23.4" to "go 1.23.4", "node 22.1.0" gives node first and go last.
    std::erase(paare, paar);
    if (installiert) paare.push_back(std::move(paar));
    std::string text;
    for (const auto& [w, f] : paare) text += w + " " + f + "\n";
    return text;
}

}  // namespace orvane::werkzeugwege
