/*
 * Checks the texts that name things in the artefact store, builds the path of a stored file and
 * formats byte counts for display. The three checks take an optional text, refuse null and hold no
 * state. Pfad runs GueltigeDatei itself before it joins anything, so callers need no check of
 * their own.
 */
#include "modell/austausch/Ablageregeln.h"

#include <cmath>

#include "modell/bau/Bauvorschriften.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::modell {

namespace {

// Compares ranges directly rather than through the locale, so a byte of a multi-byte UTF-8
// character is refused.
bool IstAsciiBuchstabeOderZiffer(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IstNamenszeichen(char c) { return IstAsciiBuchstabeOderZiffer(c) || c == '-' || c == '.' || c == '_'; }

bool IstHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Rounds half away from zero to `stellen` decimals and prints without trailing zeros.
std::string MitStellen(double wert, int stellen) {
    // Only 1 selects one decimal; any other value of `stellen` gives two. With one decimal, 1.25
    // becomes 12.5, rounds to 13 and yields 1.3.
    double faktor = stellen == 1 ? 10.0 : 100.0;
    return plattform::Text::Zahl(std::round(wert * faktor) / faktor);
}

}  // namespace

bool Ablageregeln::GueltigerSchluessel(std::optional<std::string_view> wert) {
    if (!wert) return false;
    auto text = *wert;
    // Only ASCII counts, so bytes and characters agree.
    if (text.empty() || text.size() > 100 || text.front() == '.') return false;
    for (char c : text)
        if (!IstNamenszeichen(c)) return false;
    return true;
}

bool Ablageregeln::GueltigeSha(std::optional<std::string_view> wert) {
    if (!wert) return false;
    // Both letter cases pass, so two accepted texts can differ and still mean the same digest.
    auto text = *wert;
    if (text.size() != 64) return false;
    for (char c : text)
        if (!IstHex(c)) return false;
    return true;
}

bool Ablageregeln::GueltigeDatei(std::optional<std::string_view> wert) {
    // The store takes the result names of builds, so it shares their rule.
    return wert && Bauvorschriften::GueltigerErgebnisname(std::string(*wert));
}

std::filesystem::path Ablageregeln::Pfad(const std::filesystem::path& ordner, std::string_view datei) {
    // The check must come before the loop: appending an absolute piece to a std::filesystem::path
    // would replace `ordner` instead of extending it.
    if (!GueltigeDatei(datei)) throw plattform::ArgumentFehler("Ungültiger Dateiname " + std::string(datei) + ".");
    auto pfad = ordner;
    std::size_t anfang = 0;
    // Appends one piece per round, so the platform's own separator is used. "a/b.txt" gives "a",
    // then "b.txt"; `anfang` is then 8, past the size of 7, and the loop ends.
    while (anfang <= datei.size()) {
        auto ende = datei.find('/', anfang);
        if (ende == std::string_view::npos) ende = datei.size();
        pfad /= std::filesystem::path(std::string(datei.substr(anfang, ende - anfang)));
        anfang = ende + 1;
    }
    return pfad;
}

std::string Ablageregeln::Groesse(std::int64_t bytes) {
    constexpr std::int64_t kb = 1024;
    constexpr std::int64_t mb = kb * 1024;
    constexpr std::int64_t gb = mb * 1024;
    // Negative counts also end here and print as plain bytes.
    if (bytes < kb) return std::to_string(bytes) + " B";
    auto n = static_cast<double>(bytes);
    if (bytes < mb) return MitStellen(n / kb, 1) + " KB";
    if (bytes < gb) return MitStellen(n / mb, 1) + " MB";
    return MitStellen(n / gb, 2) + " GB";
}

}  // namespace orvane::modell
