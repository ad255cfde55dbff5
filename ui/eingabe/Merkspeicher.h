#pragma once

// The rules of the memo store: keys of 1 to 64 characters from ASCII letters, digits, ".", "_"
// and "-", not beginning with "."; values of at most 65536 UTF-16 units (none stands for no
// value).

#include <optional>
#include <string>
#include <string_view>

namespace orvane::ui {

class Merkspeicher {
public:
    static constexpr std::size_t SchluesselLaenge = 64;
    static constexpr std::size_t WertLaenge = 65536;

    static bool IstSchluessel(std::string_view schluessel);
    // Argument errors naming "schluessel" and "wert".
    static void PruefeSchluessel(const std::optional<std::string>& schluessel);
    static void PruefeWert(const std::optional<std::string>& wert);
};

}  // namespace orvane::ui
