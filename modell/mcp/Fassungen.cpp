/*
 * Validates and compares four-part release numbers and supplies the fixed lists of package names.
 * Gueltig and Vergleiche share one strict parser, so they agree on what a valid number is.
 */
#include "modell/mcp/Fassungen.h"

#include <array>
#include <cstdint>

#include "plattform/Text.h"

namespace orvane::modell {

namespace {

std::optional<std::array<std::int64_t, 4>> Teile(std::string_view text) {
    std::array<std::int64_t, 4> teile{};
    std::size_t n = 0;
    for (std::string_view teil : plattform::Text::Teile(text, '.')) {
        // The count is tested before the write below, so a fifth part is rejected instead of
        // running past the array. Nine digits cannot overflow the 64-bit value.
        if (n == 4 || teil.empty() || teil.size() > 9) return std::nullopt;
        std::int64_t wert = 0;
        for (char z : teil) {
            if (z < '0' || z > '9') return std::nullopt;
            wert = wert * 10 + (z - '0');
        }
        teile[n++] = wert;
    }
    if (n != 4) return std::nullopt;
    return teile;
}

}  // namespace

const std::vector<std::string>& Fassungen::Rids() {
    static const std::vector<std::string> rids{"win-x64", "win-arm64", "osx-x64", "osx-arm64", "linux-x64", "linux-arm64"};
    return rids;
}

const std::vector<std::string>& Fassungen::Melder() {
    // Built once on first use from Rids, so a new identifier there gets its package name here
    // automatically. The present six give eight names.
    static const std::vector<std::string> melder = [] {
        std::vector<std::string> namen;
        for (const std::string& rid : Rids()) namen.push_back("melden-" + rid);
        for (const std::string& rid : Rids())
            if (rid.starts_with("win")) namen.push_back("melden-" + rid + "-tgz");
        return namen;
    }();
    return melder;
}

bool Fassungen::Gueltig(std::optional<std::string_view> text) { return text && Teile(*text).has_value(); }

int Fassungen::Vergleiche(std::string_view a, std::string_view b) {
    auto x = Teile(a);
    auto y = Teile(b);
    if (!x || !y) return static_cast<int>(x.has_value()) - static_cast<int>(y.has_value());
    for (std::size_t i = 0; i < 4; ++i)
        if ((*x)[i] != (*y)[i]) return (*x)[i] < (*y)[i] ? -1 : 1;
    return 0;
}

}  // namespace orvane::modell
