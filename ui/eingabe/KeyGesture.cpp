/*
 * Reads and prints key gestures. TryParse splits the text at "+", sends every piece but the last
 * through Modifikator and the last through LiesTaste, and fills in the gesture only when all
 * pieces are understood. ToString prints English modifier words that Modifikator reads back, while
 * Anzeige prints for menus, either with bare symbols or with words chosen by language. Both take
 * the key's text from Name. The word tables are built once and then only read.
 */
#include "ui/eingabe/KeyGesture.h"

#include <array>
#include <utility>

#include "plattform/Text.h"
#include "ui/eingabe/EingabeEreignis.h"
#include "ui/kern/Standardtexte.h"
#include "ui/text/satz/GeneralCategoryTable.h"

namespace orvane::ui {

namespace {

using plattform::Text;

// Number of Key members, None included. LiesTaste tries only values below it, so a member appended
// to Key stays unreadable until this grows too.
constexpr int keyAnzahl = 119;

// True when the word begins with an ASCII digit or, above U+00FF, any decimal digit: numeric
// words such as 65 must never read as a key value.
bool beginntMitZiffer(std::string_view wort) {
    std::size_t pos = 0;
    const char32_t c = Text::NaechstesZeichen(wort, pos);
    if (c >= U'0' && c <= U'9') return true;
    // Unicode has no decimal digits between U+0080 and U+00FF, so the table is asked only above
    // that range.
    return c > 0xFF && GeneralCategoryTable::Of(static_cast<std::int32_t>(c)) == GeneralCategory::Nd;
}

}  // namespace

std::optional<ModifierKeys> KeyGesture::Modifikator(std::string_view wort) {
    // The command words and U+2318 stand for Control and U+2303 for Windows, the same pairing
    // Anzeige prints as symbols. Entries must be lower case because the word is lowered before the
    // comparison.
    static const std::array<std::pair<std::string_view, ModifierKeys>, 20> woerter{{
        {"alt", ModifierKeys::Alt},          {"option", ModifierKeys::Alt},      {"\u2325", ModifierKeys::Alt},
        {"ctrl", ModifierKeys::Control},     {"strg", ModifierKeys::Control},    {"control", ModifierKeys::Control},
        {"cmd", ModifierKeys::Control},      {"command", ModifierKeys::Control}, {"primary", ModifierKeys::Control},
        {"\u2318", ModifierKeys::Control},   {"shift", ModifierKeys::Shift},     {"umschalt", ModifierKeys::Shift},
        {"maj", ModifierKeys::Shift},        {"maiusc", ModifierKeys::Shift},    {"\u21E7", ModifierKeys::Shift},
        {"win", ModifierKeys::Windows},      {"windows", ModifierKeys::Windows}, {"meta", ModifierKeys::Windows},
        {"super", ModifierKeys::Windows},    {"\u2303", ModifierKeys::Windows},
    }};
    const std::string klein = Text::Klein(wort);
    for (const auto& [w, m] : woerter)
        if (klein == w) return m;
    return std::nullopt;
}

std::optional<Key> KeyGesture::LiesTaste(std::string_view wort) {
    if (wort.empty()) return std::nullopt;
    // A single digit must be taken before beginntMitZiffer turns numeric words away: "7" gives D0
    // + 7, which is D7, while "77" gives none.
    if (wort.size() == 1 && wort[0] >= '0' && wort[0] <= '9')
        return static_cast<ui::Key>(static_cast<int>(ui::Key::D0) + (wort[0] - '0'));
    static const std::array<std::pair<std::string_view, ui::Key>, 16> aliase{{
        {"backspace", ui::Key::Back},  {"r\u00FCck", ui::Key::Back},     {"return", ui::Key::Enter},
        {"eingabe", ui::Key::Enter},   {"esc", ui::Key::Escape},         {"leertaste", ui::Key::Space},
        {"pgup", ui::Key::PageUp},     {"bildauf", ui::Key::PageUp},     {"pgdn", ui::Key::PageDown},
        {"bildab", ui::Key::PageDown}, {"ins", ui::Key::Insert},         {"einfg", ui::Key::Insert},
        {"del", ui::Key::Delete},      {"entf", ui::Key::Delete},        {"plus", ui::Key::OemPlus},
        {"minus", ui::Key::OemMinus},
    }};
    const std::string klein = Text::Klein(wort);
    for (const auto& [w, k] : aliase)
        if (klein == w) return k;
    if (beginntMitZiffer(wort)) return std::nullopt;
    // Starting at 1 keeps "None" from being read as a key.
    for (int i = 1; i < keyAnzahl; ++i) {
        const auto k = static_cast<ui::Key>(i);
        // A modifier key cannot be the main key of a gesture.
        if (k >= ui::Key::LeftShift && k <= ui::Key::RWin) continue;
        if (Text::GleichOhneFall(wort, ui::Name(k))) return k;
    }
    return std::nullopt;
}

bool KeyGesture::TryParse(std::string_view text, KeyGesture& gesture) {
    gesture = KeyGesture{};
    if (Text::IstLeer(text) || Text::Laenge(text) > Hoechstlaenge) return false;
    const auto teile = Text::Teile(text, '+');
    auto modifikatoren = ModifierKeys::None;
    for (std::size_t i = 0; i + 1 < teile.size(); ++i) {
        const auto m = Modifikator(Text::Getrimmt(teile[i]));
        // Different words for one modifier count as a repetition: "Ctrl+Strg+S" fails at the
        // second piece because both give Control. An empty piece fails too, so the plus key is
        // written "Ctrl+plus", not "Ctrl++".
        if (!m || Hat(modifikatoren, *m)) return false;
        modifikatoren = modifikatoren | *m;
    }
    const auto taste = LiesTaste(Text::Getrimmt(teile.back()));
    if (!taste) return false;
    gesture = KeyGesture{*taste, modifikatoren};
    return true;
}

std::string KeyGesture::Name(ui::Key key) {
    if (key >= ui::Key::D0 && key <= ui::Key::D9)
        return std::string(1, static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(ui::Key::D0))));
    return ui::Name(key);
}

std::string KeyGesture::ToString() const {
    std::string aus;
    // The output order is fixed, whatever order was parsed: "shift+strg+s" comes out as
    // "Ctrl+Shift+S".
    if (Hat(Modifikatoren, ModifierKeys::Control)) aus += "Ctrl+";
    if (Hat(Modifikatoren, ModifierKeys::Windows)) aus += "Win+";
    if (Hat(Modifikatoren, ModifierKeys::Alt)) aus += "Alt+";
    if (Hat(Modifikatoren, ModifierKeys::Shift)) aus += "Shift+";
    return aus + Name(Key);
}

std::string KeyGesture::Anzeige(const KeyGesture& gesture, bool symbole) {
    return Anzeige(gesture, symbole, Standardtexte::Sprache());
}

std::string KeyGesture::Anzeige(const KeyGesture& gesture, bool symbole, std::string_view sprache) {
    const auto m = gesture.Modifikatoren;
    std::string aus;
    if (symbole) {
        // Symbols follow each other without "+", so TryParse cannot read back a combination
        // printed this way.
        if (Hat(m, ModifierKeys::Windows)) aus += "\u2303";
        if (Hat(m, ModifierKeys::Alt)) aus += "\u2325";
        if (Hat(m, ModifierKeys::Shift)) aus += "\u21E7";
        if (Hat(m, ModifierKeys::Control)) aus += "\u2318";
        return aus + Name(gesture.Key);
    }
    // Codes are compared exactly. Control and Shift with S give "Strg+Umschalt+S" for "de" and
    // "Ctrl+Maj+S" for "fr".
    const bool deutsch = sprache != "en" && sprache != "fr" && sprache != "it";
    const char* strg = deutsch ? "Strg" : "Ctrl";
    const char* umschalt = deutsch ? "Umschalt" : sprache == "en" ? "Shift" : sprache == "fr" ? "Maj" : "Maiusc";
    if (Hat(m, ModifierKeys::Control)) aus += std::string(strg) + "+";
    if (Hat(m, ModifierKeys::Windows)) aus += "Win+";
    if (Hat(m, ModifierKeys::Alt)) aus += "Alt+";
    if (Hat(m, ModifierKeys::Shift)) aus += std::string(umschalt) + "+";
    return aus + Name(gesture.Key);
}

}  // namespace orvane::ui
