#include "helfer/Befehlszeile.h"

#include <limits>

#include "kunde/Auslaufmarke.h"

namespace orvane::helfer {

namespace {
// The white space the integer style trims: tab to carriage return and the space.
bool IstRand(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

Befehlszeile Befehlszeile::Lies(const std::vector<std::string>& argumente) {
    Befehlszeile zeile;
    std::optional<std::string> waechter;
    for (std::size_t i = 0; i + 1 < argumente.size(); ++i) {
        if (argumente[i] == "--einstellungen") zeile.Einstellungen = argumente[i + 1];
        else if (argumente[i] == "--waechter") waechter = argumente[i + 1];
    }
    if (waechter) zeile.Waechter = LiesGanzzahl(*waechter);
    zeile.Auslauf = kunde::Auslaufmarke::AusArgumenten(argumente);
    return zeile;
}

std::optional<std::int32_t> Befehlszeile::LiesGanzzahl(std::string_view text) {
    while (!text.empty() && IstRand(text.front())) text.remove_prefix(1);
    while (!text.empty() && IstRand(text.back())) text.remove_suffix(1);
    bool negativ = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negativ = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // The magnitude may reach 2^31, the size of the smallest value.
    std::int64_t wert = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        wert = wert * 10 + (c - '0');
        if (wert > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    if (negativ) wert = -wert;
    if (wert > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(wert);
}

}  // namespace orvane::helfer
