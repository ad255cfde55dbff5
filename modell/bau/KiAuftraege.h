#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "modell/bau/KiEingabe.h"

namespace orvane::modell {

// AI jobs: build orders whose rule name is "ki-" followed by the job's kind, with a KiEingabe
// as their input text.
class KiAuftraege {
public:
    static constexpr std::string_view Praefix = "ki-";
    static constexpr std::array<std::string_view, 6> Arten{"frage",    "arbeit",   "review",
                                                           "zerlegen", "security", "zweigreview"};
    static constexpr std::size_t HoechstensAuftrag = 18'000;
    static constexpr std::size_t HoechstensSitzung = 100;

    // Whether the rule name names an AI job: "ki-" and at least one more character.
    static bool Ist(std::optional<std::string_view> vorschrift);
    // The kind after "ki-".
    static std::string Name(std::string_view vorschrift);
    // The input, or nothing when it is missing or invalid. A session id that is too long is
    // dropped, not refused.
    static std::optional<KiEingabe> Lies(std::optional<std::string_view> text);
    static std::string Schreibe(const KiEingabe& eingabe);
    // 1 to 100 characters from ASCII letters, digits, "-", ".", "/", ":" and "_", not beginning
    // with "-".
    static bool GueltigesModell(std::optional<std::string_view> modell);
    // "artefakte/steuerhof/<nr>/antwort.md".
    static std::string Antwort(std::int64_t nr);
    // "artefakte/steuerhof/<nr>/aenderungen.patch".
    static std::string Patch(std::int64_t nr);
};

}  // namespace orvane::modell
