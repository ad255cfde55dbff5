#include "plattform/Kontovertrauen.h"

#include "plattform/Text.h"
#include "plattform/Verbindungskonto.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <string>

namespace orvane::plattform {

namespace {

// The file is a few kilobytes; a larger one is read only this far.
constexpr std::streamsize HoechsteLaenge = 1 << 20;

bool IstLeer(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A number as the account tools read it (C's base 0): decimal, octal with a leading 0,
// hexadecimal with 0x; nothing else may follow.
std::optional<std::uint32_t> Zahl(std::string_view text) {
    unsigned basis = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        basis = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '0') {
        basis = 8;
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::uint32_t wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert, static_cast<int>(basis));
    if (fehler != std::errc() || ende != text.data() + text.size()) return std::nullopt;
    return wert;
}

}  // namespace

#if defined(__APPLE__)
const std::uint32_t Kontovertrauen::Vorgabe = 500;
#else
const std::uint32_t Kontovertrauen::Vorgabe = 1000;
#endif

std::uint32_t Kontovertrauen::LoginbeginnAus(std::string_view loginDefs) {
    std::optional<std::uint32_t> beginn;
    for (std::string_view zeile : Text::Teile(loginDefs, '\n')) {
        while (!zeile.empty() && IstLeer(zeile.front())) zeile.remove_prefix(1);
        std::size_t ende = 0;
        while (ende < zeile.size() && !IstLeer(zeile[ende])) ++ende;
        if (zeile.substr(0, ende) != "UID_MIN") continue;
        std::string_view wert = zeile.substr(ende);
        while (!wert.empty() && IstLeer(wert.front())) wert.remove_prefix(1);
        while (!wert.empty() && IstLeer(wert.back())) wert.remove_suffix(1);
        if (wert.size() >= 2 && wert.front() == '"' && wert.back() == '"') wert = wert.substr(1, wert.size() - 2);
        // The last entry counts, as it does for the account tools; a broken one leaves the
        // earlier value standing.
        if (auto zahl = Zahl(wert)) beginn = zahl;
    }
    return beginn.value_or(Vorgabe);
}

std::uint32_t Kontovertrauen::LoginbeginnAus(const std::filesystem::path& datei) {
    std::ifstream eingabe(datei, std::ios::binary);
    if (!eingabe) return Vorgabe;
    std::string text(static_cast<std::size_t>(HoechsteLaenge), '\0');
    eingabe.read(text.data(), HoechsteLaenge);
    text.resize(static_cast<std::size_t>(eingabe.gcount()));
    return LoginbeginnAus(std::string_view(text));
}

std::uint32_t Kontovertrauen::Loginbeginn() { return LoginbeginnAus(std::filesystem::path("/etc/login.defs")); }

bool Kontovertrauen::Vertraut(std::uint32_t uid) {
    return uid == Verbindungskonto::Eigenes() || uid == 0 || uid < Loginbeginn();
}

}  // namespace orvane::plattform
