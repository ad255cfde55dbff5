/*
 * Locates an invitation file or takes a pasted link and passes either to `EinladungDatei` together
 * with the address rule of `Pruefung`, so that file, link and an invitation already in memory are
 * held to the same rule. The search goes from `Orte` to `Finde`, whose result can go straight into
 * `Lies` and later `Loeschen`, since both accept null.
 */
#include "einrichtung/Einladungsdatei.h"

#include "einrichtung/Pruefung.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::einrichtung {

namespace fs = std::filesystem;
using modell::EinladungDatei;

namespace {

// Built on first use and kept until the program ends, so the returned reference stays valid.
const EinladungDatei::Dienstpruefung& pruefe() {
    static const EinladungDatei::Dienstpruefung pruefung = [](std::string_view adresse) {
        return Pruefung::Normalisiert(adresse);
    };
    return pruefung;
}

// A link whose authority holds user information or a backslash is refused before it is read:
// another parser could take a different host out of it than the one the address check saw.
bool zweideutig(std::string_view link) {
    link = plattform::Text::Getrimmt(link);
    link = link.substr(0, link.find('#'));
    if (link.find('\\') != std::string_view::npos) return true;
    const auto trenner = link.find("://");
    if (trenner == std::string_view::npos) return false;
    const auto rest = link.substr(trenner + 3);
    return rest.substr(0, rest.find_first_of("/?#")).find('@') != std::string_view::npos;
}

}  // namespace

std::vector<fs::path> Einladungsdatei::Orte(const fs::path& paketordner) {
    if (paketordner.empty()) throw plattform::ArgumentFehler("Der Paketordner fehlt.", "paketordner");
    // The normal form can keep a trailing slash, which would defeat the suffix test below; a lone
    // "/" is kept.
    std::string voll = fs::absolute(paketordner).lexically_normal().string();
    while (voll.size() > 1 && voll.back() == '/') voll.pop_back();
    std::vector<fs::path> orte{fs::path(voll)};
    constexpr std::string_view innen = "/Contents/MacOS";
    if (voll.ends_with(std::string(".app") + std::string(innen))) {
        // "/U/Setup.app/Contents/MacOS" gives the bundle "/U/Setup.app" and adds "/U" as the
        // second place.
        const fs::path buendel = voll.substr(0, voll.size() - innen.size());
        const fs::path aussen = buendel.parent_path();
        if (!aussen.empty() && aussen != buendel) orte.push_back(aussen);
    }
    return orte;
}

std::optional<fs::path> Einladungsdatei::Finde(const fs::path& paketordner) {
    for (const auto& ort : Orte(paketordner)) {
        const auto datei = ort / EinladungDatei::Dateiname;
        // With the error code, a place that cannot be examined counts as not holding the file
        // instead of throwing, and the search goes on.
        std::error_code fehler;
        if (fs::is_regular_file(datei, fehler)) return datei;
    }
    return std::nullopt;
}

std::optional<EinladungDatei> Einladungsdatei::Lies(const std::optional<fs::path>& pfad) {
    if (!pfad) return std::nullopt;
    return EinladungDatei::Lies(*pfad, pruefe());
}

std::optional<EinladungDatei> Einladungsdatei::AusLink(std::string_view link) {
    if (link.size() > GroessterLink || zweideutig(link)) return std::nullopt;
    return EinladungDatei::AusLink(link, pruefe());
}

std::optional<EinladungDatei> Einladungsdatei::Gueltig(const std::optional<EinladungDatei>& einladung) {
    if (!einladung) return std::nullopt;
    return EinladungDatei::Gueltig(*einladung, pruefe());
}

void Einladungsdatei::Loeschen(const std::optional<fs::path>& pfad) {
    if (!pfad) return;
    std::error_code fehler;
    fs::remove(*pfad, fehler);
}

}  // namespace orvane::einrichtung
