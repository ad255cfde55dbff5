/*
 * Reads values out of JSON documents by path, derives file names from download addresses and
 * checks installed versions against a request. JsonPfad lets PfadTeile cut the path, walks one
 * segment at a time with a pointer into the caller's document, hands filter segments to Gefiltert
 * and turns the element it ends on into text through Text(). Dateiname cuts an address down to its
 * last path piece before it decodes and checks that piece. The word lists are function-local
 * statics handed out by reference, so callers share one copy.
 */
#include "modell/ressourcen/Geraetepflege.h"

#include <algorithm>

#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::JsonWert;

namespace {

bool NurZiffern(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int HexWert(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes once, from left to right: "%2541" becomes "%41" and not "A". A "%" without two hex
// digits after it is kept as it stands, so "100%" passes unchanged.
std::string Entschluesselt(std::string_view text) {
    std::string aus;
    aus.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int hoch = HexWert(text[i + 1]), tief = HexWert(text[i + 2]);
            if (hoch >= 0 && tief >= 0) {
                aus.push_back(static_cast<char>(hoch * 16 + tief));
                i += 2;
                continue;
            }
        }
        aus.push_back(text[i]);
    }
    return aus;
}

// A decoded piece that could leave the download folder or confuse a file system is no file name.
bool SichererName(std::string_view name) {
    if (name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Plain char may be signed; without the cast the bytes of a UTF-8 letter such as "ü" would
        // be negative, count as below 0x20 and be refused.
        auto b = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || b < 0x20 || b == 0x7F;
    });
}

// The array elements that match one filter segment "[k=v,...]".
const JsonWert* Gefiltert(const JsonWert& feld, std::string_view segment) {
    std::vector<std::pair<std::string, std::string>> paare;
    // JsonPfad has checked that both brackets are there, so cutting one character off each end
    // stays in range. A piece without "=" is skipped; with no pairs left, as for "[]", all_of is
    // true and the first object element is taken.
    for (auto stueck : plattform::Text::Teile(segment.substr(1, segment.size() - 2), ',')) {
        auto gleich = stueck.find('=');
        if (gleich == std::string_view::npos) continue;
        paare.emplace_back(plattform::Text::Getrimmt(stueck.substr(0, gleich)),
                           plattform::Text::Getrimmt(stueck.substr(gleich + 1)));
    }
    for (const auto& element : feld) {
        if (!element.is_object()) continue;
        bool passt = std::all_of(paare.begin(), paare.end(), [&](const auto& paar) {
            auto it = element.find(paar.first);
            if (it == element.end()) return false;
            // Comparing texts lets "[major=8]" match the number 8 as well as the string "8". A
            // property that holds an object, an array or null has no text and never matches.
            auto text = Geraetepflege::Text(*it);
            return text && *text == paar.second;
        });
        if (passt) return &element;
    }
    return nullptr;
}

}  // namespace

const std::vector<std::string>& Geraetepflege::Gruppen() {
    static const std::vector<std::string> gruppen{"KI", "Laufzeiten", "Mikrocontroller", "Editoren", "Eigene"};
    return gruppen;
}

const std::set<std::string>& Geraetepflege::Wege() {
    static const std::set<std::string> wege{"dotnet", "node", "java",    "vscode", "python", "pwsh",        "go",
                                            "rust",   "cmake", "npm", "pip", "archiv", "arduino-kern"};
    return wege;
}

const std::set<std::string>& Geraetepflege::Erkennungen() {
    static const std::set<std::string> arten{"npm", "pypi", "github", "json", "text"};
    return arten;
}

const std::set<std::string>& Geraetepflege::Plattformen() {
    static const std::set<std::string> plattformen{"alle",      "win-x64",   "win-arm64",  "osx-arm64",
                                                   "osx-x64",   "linux-x64", "linux-arm64"};
    return plattformen;
}

const std::vector<std::string>& Geraetepflege::Sonderfaelle() {
    static const std::vector<std::string> liste{"gemini"};
    return liste;
}

// Dots inside brackets do not split: "a.b[k=1.5].c" gives "a", "b", "[k=1.5]", "c". Empty segments
// are dropped, so "a..b" reads like "a.b".
std::vector<std::string> Geraetepflege::PfadTeile(std::string_view pfad) {
    std::vector<std::string> roh;
    std::string aktuell;
    int tiefe = 0;
    for (char c : pfad) {
        if (c == '[') ++tiefe;
        else if (c == ']') --tiefe;
        if (c == '.' && tiefe == 0) {
            if (!aktuell.empty()) roh.push_back(std::move(aktuell));
            // A moved-from string has an unspecified value, so it is cleared before it collects
            // the next segment.
            aktuell.clear();
        } else {
            aktuell.push_back(c);
        }
    }
    if (!aktuell.empty()) roh.push_back(std::move(aktuell));

    std::vector<std::string> teile;
    for (auto& segment : roh) {
        auto klammer = segment.find('[');
        if (klammer != std::string::npos && klammer > 0) {
            teile.push_back(segment.substr(0, klammer));
            teile.push_back(segment.substr(klammer));
        } else {
            teile.push_back(std::move(segment));
        }
    }
    return teile;
}

// An empty path has no segments and yields the text of the element itself.
std::optional<std::string> Geraetepflege::JsonPfad(const JsonWert& element, std::string_view pfad) {
    const JsonWert* aktuell = &element;
    for (const auto& segment : PfadTeile(pfad)) {
        if (segment.size() >= 2 && segment.front() == '[' && segment.back() == ']') {
            if (!aktuell->is_array()) return std::nullopt;
            aktuell = Gefiltert(*aktuell, segment);
            if (!aktuell) return std::nullopt;
        } else if (aktuell->is_array() && NurZiffern(segment)) {
            // Long digit runs are past any array's end, so they need no number.
            auto index = segment.size() > 9 ? std::nullopt : plattform::Text::LiesGanzzahl(segment);
            if (!index || static_cast<std::size_t>(*index) >= aktuell->size()) return std::nullopt;
            aktuell = &(*aktuell)[static_cast<std::size_t>(*index)];
        } else {
            // Digits below an object arrive here and are looked up as a property name; a name
            // below an array ends here with null.
            if (!aktuell->is_object()) return std::nullopt;
            auto it = aktuell->find(segment);
            if (it == aktuell->end()) return std::nullopt;
            aktuell = &*it;
        }
    }
    return Text(*aktuell);
}

std::optional<std::string> Geraetepflege::Text(const JsonWert& element) {
    switch (element.type()) {
        case JsonWert::value_t::string: return element.get<std::string>();
        case JsonWert::value_t::boolean: return element.get<bool>() ? "true" : "false";
        case JsonWert::value_t::number_integer:
        case JsonWert::value_t::number_unsigned:
        case JsonWert::value_t::number_float: return element.dump();
        default: return std::nullopt;
    }
}

std::optional<std::string> Geraetepflege::Dateiname(const std::optional<std::string>& adresse) {
    if (!adresse) return std::nullopt;
    std::string_view text = plattform::Text::Getrimmt(*adresse);
    // An absolute address starts with a scheme (RFC 3986, 3.1).
    auto doppelpunkt = text.find(':');
    if (doppelpunkt == std::string_view::npos || doppelpunkt == 0) return std::nullopt;
    auto schema = text.substr(0, doppelpunkt);
    auto istSchemaZeichen = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
               c == '.';
    };
    if (!((schema[0] >= 'a' && schema[0] <= 'z') || (schema[0] >= 'A' && schema[0] <= 'Z')) ||
        !std::all_of(schema.begin(), schema.end(), istSchemaZeichen))
        return std::nullopt;
    auto rest = text.substr(doppelpunkt + 1);
    // Query and fragment go first, since they may hold slashes that the search for the last "/"
    // would take for path separators.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.starts_with("//")) {
        // The search starts at 2 to step over the "//". The authority has to go, or an address
        // without a path would give its host as the file name.
        auto ende = rest.find('/', 2);
        auto autoritaet = rest.substr(2, ende == std::string_view::npos ? std::string_view::npos : ende - 2);
        if (autoritaet.empty() && !plattform::Text::GleichOhneFall(schema, "file")) return std::nullopt;
        rest = ende == std::string_view::npos ? std::string_view("/") : rest.substr(ende);
    }
    auto letzter = rest.rfind('/');
    auto stueck = letzter == std::string_view::npos ? rest : rest.substr(letzter + 1);
    // Decoding comes after the cut at the last slash, and the name check after decoding:
    // "a%2Fb.zip" stays one piece, decodes to "a/b.zip" and is refused.
    auto name = Entschluesselt(stueck);
    // Escapes whose bytes are no valid UTF-8, such as "%FF", leave the piece in its undecoded
    // form.
    if (!plattform::Text::IstGueltigesUtf8(name)) name = std::string(stueck);
    if (!SichererName(name)) return std::nullopt;
    return name;
}

// With nothing installed the result is false for every request, "neueste" included.
bool Geraetepflege::Erfuellt(std::string_view wunsch, const std::vector<std::string>& fassungen) {
    if (wunsch == "neueste") return !fassungen.empty();
    return std::any_of(fassungen.begin(), fassungen.end(),
                       [&](const std::string& f) { return Werkzeugpflege::Passt(f, wunsch); });
}

}  // namespace orvane::modell
