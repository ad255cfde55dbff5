#pragma once

// What a child finds open in itself. The child runs `ls -l /proc/self/fd/` (`Zeigen`); its output
// is read back as the descriptors above the three standard streams, each as "<n> -> <target>",
// without the one ls opened for the listing itself.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::attrappen::deskriptoren {

inline constexpr std::string_view Zeigen = "ls -l /proc/self/fd/";

inline std::vector<std::string> Uebrige(const std::string& liste) {
    std::vector<std::string> uebrig;
    std::istringstream zeilen(liste);
    for (std::string zeile; std::getline(zeilen, zeile);) {
        const auto pfeil = zeile.find(" -> ");
        if (pfeil == std::string::npos) continue;
        const auto vorne = zeile.rfind(' ', pfeil - 1);
        const auto nummer = zeile.substr(vorne + 1, pfeil - vorne - 1);
        const auto ziel = zeile.substr(pfeil + 4);
        if (nummer == "0" || nummer == "1" || nummer == "2") continue;
        if (ziel.starts_with("/proc/") && ziel.ends_with("/fd")) continue;
        uebrig.push_back(nummer + " -> " + ziel);
    }
    return uebrig;
}

}  // namespace orvane::attrappen::deskriptoren
