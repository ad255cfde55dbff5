#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "modell/arbeit/Aufgabe.h"

namespace orvane::modell {

// What an agent typed to name a task: an identifier, an identifier followed by its title, or a
// bare title.
class Kennungen {
public:
    // The exact identifier first, then the longest identifier that starts the text as its long
    // form, then a title equal in any letter case; null when nothing matches.
    static std::optional<Aufgabe> Aufloesen(std::string_view text, const std::vector<Aufgabe>& aufgaben);
    static bool Meint(std::string_view text, std::string_view kennung);
    // The identifier followed by a tab, a blank or ":" and more text.
    static bool Langform(std::string_view text, std::string_view kennung);
};

}  // namespace orvane::modell
