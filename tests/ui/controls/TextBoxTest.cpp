// The text box: its change protocol, the key table, clipboard, Enter action, pointer gestures,
// caret blink, composition and the Text property.
#include <gtest/gtest.h>

#include "tests/ui/controls/Textfeldhilfen.h"
#include "ui/controls/TextBox.h"
#include "ui/eingabe/Utf16.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {
namespace {

using Fenster = test::Kastenfenster<TextBox>;
constexpr auto Strg = ModifierKeys::Control;
constexpr auto Umschalt = ModifierKeys::Shift;

// Copies the buffer's view into a string of its own, so the result stays valid after a later edit.
// Comparing UTF-16 units shows CR and LF one by one.
std::u16string Einheiten(TextBox& b) { return std::u16string(b.Puffer().Text()); }

// Three keys give three pairs of events but one undo step, so a single Ctrl+Z goes from "abc"
// straight to the empty text with the caret at 0.
TEST(TextBoxTest, TippenMeldetJeZeichenUndIstEinSchritt) {
    Fenster f;
    f.Tippe(U"abc");
    // Reading the protocol also empties it: a second call returns just what was raised since the
    // first.
    EXPECT_EQ(f.Protokoll(), "TextChanged SelectionChanged TextChanged SelectionChanged TextChanged SelectionChanged");
    EXPECT_EQ(f.Kasten->Text(), "abc");
    EXPECT_TRUE(f.Taste(Key::Z, Strg));
    EXPECT_EQ(f.Kasten->Text(), "");
    EXPECT_EQ(f.Kasten->CaretIndex(), 0);
    EXPECT_TRUE(f.Taste(Key::Z, Strg | Umschalt)) << "Ctrl+Shift+Z redoes";
    EXPECT_EQ(f.Kasten->Text(), "abc");
    // Undoes again, so that Ctrl+Y has something to redo; both redo keys must lead to the same
    // text.
    f.Taste(Key::Z, Strg);
    EXPECT_TRUE(f.Taste(Key::Y, Strg));
    EXPECT_EQ(f.Kasten->Text(), "abc");

    // Redo left the caret at the end, so two Backspaces cut "abc" to "a". One undo has to bring
    // both characters back.
    f.Taste(Key::Back);
    f.Taste(Key::Back);
    f.Taste(Key::Z, Strg);
    EXPECT_EQ(f.Kasten->Text(), "abc") << "two Backspaces, one step";
    // The caret stands between a and b. Backspace takes "a" and leaves "bc", Delete takes "b" and
    // leaves "c"; the undo reverts the Delete alone.
    f.Kasten->Select(1, 0);
    f.Taste(Key::Back);
    f.Taste(Key::Delete);
    f.Taste(Key::Z, Strg);
    EXPECT_EQ(f.Kasten->Text(), "bc") << "Backspace then Delete are two steps";
}

// Taste returns whether the box handled the key. Each row fixes that answer, because a key
// reported as handled by mistake would be lost to whatever else wants it, such as focus movement
// on Tab.
TEST(TextBoxTest, Tastentabelle) {
    struct Fall {
        const char* Name;
        Key Taste;
        ModifierKeys Mod;
        // Goes into AcceptsReturn. The Down key shows the difference: unhandled in a single-line
        // box, handled in a multi-line one.
        bool Mehrzeilig;
        bool Behandelt;
    };
    const Fall faelle[] = {
        {"Up single line", Key::Up, ModifierKeys::None, false, false},
        {"Down single line", Key::Down, ModifierKeys::None, false, false},
        {"PageUp single line", Key::PageUp, ModifierKeys::None, false, false},
        {"PageDown single line", Key::PageDown, ModifierKeys::None, false, false},
        {"Down multi-line", Key::Down, ModifierKeys::None, true, true},
        {"Tab without AcceptsTab", Key::Tab, ModifierKeys::None, false, false},
        {"Ctrl+Shift+Y", Key::Y, Strg | Umschalt, false, false},
        {"Ctrl+C without selection", Key::C, Strg, false, true},
        {"Alt+Left", Key::Left, ModifierKeys::Alt, false, false},
        {"Shift+Enter single line", Key::Enter, Umschalt, false, false},
        {"F5", Key::F5, ModifierKeys::None, false, false},
    };
    for (const auto& fall : faelle) {
        // A new window for each row keeps text, caret and focus of one key from influencing the
        // next.
        Fenster f;
        f.Kasten->SetValue(TextBoxBase::AcceptsReturnProperty(), fall.Mehrzeilig);
        // Typing leaves the caret behind "ab" with nothing selected. Ctrl+C therefore has nothing
        // to copy and still counts as handled, and Down counts as handled although there is no
        // second line.
        f.Tippe(U"ab");
        EXPECT_EQ(f.Taste(fall.Taste, fall.Mod), fall.Behandelt) << fall.Name;
    }
}

// Offsets in "abc, def": the comma is at 3, the space at 4, "def" covers 5 to 7, and the length is
// 8.
TEST(TextBoxTest, WortschritteUndAuswahl) {
    Fenster f;
    f.Tippe(U"abc, def");
    f.Kasten->Select(0, 0);
    std::vector<std::int32_t> rechts{f.Kasten->CaretIndex()};
    for (int i = 0; i < 3; ++i) {
        f.Taste(Key::Right, Strg);
        rechts.push_back(f.Kasten->CaretIndex());
    }
    // The first step stops at the end of "abc" (3), the second passes comma and space together
    // (5), the third reaches the end of the text (8).
    EXPECT_EQ(rechts, (std::vector<std::int32_t>{0, 3, 5, 8}));
    // Select takes a start and a length, so this covers units 2 to 5. An arrow without Shift drops
    // the selection and lands on its edge.
    f.Kasten->Select(2, 4);
    f.Taste(Key::Left);
    EXPECT_EQ(f.Kasten->CaretIndex(), 2) << "Left collapses to the start and goes no further";
    EXPECT_EQ(f.Kasten->SelectionLength(), 0);
    // With Shift the former caret position 2 stays as the anchor and the caret moves to 1, which
    // selects one unit.
    f.Taste(Key::Left, Umschalt);
    EXPECT_EQ(f.Kasten->SelectionStart(), 1);
    EXPECT_EQ(f.Kasten->SelectionLength(), 1);
    f.Taste(Key::End);
    EXPECT_EQ(f.Kasten->CaretIndex(), 8);
    // End put the caret at 8 without a selection; Shift+Home then selects back to 0, all eight
    // units.
    f.Taste(Key::Home, Umschalt);
    EXPECT_EQ(f.Kasten->SelectionLength(), 8);
}

TEST(TextBoxTest, ZwischenablageUndZeilen) {
    Fenster f;
    f.Ablage->Inhalt = "a\r\nb";
    EXPECT_TRUE(f.Taste(Key::V, Strg));
    EXPECT_EQ(f.Kasten->Text(), "a") << "single line: only the first line";
    // If the typed x were merged into the paste, this undo would empty the box instead of
    // returning to "a".
    f.Tippe(U"x");
    f.Taste(Key::Z, Strg);
    EXPECT_EQ(f.Kasten->Text(), "a") << "the key after a paste is a step of its own";

    Fenster mehr;
    mehr.Kasten->SetValue(TextBoxBase::AcceptsReturnProperty(), true);
    mehr.Ablage->Inhalt = "a\r\nb";
    mehr.Taste(Key::V, Strg);
    mehr.Taste(Key::Enter);
    // Compared as units, since the two kinds of line break have to survive side by side without
    // being normalised.
    EXPECT_EQ(Einheiten(*mehr.Kasten), u"a\r\nb\n") << "CR LF stays as pasted; Enter inserts a lone LF";

    mehr.Kasten->SelectAll();
    EXPECT_TRUE(mehr.Kasten->Copy());
    EXPECT_EQ(mehr.Ablage->Inhalt, "a\r\nb\n");
    // Copy left the selection in place, so the cut needs no new SelectAll and removes the whole
    // text.
    EXPECT_TRUE(mehr.Taste(Key::X, Strg));
    EXPECT_EQ(mehr.Kasten->Text(), "");

    // A failing clipboard goes to the application's report; handled there, the copy fails.
    mehr.Tippe(U"q");
    mehr.Kasten->SelectAll();
    mehr.Ablage->Wirft = true;
    // Has to exist before the failing Copy, because it collects the message that the copy reports.
    // Copy then returns false and does not throw.
    test::Berichte berichte;
    EXPECT_FALSE(mehr.Kasten->Copy());
    EXPECT_EQ(berichte.Texte, (std::vector<std::string>{"Die Zwischenablage ist belegt."}));
}

// Enter in a box that does not accept returns raises the action event first. Whether the key
// counts as handled depends on the action that is set.
TEST(TextBoxTest, EingabeaktionBeiEnter) {
    Fenster f;
    EXPECT_FALSE(f.Taste(Key::Enter)) << "action 0 and no handler: unhandled";
    EXPECT_EQ(f.Protokoll(), "EingabeaktionAusgeloest");
    f.Kasten->SetValue(TextBoxBase::EingabeaktionProperty(), Eingabeaktion::Weiter);
    EXPECT_TRUE(f.Taste(Key::Enter));
    EXPECT_EQ(f.Verwaltung->Fokus(), f.Naechstes.get()) << "action 2 moves the focus on";
    // Enter triggered the action and inserted no line break.
    EXPECT_EQ(f.Kasten->Text(), "");
}

// Clicks count as a series while they follow each other quickly and closely. Here 200 ms and one
// unit of distance still belong together, while 600 ms or 23 units start a new series.
TEST(TextBoxTest, DreifachklickWaehltDieZeile) {
    Fenster f(100);
    f.Kasten->SetValue(TextBoxBase::AcceptsReturnProperty(), true);
    f.Tippe(U"ab cd\nef");
    f.Klicke(5, 5, 2000);
    f.Klicke(6, 6, 2200);
    EXPECT_EQ(f.Kasten->SelectionLength(), 2) << "double click: the word";
    f.Klicke(7, 7, 2400);
    EXPECT_EQ(f.Kasten->SelectionStart(), 0);
    // The line is "ab cd" plus its break, 5 + 1 = 6 units; "ef" stays out.
    EXPECT_EQ(f.Kasten->SelectionLength(), 6) << "the line with its break";
    f.Klicke(7, 7, 2500);
    EXPECT_EQ(f.Kasten->SelectionLength(), 6) << "a fourth click stays at the line";
    f.Klicke(7, 7, 3100);
    EXPECT_EQ(f.Kasten->SelectionLength(), 0) << "too late: a single click";
    // Just 200 ms after the click before, so the distance from x = 7 to x = 30 is what ends the
    // series.
    f.Klicke(30, 7, 3300);
    EXPECT_EQ(f.Kasten->SelectionLength(), 0) << "too far: a single click";

    // A double click held and dragged extends word by word, both ways from the first word.
    Fenster z(100);
    z.Tippe(U"eins zwei drei");
    // Takes the coordinates from the layout instead of fixed numbers, so the test does not depend
    // on glyph widths. In "eins zwei drei" the words cover 0 to 3, 5 to 8 and 10 to 13; position 6
    // lies inside "zwei".
    const Rect zwei = z.Kasten->Ansicht().CaretBei(6);
    const double y = zwei.Y + zwei.Height / 2;
    // Sends single pointer events, so that a press can be held while the pointer moves. The height
    // y stays the same throughout.
    auto zeiger = [&](EingabeArt art, double x, std::int64_t zeit, ZeigerTasten tasten) {
        z.Verwaltung->Verarbeite(EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, tasten, ZeigerTasten::Links,
                                                         ModifierKeys::None, zeit, x, y, 0.5f));
    };
    z.Klicke(zwei.X, y, 100);
    // The second press at the same place within 100 ms makes a double click. It selects "zwei"
    // (start 5, length 4) on the press, before any release.
    zeiger(EingabeArt::ZeigerGedrueckt, zwei.X, 200, ZeigerTasten::Links);
    EXPECT_EQ(z.Kasten->SelectionStart(), 5);
    EXPECT_EQ(z.Kasten->SelectionLength(), 4);
    // Position 12 is inside "drei", so the selection runs on to that word's end: 5 to 14, nine
    // units.
    zeiger(EingabeArt::ZeigerBewegt, z.Kasten->Ansicht().CaretBei(12).X, 250, ZeigerTasten::Links);
    EXPECT_EQ(z.Kasten->SelectionStart(), 5);
    EXPECT_EQ(z.Kasten->SelectionLength(), 9) << "to the end of the word under the pointer";
    // Position 1 is inside "eins", so the selection now reaches from 0 to the end of "zwei" at 9.
    // The length is nine again, and the start tells the two directions apart.
    zeiger(EingabeArt::ZeigerBewegt, z.Kasten->Ansicht().CaretBei(1).X, 300, ZeigerTasten::Links);
    EXPECT_EQ(z.Kasten->SelectionStart(), 0);
    EXPECT_EQ(z.Kasten->SelectionLength(), 9) << "backwards the first word stays selected";
    zeiger(EingabeArt::ZeigerLosgelassen, 1, 350, ZeigerTasten::Keine);
}

// The test passes the time to Takt itself, so no real waiting is involved. Each phase lasts 530
// ms, counted from the tick at 10000.
TEST(TextBoxTest, CaretBlinktUndStehtNachFuenfSekunden) {
    Fenster f;
    f.Tippe(U"a");
    auto& v = *f.Verwaltung;
    EXPECT_TRUE(v.HatTaktTeilnehmer());
    v.Takt(10000);
    EXPECT_TRUE(f.Kasten->CaretSichtbar());
    v.Takt(10000 + 530);
    EXPECT_FALSE(f.Kasten->CaretSichtbar());
    v.Takt(10000 + 1060);
    EXPECT_TRUE(f.Kasten->CaretSichtbar());
    // 5001 ms would fall into the tenth phase (5001 / 530 = 9.4), in which a blinking caret is
    // hidden. Visible here therefore proves that the blinking has stopped.
    v.Takt(10000 + 5001);
    EXPECT_TRUE(f.Kasten->CaretSichtbar()) << "solid 5 s after the last key";
    EXPECT_FALSE(v.HatTaktTeilnehmer()) << "and the ticks stop";

    f.Kasten->SetValue(TextBoxBase::CaretBlinkzeitProperty(), 0);
    f.Tippe(U"b");
    v.Takt(20000);
    // With the default time the caret would be hidden at this tick.
    v.Takt(20530);
    EXPECT_TRUE(f.Kasten->CaretSichtbar()) << "blink time 0: solid";
}

// While a composition runs, its text is in the box but not in the history. Ending it records the
// final text as one step.
TEST(TextBoxTest, KompositionWirdBeimKlickEinSchritt) {
    Fenster f;
    f.Kasten->SetValue(TextBoxBase::PlaceholderTextProperty(), std::optional<std::string>("Schlüssel"));
    EXPECT_TRUE(f.Kasten->GetValue(TextBoxBase::PlatzhalterSichtbarProperty()));
    auto& v = *f.Verwaltung;
    v.Verarbeite(EingabeEreignis::Komposition(EingabeArt::KompositionBeginn, std::string(), 0, 0));
    v.Verarbeite(EingabeEreignis::Komposition(EingabeArt::KompositionAenderung, std::string("ni"), 2, 0));
    EXPECT_FALSE(f.Kasten->GetValue(TextBoxBase::PlatzhalterSichtbarProperty())) << "hidden while composing";
    // Each change replaces the previous composition text as a whole; otherwise "ni" would still
    // stand in front.
    v.Verarbeite(EingabeEreignis::Komposition(EingabeArt::KompositionAenderung, std::string("日本"), 2, 0));
    EXPECT_EQ(f.Kasten->Text(), "日本");
    EXPECT_EQ(f.Kasten->Puffer().Protokollanzahl(), 0) << "intermediate texts are not recorded";
    // The click is given in coordinates, so the changed text is laid out first.
    f.Layout();
    // Clicking into the box ends the composition and keeps its text.
    f.Klicke(1, 5, 5000);
    EXPECT_FALSE(f.Kasten->KompositionLaeuft());
    EXPECT_EQ(f.Kasten->Text(), "日本");
    EXPECT_EQ(f.Kasten->Puffer().Protokollanzahl(), 1);
    EXPECT_TRUE(f.Kasten->Undo());
    EXPECT_EQ(f.Kasten->Text(), "") << "one undo step";
}

TEST(TextBoxTest, TextEigenschaft) {
    Fenster f;
    f.Kasten->SetzeText("hallo");
    EXPECT_EQ(f.Protokoll(), "TextChanged SelectionChanged");
    f.Kasten->SetzeText("hallo");
    EXPECT_EQ(f.Protokoll(), "") << "its own value raises nothing";
    // Puts the caret at the end and types, so that there is a history which setting "neu" can
    // clear.
    f.Kasten->Select(5, 0);
    f.Tippe(U"!");
    f.Kasten->SetzeText("neu");
    EXPECT_EQ(f.Kasten->CaretIndex(), 0);
    EXPECT_FALSE(f.Kasten->Undo()) << "another value clears the history";

    f.Kasten->SetValue(TextBoxBase::MaxLengthProperty(), 3);
    f.Kasten->Select(3, 0);
    f.Tippe(U"x");
    EXPECT_EQ(f.Kasten->Text(), "neu") << "typing at the limit is ignored";
    // Removing the selected "e" leaves two of three units, which gives the paste room for one.
    f.Kasten->Select(1, 1);
    // The family is a single cluster of 2 + 1 + 2 = 5 units. It does not fit into one unit, and
    // the "xy" behind it must not move up into the gap.
    f.Ablage->Inhalt = "\U0001F468\u200D\U0001F469xy";
    f.Kasten->Paste();
    EXPECT_EQ(f.Kasten->Text(), "nu") << "the family does not fit in one unit: the selection goes, nothing is half inserted";
    f.Kasten->Select(1, 0);
    f.Ablage->Inhalt = "xy";
    // One unit of room again, but "xy" can be divided: x goes in, y is dropped.
    f.Kasten->Paste();
    EXPECT_EQ(f.Kasten->Text(), "nxu");
}

TEST(TextBoxTest, TextFolgtJederBearbeitung) {
    // Text is patched after single replacements; it must equal the buffer after every kind of edit.
    Fenster f;
    f.Kasten->SetValue(TextBoxBase::AcceptsReturnProperty(), true);
    // Characters of one, two and four UTF-8 bytes are mixed so that byte offsets and UTF-16
    // offsets drift apart. A patch made at the wrong offset would show up.
    f.Kasten->SetzeText("äb\U0001F600c\nzweite Zeile");
    // Compares Text with a full conversion of the buffer, which does not depend on how Text was
    // patched.
    const auto gleich = [&](const char* schritt) {
        EXPECT_EQ(f.Kasten->Text(), utf16::NachUtf8(std::u16string(f.Kasten->Puffer().Text()))) << schritt;
    };
    f.Kasten->Select(2, 0);
    f.Tippe(U"ü\U0001F44Bx");
    gleich("typed in the middle");
    f.Taste(Key::Back);
    // The first Backspace removes x, the second both halves of the emoji: two units and four bytes
    // at once.
    f.Taste(Key::Back);
    gleich("a pair removed");
    f.Taste(Key::Delete);
    gleich("deleted forwards");
    // The text now begins "äbüc", a break, "zweite". Units 1 to 6 are "büc", the break and "zw",
    // so the paste replaces a range that crosses a line.
    f.Kasten->Select(1, 6);
    f.Ablage->Inhalt = "€\r\n";
    f.Kasten->Paste();
    gleich("pasted over a selection");
    f.Taste(Key::Z, Strg);
    gleich("undone");
    f.Taste(Key::Y, Strg);
    gleich("redone");
    f.Kasten->SelectAll();
    f.Taste(Key::Back);
    gleich("emptied");
    EXPECT_EQ(f.Kasten->Text(), "");
}

TEST(TextBoxTest, TextIstEineSichtDesPuffers) {
    // Text holds a view of the buffer, not a copy: observers still see every change and read the
    // text as it is.
    std::vector<std::string> gesehen;
    // Declared outside the block so that it outlives the window and its box.
    Textwert gehalten;
    {
        Fenster f;
        auto abo = f.Kasten->Abonniere(TextBox::TextProperty(), MacheRueckruf<void(OrvaneObject&, const Textwert&, const Textwert&)>(
                                                                    [&](OrvaneObject&, const Textwert&, const Textwert& neu) {
                                                                        // Reads the text inside the callback. The view
                                                                        // follows the buffer, so reading it later would not
                                                                        // give the state at the time of the change.
                                                                        gesehen.push_back(neu.Text());
                                                                    }));
        f.Tippe(U"aä");
        EXPECT_EQ(gesehen, (std::vector<std::string>{"a", "aä"}));
        f.Protokoll();
        f.Kasten->SetzeText("aä");
        EXPECT_EQ(gesehen.size(), 2u) << "the same text from outside changes nothing";
        EXPECT_EQ(f.Protokoll(), "");
        // Setting the text moves the caret to 0, which is why the "!" lands in front of "xyz".
        f.Kasten->SetzeText("xyz");
        f.Tippe(U"!");
        EXPECT_EQ(gesehen, (std::vector<std::string>{"a", "aä", "xyz", "!xyz"}));
        gehalten = f.Kasten->GetValue(TextBox::TextProperty());
        // Equality goes by content, even between a value that views a buffer and one built from a
        // literal.
        EXPECT_TRUE(gehalten == Textwert("!xyz"));
        EXPECT_FALSE(gehalten == Textwert("xyz"));
        abo.Dispose();
    }
    EXPECT_EQ(gehalten.Text(), "") << "a view outliving its box reads nothing";
}

}  // namespace
}  // namespace orvane::ui
