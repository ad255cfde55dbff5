#include "plattform/Json.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::plattform {

namespace {

void Unicode(std::string& aus, unsigned einheit) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    aus += "\\u";
    aus.push_back(Hex[(einheit >> 12) & 15]);
    aus.push_back(Hex[(einheit >> 8) & 15]);
    aus.push_back(Hex[(einheit >> 4) & 15]);
    aus.push_back(Hex[einheit & 15]);
}

bool MussMaskieren(unsigned char c) {
    return c < 0x20 || c >= 0x7F || c == '"' || c == '\\' || c == '&' || c == '\'' || c == '<' ||
           c == '>' || c == '+' || c == '`';
}

}  // namespace

namespace {

// Whether containers nest deeper than the limit, counted outside strings. For valid JSON this is
// the exact nesting depth; invalid text is refused by the parser anyway. A scan in front of the
// parser keeps reading linear: the parser's own callbacks would rescan parents.
bool ZuTief(std::string_view text) {
    int tiefe = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inText) {
            if (c == '\\') ++i;
            else if (c == '"') inText = false;
            continue;
        }
        if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++tiefe > Json::GroessteTiefe) return true;
        } else if (c == ']' || c == '}') {
            --tiefe;
        }
    }
    return false;
}

}  // namespace

namespace {

// Comments become blanks (a line comment keeps its line feed); a comma followed only by blanks
// and a closing bracket goes. Strings are copied untouched. Null when a comment is not closed.
std::optional<std::string> OhneKommentareUndKommas(std::string_view text) {
    std::string ohne;
    ohne.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            auto anfang = i++;
            while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
            ohne.append(text.substr(anfang, std::min(i, text.size() - 1) - anfang + 1));
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            ohne.push_back('\n');
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            auto ende = text.find("*/", i + 2);
            if (ende == std::string_view::npos) return std::nullopt;
            i = ende + 1;
            ohne.push_back(' ');
        } else {
            ohne.push_back(c);
        }
    }
    std::string aus;
    aus.reserve(ohne.size());
    for (std::size_t i = 0; i < ohne.size(); ++i) {
        char c = ohne[i];
        if (c == '"') {
            auto anfang = i++;
            while (i < ohne.size() && ohne[i] != '"') i += ohne[i] == '\\' ? 2 : 1;
            aus.append(ohne, anfang, std::min(i, ohne.size() - 1) - anfang + 1);
            continue;
        }
        if (c == ',') {
            auto naechstes = ohne.find_first_not_of(" \t\r\n", i + 1);
            if (naechstes != std::string::npos && (ohne[naechstes] == '}' || ohne[naechstes] == ']')) continue;
        }
        aus.push_back(c);
    }
    return aus;
}

}  // namespace

JsonWert Json::LiesNachsichtig(std::string_view text) {
    auto strikt = OhneKommentareUndKommas(text);
    if (!strikt) throw JsonFehler("Ungültiges JSON: ein Kommentar ist nicht abgeschlossen.");
    return Lies(*strikt);
}

std::string Json::SchreibeKonfiguration(const JsonWert& wert) {
    return wert.dump(2, ' ', false, JsonWert::error_handler_t::replace);
}

namespace {

// The parser's message quotes the token it stopped in, and in a body of garbage that token can be
// the whole body: the error text keeps only its beginning.
constexpr std::size_t HoechsteMeldung = 300;

JsonFehler Fehlertext(const nlohmann::json::exception& fehler) {
    return JsonFehler("Ungültiges JSON: " + Text::Gekuerzt(fehler.what(), HoechsteMeldung));
}

// JSON never holds a raw NUL (inside strings it must be escaped), but the parser takes one for the
// end of the input, so a document followed by a NUL and anything at all would pass.
void PruefeNullzeichen(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) throw JsonFehler("Ungültiges JSON: ein Nullzeichen im Text.");
}

// Checks the syntax without building anything; only the first error is kept.
struct Pruefer {
    std::optional<JsonFehler> fehler;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(JsonWert::number_integer_t) { return true; }
    bool number_unsigned(JsonWert::number_unsigned_t) { return true; }
    bool number_float(JsonWert::number_float_t, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(JsonWert::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(std::string&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& f) {
        fehler = Fehlertext(f);
        return false;
    }
};

// Where the value that starts at `anfang` of valid JSON ends.
std::size_t WertEnde(std::string_view text, std::size_t anfang) {
    int tiefe = 0;
    for (std::size_t i = anfang; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            if (tiefe == 0) return i + 1;
        } else if (c == '[' || c == '{') {
            ++tiefe;
        } else if (c == ']' || c == '}') {
            if (--tiefe == 0) return i + 1;
            if (tiefe < 0) return i;
        } else if (tiefe == 0 && (c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            return i;
        }
    }
    return text.size();
}

bool IstLeerraum(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

JsonWert Json::Lies(std::string_view text) {
    PruefeNullzeichen(text);
    if (ZuTief(text)) throw JsonFehler("Ungültiges JSON: mehr als 64 Ebenen verschachtelt.");
    try {
        return JsonWert::parse(text.begin(), text.end(), nullptr, true, false);
    } catch (const nlohmann::json::exception& f) {
        throw Fehlertext(f);
    }
}

bool Json::LiesElemente(std::string_view text, const std::function<void(const JsonWert&)>& element) {
    PruefeNullzeichen(text);
    if (ZuTief(text)) throw JsonFehler("Ungültiges JSON: mehr als 64 Ebenen verschachtelt.");
    Pruefer pruefer;
    if (!JsonWert::sax_parse(text.begin(), text.end(), &pruefer, nlohmann::json::input_format_t::json, true, false)) {
        if (pruefer.fehler) throw *pruefer.fehler;
        throw JsonFehler("Ungültiges JSON.");
    }
    // From here on the text is known to be valid: only the element boundaries are looked for.
    std::size_t i = 0;
    while (i < text.size() && IstLeerraum(text[i])) ++i;
    if (i >= text.size() || text[i] != '[') return false;
    ++i;
    for (;;) {
        while (i < text.size() && (IstLeerraum(text[i]) || text[i] == ',')) ++i;
        if (i >= text.size() || text[i] == ']') return true;
        const std::size_t ende = WertEnde(text, i);
        JsonWert wert;
        try {
            wert = JsonWert::parse(text.substr(i, ende - i), nullptr, true, false);
        } catch (const nlohmann::json::exception& f) {
            throw Fehlertext(f);
        }
        element(wert);
        i = ende;
    }
}

void Json::SchreibeText(std::string& aus, std::string_view text) {
    aus.push_back('"');
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Copy runs that need no escape in one go.
        std::size_t anfang = pos;
        while (pos < text.size() && !MussMaskieren(static_cast<unsigned char>(text[pos]))) ++pos;
        aus.append(text.data() + anfang, pos - anfang);
        if (pos >= text.size()) break;
        auto c = static_cast<unsigned char>(text[pos]);
        if (c < 0x80) {
            ++pos;
            switch (c) {
                case '\\': aus += "\\\\"; break;
                case '\b': aus += "\\b"; break;
                case '\f': aus += "\\f"; break;
                case '\n': aus += "\\n"; break;
                case '\r': aus += "\\r"; break;
                case '\t': aus += "\\t"; break;
                default: Unicode(aus, c);
            }
            continue;
        }
        char32_t z = Text::NaechstesZeichen(text, pos);
        if (z >= 0x10000) {
            z -= 0x10000;
            Unicode(aus, 0xD800 + static_cast<unsigned>(z >> 10));
            Unicode(aus, 0xDC00 + static_cast<unsigned>(z & 0x3FF));
        } else {
            Unicode(aus, static_cast<unsigned>(z));
        }
    }
    aus.push_back('"');
}

void Json::SchreibeZahl(std::string& aus, double wert) {
    if (!std::isfinite(wert)) throw ArgumentFehler("JSON kennt keine Zahl " + Text::Zahl(wert) + ".");
    aus += Text::Zahl(wert);
}

void Json::Schreibe(std::string& aus, const JsonWert& wert) {
    switch (wert.type()) {
        case JsonWert::value_t::null: aus += "null"; break;
        case JsonWert::value_t::boolean: aus += wert.get<bool>() ? "true" : "false"; break;
        case JsonWert::value_t::number_integer: aus += std::to_string(wert.get<std::int64_t>()); break;
        case JsonWert::value_t::number_unsigned: aus += std::to_string(wert.get<std::uint64_t>()); break;
        case JsonWert::value_t::number_float: SchreibeZahl(aus, wert.get<double>()); break;
        case JsonWert::value_t::string: SchreibeText(aus, wert.get_ref<const std::string&>()); break;
        case JsonWert::value_t::array: {
            aus.push_back('[');
            bool erstes = true;
            for (const auto& element : wert) {
                if (!erstes) aus.push_back(',');
                erstes = false;
                Schreibe(aus, element);
            }
            aus.push_back(']');
            break;
        }
        case JsonWert::value_t::object: {
            aus.push_back('{');
            bool erstes = true;
            for (const auto& [name, element] : wert.items()) {
                if (!erstes) aus.push_back(',');
                erstes = false;
                SchreibeText(aus, name);
                aus.push_back(':');
                Schreibe(aus, element);
            }
            aus.push_back('}');
            break;
        }
        case JsonWert::value_t::binary:
        case JsonWert::value_t::discarded: throw ArgumentFehler("Dieser JSON-Wert lässt sich nicht schreiben.");
    }
}

namespace {

void Eingerueckt(std::string& aus, const JsonWert& wert, int tiefe) {
    auto zeile = [&](int ebene) {
        aus.push_back('\n');
        aus.append(static_cast<std::size_t>(ebene) * 2, ' ');
    };
    if (wert.is_array() && !wert.empty()) {
        aus.push_back('[');
        bool erstes = true;
        for (const auto& element : wert) {
            if (!erstes) aus.push_back(',');
            erstes = false;
            zeile(tiefe + 1);
            Eingerueckt(aus, element, tiefe + 1);
        }
        zeile(tiefe);
        aus.push_back(']');
    } else if (wert.is_object() && !wert.empty()) {
        aus.push_back('{');
        bool erstes = true;
        for (const auto& [name, element] : wert.items()) {
            if (!erstes) aus.push_back(',');
            erstes = false;
            zeile(tiefe + 1);
            Json::SchreibeText(aus, name);
            aus += ": ";
            Eingerueckt(aus, element, tiefe + 1);
        }
        zeile(tiefe);
        aus.push_back('}');
    } else {
        Json::Schreibe(aus, wert);
    }
}

}  // namespace

std::string Json::SchreibeEingerueckt(const JsonWert& wert) {
    std::string aus;
    Eingerueckt(aus, wert, 0);
    return aus;
}

std::string Json::Schreibe(const JsonWert& wert) {
    std::string aus;
    Schreibe(aus, wert);
    return aus;
}

const char* Json::Artname(const JsonWert& wert) {
    switch (wert.type()) {
        case JsonWert::value_t::null: return "null";
        case JsonWert::value_t::boolean: return "Wahrheitswert";
        case JsonWert::value_t::number_integer:
        case JsonWert::value_t::number_unsigned:
        case JsonWert::value_t::number_float: return "Zahl";
        case JsonWert::value_t::string: return "Zeichenkette";
        case JsonWert::value_t::array: return "Liste";
        case JsonWert::value_t::object: return "Objekt";
        default: return "unbekannt";
    }
}

}  // namespace orvane::plattform
