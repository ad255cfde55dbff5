/*
 * Wraps absolute paths as file and folder entries. Both constructors run the path through
 * Normalisiere, which fills pfad_, and throw when it refuses; the display names are then cut from
 * the normalised path.
 */
#include "ui/eingabe/Pfaddatei.h"

#include <vector>

#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::ui {

namespace {
std::string Letzter(const std::string& pfad) {
    const auto i = pfad.rfind('/');
    const std::string rest = i == std::string::npos ? pfad : pfad.substr(i + 1);
    // The root "/" has nothing after its last separator, so the whole path is its name.
    return rest.empty() ? pfad : rest;
}
}  // namespace

bool Pfaddatei::Normalisiere(const std::string& pfad, std::string& aus) {
    if (plattform::Text::IstLeer(pfad) || pfad.front() != '/') return false;
    std::vector<std::string> teile;
    std::size_t pos = 0;
    // The last component ends at the string's size, and pos then moves one past it, which ends the
    // loop.
    while (pos <= pfad.size()) {
        const auto ende = std::min(pfad.find('/', pos), pfad.size());
        std::string teil = pfad.substr(pos, ende - pos);
        if (teil == "..") {
            // At the root ".." has nothing to remove and is ignored. "/a/./b//../c" pushes a and
            // b, removes b and ends as "/a/c".
            if (!teile.empty()) teile.pop_back();
        } else if (!teil.empty() && teil != ".") {
            teile.push_back(std::move(teil));
        }
        pos = ende + 1;
    }
    // The output is touched only after the input has been read, and a refused path leaves it
    // unchanged.
    aus.clear();
    for (const auto& t : teile) aus += "/" + t;
    if (aus.empty()) aus = "/";
    return true;
}

Pfaddatei::Pfaddatei(const std::string& pfad) {
    if (!Normalisiere(pfad, pfad_))
        throw plattform::ArgumentFehler("Eine Pfaddatei braucht einen vollen Pfad.", "pfad");
}

std::string Pfaddatei::ToString() const { return Letzter(pfad_); }

Pfadordner::Pfadordner(const std::string& pfad) {
    if (!Pfaddatei::Normalisiere(pfad, pfad_))
        throw plattform::ArgumentFehler("Ein Pfadordner braucht einen vollen Pfad.", "pfad");
}

std::string Pfadordner::Name() const { return Letzter(pfad_); }

}  // namespace orvane::ui
