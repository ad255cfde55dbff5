#pragma once

// Turns a menu element into the entry tree a host's own menu machinery shows: ids in pre-order
// (at most 4096 entries), sub-menus at most 32 levels deep, texts with mnemonic markers, gesture
// texts and check states.

#include <memory>
#include <string>
#include <string_view>

#include "ui/eingabe/IMenuequelle.h"
#include "ui/eingabe/NativerMenueeintrag.h"

namespace orvane::ui {

class NativesMenue {
public:
    static constexpr std::int32_t Hoechstzahl = 4096;
    static constexpr int Tiefengrenze = 32;
    static constexpr std::size_t Textlaenge = 256;

    struct Zerlegung {
        std::string Text;
        std::string Klartext;
        bool HatZugriffstaste = false;
        char16_t Zugriffszeichen = 0;
    };

    // The shared separator that hosts put before the entries they add to a system menu.
    static const NativerMenueeintrag& Trennlinie();
    // Empty for null.
    static NativerMenueeintrag::Liste Aus(const std::shared_ptr<IMenuequelle>& element);
    // The entry with this id, or null. Null `eintraege` is an argument error.
    static const NativerMenueeintrag* Finde(const NativerMenueeintrag::Liste& eintraege, std::int32_t id);
    // Reads the mnemonic markers of a header text; the plain text stops at 256 UTF-16 units.
    static Zerlegung Zerlege(std::string_view text);
    // One level of entries from the element's items; `zaehler` is the next id.
    static NativerMenueeintrag::Liste Ebene(const IMenuequelle& element, int ebene, std::int32_t& zaehler);
};

}  // namespace orvane::ui
