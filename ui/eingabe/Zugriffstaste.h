#pragma once

// Access keys: any element may carry a gesture text in the attached property `Taste`; a key press
// that reaches its window unhandled triggers the element registered for that key and modifier
// combination (a button is clicked, anything else takes focus).
//
// The registry is process-wide: one ordered list of (weak element, gesture) entries, newest last,
// at most 10000, guarded by one lock. An element leaves it when its `Taste` changes or once it has
// been collected (noticed by `Merke` and `Suche`).

#include <cstdint>
#include <optional>
#include <string>

#include "ui/eingabe/Key.h"
#include "ui/eingabe/ModifierKeys.h"
#include "ui/kern/OrvanePropertyVon.h"
#include "ui/kern/Typ.h"

namespace orvane::ui {

class OrvaneObject;
class UIElement;
class Visual;

class Zugriffstaste {
public:
    static const Typ& Klasse() {
        static const Typ typ{"Zugriffstaste", "orvane::ui::Zugriffstaste", nullptr};
        return typ;
    }
    static constexpr std::size_t Hoechstzahl = 10000;
    static constexpr std::int64_t Besuchsbudget = 1000000;
    static constexpr int Tiefengrenze = 1024;
    static constexpr int Fokusbudget = 10000;

    static const OrvanePropertyVon<std::optional<std::string>>* TasteProperty();
    static std::optional<std::string> GetTaste(const OrvaneObject* element);
    static void SetTaste(OrvaneObject* element, std::optional<std::string> taste);

    // Re-registers the element with the gesture the text gives; a text that does not parse, or a
    // full registry, leaves it without an access key. Objects that are no UI elements are ignored.
    static void Merke(OrvaneObject* element, const std::optional<std::string>& text);
    // The enabled, visible element of wurzel's tree registered for exactly this key and these
    // modifiers; the earliest in tree order wins, the newer registration on equal positions.
    static UIElement* Suche(UIElement* wurzel, Key key, ModifierKeys modifikatoren);
    // Triggers the element through its own access-key action.
    static void Loese(UIElement* element);
    // The default action: focus for the element, else for the first focusable element below it.
    static void Fokussiere(UIElement& element);

    // Whether element lies visibly in wurzel's tree, and its pre-order position there.
    static bool Stelle(const Visual* wurzel, const Visual* element, std::int64_t& position);
    static bool Zaehle(const Visual* knoten, const Visual* ziel, std::int64_t& zaehler, std::int64_t& budget,
                       int tiefe);
    // Entries of the registry, collected ones included (for tests).
    static std::size_t Anzahl();
};

}  // namespace orvane::ui
