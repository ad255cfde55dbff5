#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "modell/Datensatz.h"

namespace orvane::ki {

// A provider of an OpenAI-compatible chat-completion API: a public one that needs a key, or a
// model server on this computer.
struct KiAnbieter {
    std::string Name{};
    std::string Anzeige{};
    // Base address of the API; "/chat/completions" is appended.
    std::string Adresse{};
    // A model server on this computer.
    bool Lokal = false;
    std::optional<std::string> Vorgabemodell{};

    ORVANE_DATENSATZ(KiAnbieter, Name, Anzeige, Adresse, Lokal, Vorgabemodell)

    // The known providers in their fixed order.
    static std::span<const KiAnbieter> Alle();
    // The first provider of that name (exact comparison), or none.
    static std::optional<KiAnbieter> Finde(std::string_view name);
};

}  // namespace orvane::ki
