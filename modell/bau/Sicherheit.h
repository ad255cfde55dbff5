#pragma once

// Security work: the findings a security check's agent writes, the redaction of texts that
// leave the computer, the areas of a change and the commit message of a security fix.
//
// Redaction runs four rules over the whole text, in order, each replacing what it matches with
// "[geschwärzt]": PEM private-key blocks (to their end line, or to the end of the text), access
// tokens of published vendor forms, the values of named secrets ("password = …"), and long
// random-looking runs that mix digits, upper- and lower-case letters. It never fails.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modell/bau/Befund.h"
#include "modell/bau/BereichAenderung.h"
#include "modell/bau/ReviewAuftrag.h"

namespace orvane::modell {

class Sicherheit {
public:
    static constexpr std::string_view Marke = "[geschwärzt]";
    static constexpr std::array<std::string_view, 3> Schweren{"hoch", "mittel", "niedrig"};
    static constexpr std::size_t HoechstensBefunde = 10;
    static constexpr std::size_t HoechstensDateien = 50;

    static std::string Commitnachricht(const ReviewAuftrag& auftrag, std::int64_t lauf);
    // The findings of blocks "Befund:", "Schwere:", "Dateien:", "Beschreibung:" … "---"; at most
    // 10, bounded in their lengths.
    static std::vector<Befund> Befunde(std::optional<std::string_view> antwort);
    // A repository-relative path of 1 to 300 characters without ":", "..", white space or
    // control characters, not beginning with "-" or "/".
    static bool GueltigerPfad(std::string_view pfad);
    static std::string Schwaerzen(std::optional<std::string_view> text);
    // One entry per top-level folder with the number of its changed paths, sorted by name;
    // top-level files and folders beginning with "." do not count.
    static std::vector<BereichAenderung> Bereiche(const std::vector<std::string>& pfade);
};

}  // namespace orvane::modell
