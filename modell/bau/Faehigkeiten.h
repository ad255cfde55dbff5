#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::modell {

// Capability questions: build orders whose rule name is "faehigkeit-" followed by a capability
// that a computer offers; the input is plain text.
class Faehigkeiten {
public:
    static constexpr std::string_view Praefix = "faehigkeit-";

    static bool Ist(std::optional<std::string_view> vorschrift);
    // The capability after "faehigkeit-".
    static std::string Name(std::string_view vorschrift);
    // The answer file of an AI job or a capability question: "artefakte/steuerhof/<nr>/antwort.md".
    static std::string Antwort(std::int64_t nr);
};

}  // namespace orvane::modell
