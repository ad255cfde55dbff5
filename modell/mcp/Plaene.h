#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modell/arbeit/Aufgabe.h"

namespace orvane::modell {

// Display names of roadmap stages that have no title of their own: from the stage's plan heading
// ("Plan 27 im Einzelnen: Fenster"), from a description, or from the first task.
class Plaene {
public:
    static std::optional<std::string> NameAusUeberschrift(std::string_view ueberschrift, std::string_view etappe);
    static std::optional<std::string> Etappenname(std::string_view etappe, const std::vector<Aufgabe>& aufgaben);
    // More than four letters, at least one of them lower-case.
    static bool IstName(std::string_view text);
    static bool NurKennung(std::optional<std::string_view> text, std::string_view etappe);

    struct Benennung {
        std::string Name;
        std::optional<std::string> Beschreibung;
        // Taken from the first task's title or the bare stage.
        bool Geraten = false;
    };
    static Benennung Benenne(std::string_view etappe, std::optional<std::string_view> titel,
                             std::optional<std::string_view> beschreibung, const std::vector<Aufgabe>& aufgaben);
};

}  // namespace orvane::modell
