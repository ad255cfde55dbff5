/*
 * Turns a comma-separated settings text into a map from tag to number. Lies cuts the text at
 * commas, takes a quoted or bare tag from each piece and hands the rest to Zahl; a piece that
 * fails a check is dropped and reading goes on. Results are shared read-only maps.
 */
#include "ui/text/Schriftvariationen.h"

#include <charconv>
#include <cmath>

namespace orvane::ui {

namespace {

// Counts the pieces looked at, dropped and empty ones included.
constexpr std::size_t HoechstensTeile = 64;

std::string_view Getrimmt(std::string_view t) {
    const auto leer = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!t.empty() && leer(t.front())) t.remove_prefix(1);
    while (!t.empty() && leer(t.back())) t.remove_suffix(1);
    return t;
}

// Locale-free; a leading "+" is allowed, as is an exponent.
bool Zahl(std::string_view t, double& wert) {
    t = Getrimmt(t);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), wert);
    // The whole rest must be consumed, so "700px" stops at the p and fails. from_chars also reads
    // "inf" and "nan", hence the finite check.
    return fehler == std::errc{} && ende == t.data() + t.size() && std::isfinite(wert);
}

const std::shared_ptr<const Schriftvariationen::Werte>& Leer() {
    static const auto leer = std::make_shared<const Schriftvariationen::Werte>();
    return leer;
}

}  // namespace

std::shared_ptr<const Schriftvariationen::Werte> Schriftvariationen::Lies(std::string_view text) {
    if (Getrimmt(text).empty()) return Leer();
    Werte werte;
    std::size_t start = 0;
    for (std::size_t n = 0; n < HoechstensTeile && start <= text.size(); ++n) {
        const std::size_t komma = text.find(',', start);
        const std::string_view teil = Getrimmt(text.substr(start, komma == std::string_view::npos ? std::string_view::npos : komma - start));
        // Without a further comma the start moves past the end, which stops the loop. A trailing
        // comma gives one last empty piece, dropped below.
        start = komma == std::string_view::npos ? text.size() + 1 : komma + 1;
        std::string_view tag, rest;
        if (!teil.empty() && (teil.front() == '"' || teil.front() == '\'')) {
            const std::size_t zu = teil.find(teil.front(), 1);
            if (zu == std::string_view::npos) continue;
            tag = teil.substr(1, zu - 1);
            rest = teil.substr(zu + 1);
        } else {
            // A bare tag needs a space or tab after it; a quoted one may touch its number, as in
            // 'wght'700.
            const std::size_t luecke = teil.find_first_of(" \t");
            if (luecke == std::string_view::npos) continue;
            tag = teil.substr(0, luecke);
            rest = teil.substr(luecke + 1);
        }
        if (tag.size() != 4) continue;
        bool druckbar = true;
        for (char c : tag) druckbar = druckbar && c >= 0x20 && c <= 0x7E;
        double wert = 0;
        if (!druckbar || !Zahl(rest, wert)) continue;
        // A repeated tag overwrites the earlier value: 'wght' 400, 'wght' 700 gives 700.
        werte[std::string(tag)] = wert;
    }
    if (werte.empty()) return Leer();
    return std::make_shared<const Werte>(std::move(werte));
}

}  // namespace orvane::ui
