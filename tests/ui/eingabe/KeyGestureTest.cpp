/*
 * Checks how key gestures travel between text and the pair of key and modifiers. Valid texts must
 * parse to the expected pair whatever the letter case, the spaces around the parts or the order of
 * modifiers, and refused texts must leave an empty gesture behind. The printed form and the
 * localised display form are compared with fixed strings. A last loop joins both directions by
 * parsing what ToString produced.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/eingabe/KeyGesture.h"

namespace orvane::ui {
namespace {

constexpr auto CtrlShift = ModifierKeys::Control | ModifierKeys::Shift;
constexpr auto Alle = ModifierKeys::Control | ModifierKeys::Alt | ModifierKeys::Shift | ModifierKeys::Windows;

TEST(KeyGestureTest, GueltigeTexte) {
    struct Fall {
        std::string text;
        Key key;
        ModifierKeys mod;
    };
    const Fall faelle[] = {
        {"Strg+Umschalt+S", Key::S, CtrlShift},
        {"ctrl+shift+s", Key::S, CtrlShift},
        {" umschalt + strg + s ", Key::S, CtrlShift},
        {"F5", Key::F5, ModifierKeys::None},
        {"Strg+5", Key::D5, ModifierKeys::Control},
        {"Strg+Plus", Key::OemPlus, ModifierKeys::Control},
        {"\u2318+\u21E7+A", Key::A, CtrlShift},
        {"alt+PAGEDOWN", Key::PageDown, ModifierKeys::Alt},
        {"Super+Entf", Key::Delete, ModifierKeys::Windows},
        {"Option+Rück", Key::Back, ModifierKeys::Alt},
        {"Win+OemComma", Key::OemComma, ModifierKeys::Windows},
    };
    for (const auto& f : faelle) {
        KeyGesture g;
        EXPECT_TRUE(KeyGesture::TryParse(f.text, g)) << f.text;
        EXPECT_EQ(g, (KeyGesture{f.key, f.mod})) << f.text;
    }
}

TEST(KeyGestureTest, UngueltigeTexteGebenNone) {
    // Refused are repeated modifiers even under two names (Strg and Control), empty parts,
    // modifier keys in the place of the key, plain key numbers such as 65, and symbols that are
    // not joined by a plus. A single digit still parses as a digit key, but the Arabic digit five
    // does not.
    const std::string faelle[] = {
        "", "   ", "Ctrl+Ctrl+A", "Strg+Control+A", "Alt+", "+", "Ctrl++", "Strg+65", "Alt+LeftShift",
        "Ctrl+RWin", "Hyper+A", "Ctrl+None", "Ctrl+200", "\u2318\u21E7A", "Ctrl+\u0665", "Ctrl+Shift+",
        // 65 units, otherwise a valid gesture
        "Ctrl+" + std::string(59, ' ') + "A",
    };
    for (const auto& text : faelle) {
        // Starts with a filled gesture, so the comparison with an empty one proves that a failed
        // parse resets the output.
        KeyGesture g{Key::A, ModifierKeys::Alt};
        EXPECT_FALSE(KeyGesture::TryParse(text, g)) << text;
        EXPECT_EQ(g, KeyGesture{}) << text;
    }
    KeyGesture g;
    EXPECT_TRUE(KeyGesture::TryParse("Ctrl+" + std::string(58, ' ') + "A", g));  // 64 units pass
}

TEST(KeyGestureTest, DruckformUndAnzeige) {
    const KeyGesture alle{Key::OemPlus, Alle};
    // The printed order is fixed and does not follow the order in which the flags were combined.
    EXPECT_EQ(alle.ToString(), "Ctrl+Win+Alt+Shift+OemPlus");
    EXPECT_EQ(KeyGesture::Anzeige(alle, false, "it"), "Ctrl+Win+Alt+Maiusc+OemPlus");
    EXPECT_EQ(KeyGesture::Anzeige(alle, false, "fr"), "Ctrl+Win+Alt+Maj+OemPlus");
    EXPECT_EQ(KeyGesture::Anzeige(alle, false, "en"), "Ctrl+Win+Alt+Shift+OemPlus");
    // An unknown language falls back to the German names.
    EXPECT_EQ(KeyGesture::Anzeige(alle, false, "xx"), "Strg+Win+Alt+Umschalt+OemPlus");
    EXPECT_EQ(KeyGesture::Anzeige(alle, true), "\u2303\u2325\u21E7\u2318OemPlus");
    // The current language is German unless a host switches it.
    EXPECT_EQ(KeyGesture::Anzeige(KeyGesture{Key::S, CtrlShift}, false), "Strg+Umschalt+S");
    EXPECT_EQ(KeyGesture::Anzeige(KeyGesture{Key::D5, ModifierKeys::Alt}, false), "Alt+5");
    EXPECT_EQ(KeyGesture::Name(Key::D0), "0");
    EXPECT_EQ(KeyGesture::Name(Key::PageUp), "PageUp");
    // A value without a name prints as its number, and that text does not parse back: Ctrl+200 is
    // among the refused texts above.
    EXPECT_EQ(KeyGesture::Name(static_cast<Key>(200)), "200");
}

TEST(KeyGestureTest, GedruckteFormLiestSichZurueck) {
    for (int k = 1; k < 119; ++k) {
        const KeyGesture g{static_cast<Key>(k), ModifierKeys::Control | ModifierKeys::Windows};
        KeyGesture zurueck;
        // Modifier keys can be printed as the main key but not read back, so for them the parse
        // has to fail.
        const bool modifikatortaste = g.Key >= Key::LeftShift && g.Key <= Key::RWin;
        EXPECT_EQ(KeyGesture::TryParse(g.ToString(), zurueck), !modifikatortaste) << g.ToString();
        if (!modifikatortaste) {
            EXPECT_EQ(zurueck, g) << g.ToString();
        }
    }
}

}  // namespace
}  // namespace orvane::ui
