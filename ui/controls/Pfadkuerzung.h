#pragma once

// Shortens a file-system path to a width: the root and the last segments stay, the middle
// becomes "…"; when even the shortest such form is too wide the text is cut at its end.
// Lengths count UTF-16 units and no cut falls inside a surrogate pair.

#include <functional>
#include <string>
#include <vector>

namespace orvane::ui {

class Pfadkuerzung {
public:
    using Breite = std::function<double(const std::string&)>;

    static std::string Kuerze(const std::string& pfad, const Breite& breiteVon, double maxBreite);
    // The shortened forms, longest first, made one at a time while `je` answers true.
    static void Kandidaten(const std::string& pfad, const std::function<bool(const std::string&)>& je);
    static std::vector<std::string> Kandidaten(const std::string& pfad);
    static int WurzelLaenge(const std::u16string& pfad, char16_t trenner);
    static std::string AmEnde(const std::string& text, const Breite& breiteVon, double maxBreite);
};

}  // namespace orvane::ui
