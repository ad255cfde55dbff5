/*
 * Turns a loosely typed value into text, either in its plain form or through a format with
 * placeholders. Numbers of the four accepted types are widened to double and share one routine,
 * which splits the magnitude into whole and fractional digits and then adds sign and separators.
 * Failure travels upwards as an empty optional: one placeholder that cannot be filled makes the
 * whole format fail, so callers get no partial text.
 */
#include "ui/controls/Textformat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "ui/kern/Standardtexte.h"

namespace orvane::ui {

namespace {

// Strings rather than single chars, because the French group separator U+202F needs more than one
// byte.
struct Kultur {
    std::string Dezimal;
    std::string Gruppe;
};

Kultur kultur() {
    // Asked on each call, so a changed language applies from the next number formatted.
    const std::string s = Standardtexte::Sprache();
    if (s == "en") return {".", ","};
    if (s == "fr") return {",", "\u202F"};
    return {",", "."};
}

// any_cast matches the exact stored type, so an unsigned or a short counts as no number here.
std::optional<double> zahl(const std::any& w) {
    if (const auto* v = std::any_cast<int>(&w)) return *v;
    if (const auto* v = std::any_cast<std::int64_t>(&w)) return static_cast<double>(*v);
    if (const auto* v = std::any_cast<double>(&w)) return *v;
    if (const auto* v = std::any_cast<float>(&w)) return *v;
    return std::nullopt;
}

bool ganz(const std::any& w) { return std::any_cast<int>(&w) != nullptr || std::any_cast<std::int64_t>(&w) != nullptr; }

// Expects bare digits, without sign or fraction. For "1234567" separators go in before indices 1
// and 4, where 6 and 3 digits remain.
std::string mitGruppen(const std::string& ziffern, const std::string& gruppe) {
    std::string aus;
    const std::size_t n = ziffern.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) aus += gruppe;
        aus += ziffern[i];
    }
    return aus;
}

// Standard numeric formats F, N, D and none; anything else does not fit.
std::optional<std::string> zahlText(double v, const std::string& art, bool istGanz) {
    const Kultur k = kultur();
    char buchstabe = art.empty() ? 'G' : static_cast<char>(std::toupper(static_cast<unsigned char>(art[0])));
    // -1 stands for no precision given, which F and N turn into 2 and D into no padding.
    int stellen = -1;
    if (art.size() > 1) {
        auto s = plattform::Text::LiesGanzzahl(art.substr(1));
        if (!s || *s < 0 || *s > 99) return std::nullopt;
        stellen = static_cast<int>(*s);
    }
    if (!std::isfinite(v)) return std::nullopt;
    const bool negativ = v < 0;
    const double betrag = std::fabs(v);
    std::string ganzteil, bruch;
    auto teile = [&](int nachkomma) {
        // Halves round away from zero, not to even.
        const double faktor = std::pow(10.0, nachkomma);
        // Rounding beforehand makes 2.5 with no decimals 3, where printf alone would give 2. From
        // 1e15 on the scaled value is left alone and printf gets the magnitude as it is.
        const double gerundet = betrag * faktor < 1e15 ? std::round(betrag * faktor) / faktor : betrag;
        char puffer[400];
        std::snprintf(puffer, sizeof puffer, "%.*f", nachkomma, gerundet);
        std::string t = puffer;
        const auto punkt = t.find('.');
        ganzteil = t.substr(0, punkt);
        bruch = punkt == std::string::npos ? "" : t.substr(punkt + 1);
    };
    switch (buchstabe) {
        case 'F': teile(stellen < 0 ? 2 : stellen); break;
        case 'N':
            teile(stellen < 0 ? 2 : stellen);
            ganzteil = mitGruppen(ganzteil, k.Gruppe);
            break;
        case 'D': {
            // Fits int and int64 only; a double is refused even when its value is whole. D5 turns
            // 42 into 00042.
            if (!istGanz) return std::nullopt;
            teile(0);
            while (static_cast<int>(ganzteil.size()) < stellen) ganzteil = "0" + ganzteil;
            break;
        }
        case 'G': {
            if (istGanz) {
                teile(0);
            } else {
                char puffer[64];
                // Fifteen significant digits hide binary residue, so 0.1 + 0.2 gives 0.3, and %g
                // drops trailing zeros.
                std::snprintf(puffer, sizeof puffer, "%.15g", betrag);
                std::string t = puffer;
                const auto punkt = t.find('.');
                ganzteil = t.substr(0, punkt);
                bruch = punkt == std::string::npos ? "" : t.substr(punkt + 1);
            }
            break;
        }
        default: return std::nullopt;
    }
    // The sign is decided on the rounded digits, so -0.004 with two decimals becomes 0.00 without
    // a minus. Separators are skipped because grouping may already be in place.
    std::string aus = negativ && (ganzteil.find_first_not_of("0.,\u202F") != std::string::npos ||
                                  bruch.find_first_not_of('0') != std::string::npos)
                          ? "-"
                          : "";
    aus += ganzteil;
    if (!bruch.empty()) aus += k.Dezimal + bruch;
    return aus;
}

}  // namespace

// "N1" becomes "{0:N1}"; a format that contains an opening brace counts as composite already and
// passes unchanged.
std::string Textformat::Zusammengesetzt(const std::string& format) {
    if (format.find('{') != std::string::npos) return format;
    return "{0:" + format + "}";
}

std::optional<std::string> Textformat::TextVon(const std::any& wert) {
    if (!wert.has_value()) return std::nullopt;
    if (const auto* s = std::any_cast<std::string>(&wert)) return *s;
    if (const auto* s = std::any_cast<const char*>(&wert)) return *s == nullptr ? std::nullopt : std::optional(std::string(*s));
    if (const auto* b = std::any_cast<bool>(&wert)) return *b ? "True" : "False";
    if (auto z = zahl(wert)) return zahlText(*z, "", ganz(wert));
    return std::nullopt;
}

std::optional<std::string> Textformat::Formatiere(const std::string& format, const std::any& wert) {
    std::string aus;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Placeholders are skipped as a whole below, so a brace met here is either doubled, giving
        // one literal brace, or stray, which makes the format invalid.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                aus += '}';
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            aus += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            aus += '{';
            ++i;
            continue;
        }
        const auto ende = format.find('}', i);
        if (ende == std::string::npos) return std::nullopt;
        const std::string feld = format.substr(i + 1, ende - i - 1);
        const auto doppel = feld.find(':');
        const std::string kopf = feld.substr(0, doppel);
        const std::string index(plattform::Text::Getrimmt(kopf));
        if (index != "0") return std::nullopt;  // one argument only
        const std::string art = doppel == std::string::npos ? "" : feld.substr(doppel + 1);
        std::optional<std::string> teil;
        // The format part applies to numbers only: "{0:F2}" with a string yields the string
        // itself. In English, "{0:N2}" with 1234.5 yields 1,234.50.
        if (auto z = zahl(wert))
            teil = zahlText(*z, art, ganz(wert));
        else
            teil = TextVon(wert);
        if (!teil) return std::nullopt;
        aus += *teil;
        i = ende;
    }
    return aus;
}

}  // namespace orvane::ui
