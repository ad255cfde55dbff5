#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modell/austausch/Recht.h"
#include "modell/ressourcen/KiAngebot.h"
#include "modell/ressourcen/WerkzeugBefund.h"

namespace orvane::modell {

// Texts of the admission requests of new computers.
class Aufnahmen {
public:
    // "Werkzeuge: …", "fehlt: …" when tools are missing, "KI: …", joined with " · ".
    static std::string Faehigkeiten(const std::vector<WerkzeugBefund>& werkzeuge, const std::vector<KiAngebot>& kis);
    // "besitzer/repo=recht" entries separated by ",", ";" or line feeds; a later entry for the same
    // project wins. FormatFehler quoting the first bad entry.
    static std::map<std::string, Recht> RechteLesen(std::optional<std::string_view> text);
};

class Rechte {
public:
    // "lesen", "schreiben" or "steuern", trimmed and in any letter case.
    static std::optional<Recht> AusWort(std::string_view wort);
};

}  // namespace orvane::modell
