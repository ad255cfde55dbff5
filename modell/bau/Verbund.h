#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orvane::modell {

// A federation of central services: each node is named by a two-letter lower-case code, and a
// computer of another node is labelled with its name, " @" and the code, optionally followed by
// a blank and further text ("Laptop @bs (Büro)").
class Verbund {
public:
    // The computer name and the node code of a label; a label without a valid node mark gives
    // the whole trimmed label and no code.
    static std::pair<std::string, std::optional<std::string>> RechnerUndKnoten(const std::optional<std::string>& label);

    struct Nummer {
        std::optional<std::string> Knoten;
        std::int64_t Nr = 0;
    };
    // An order number as agents type it: "42", "#42", "ab-42"; null for anything else, a number
    // of 0 or below and a bad node code (VerbundNummer.cpp).
    static std::optional<Nummer> LiesNummer(std::optional<std::string_view> text);
};

}  // namespace orvane::modell
