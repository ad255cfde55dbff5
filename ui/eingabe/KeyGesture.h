#pragma once

// A key with the modifier keys held with it, as menus show it (Strg+Umschalt+S). The text form
// reads modifier words in German, English, French and Italian and the macOS modifier symbols;
// `ToString` prints the invariant English form and `Anzeige` the form of the UI language.
//
// Gesture text: pieces joined by "+", each trimmed of white space; every piece but the last is a
// modifier word (no modifier twice), the last names the key. At most 64 UTF-16 units in all.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/eingabe/Key.h"
#include "ui/eingabe/ModifierKeys.h"

namespace orvane::ui {

struct KeyGesture {
    ui::Key Key = ui::Key::None;
    ModifierKeys Modifikatoren = ModifierKeys::None;

    static constexpr std::size_t Hoechstlaenge = 64;

    // False for malformed text, which leaves (None, None) in `gesture`; never throws.
    static bool TryParse(std::string_view text, KeyGesture& gesture);
    std::string ToString() const;
    // Menu items pass symbole = false.
    static std::string Anzeige(const KeyGesture& gesture, bool symbole);
    // The same for a given language code ("de", "en", "fr", "it"; any other reads as German).
    static std::string Anzeige(const KeyGesture& gesture, bool symbole, std::string_view sprache);
    // "0" … "9" for D0 … D9, the member name otherwise, the number for a value without member.
    static std::string Name(ui::Key key);
    static std::optional<ModifierKeys> Modifikator(std::string_view wort);
    static std::optional<ui::Key> LiesTaste(std::string_view wort);

    friend bool operator==(const KeyGesture&, const KeyGesture&) = default;
};

static_assert(sizeof(KeyGesture) == 2);

}  // namespace orvane::ui
