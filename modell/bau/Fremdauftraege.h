#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::modell {

// What a foreign order of a foreign PC may ask for.
class Fremdauftraege {
public:
    // The build kinds of foreign builds without "vorschrift".
    static const std::vector<std::string>& Arten();
    // The package forms without "ordner", "msi" and "exe", in the order the check lists them.
    static const std::vector<std::string>& Formen();

    // Ordinal membership.
    static bool IstArt(std::string_view art);
    static bool IstForm(std::string_view form);
};

}  // namespace orvane::modell
