/*
 * Checks how raw window messages become input events for text, keys, wheel, pen, mouse and input
 * methods. Some tests call the translator directly with message parameters; the others send
 * messages through the fake system to a test window, which collects the resulting events in
 * Eingaben. The fake also records which messages went on to default handling. Vergiss empties that
 * record, so it has to run before the message whose default answer is checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/hosts/windows/Schreibtisch.h"
#include "ui/hosts/windows/Uebersetzer.h"

namespace orvane::ui {
namespace {

using namespace plattform::w32;

// Packs a point as mouse messages carry it, x in the low word and y in the high word: (20, 10)
// becomes 0x000A0014. The masks keep a negative coordinate within its own 16 bits.
LPARAM Lage(int x, int y) { return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | (x & 0xFFFF)); }

TEST(Eingabe, ZeichenPaarenSurrogateUndLassenSteuerzeichenFort) {
    struct Fall {
        std::vector<char16_t> Einheiten;
        std::vector<char32_t> Erwartet;
    };
    // Half a surrogate pair is never passed on; it turns into U+FFFD. A high half waits for the
    // next unit: with 'a' it gives the replacement and then 'a', with a backspace only the
    // replacement, since control characters produce no text.
    const Fall faelle[] = {
        {{0xD83D, 0xDE00}, {U'\U0001F600'}},
        {{0xD83D, u'a'}, {U'\uFFFD', U'a'}},
        {{0xDE00}, {U'\uFFFD'}},
        {{0xD83D, 0x08}, {U'\uFFFD'}},
        {{0x08, 0x7F, 0x1B}, {}},
        {{u'ä'}, {U'ä'}},
    };
    test::Schreibtisch s;
    for (const auto& f : faelle) {
        // Each case gets a new window, so a half pair left waiting cannot leak into the next one.
        test::Fensterprobe p;
        for (auto u : f.Einheiten) s.W32.Sende(p.H(), WM_CHAR, u, 1);
        std::vector<char32_t> text;
        for (const auto& e : p.Eingaben) {
            EXPECT_EQ(e.Art, EingabeArt::Text);
            text.push_back(e.Zeichen);
        }
        EXPECT_EQ(text, f.Erwartet) << f.Einheiten.size();
    }
}

TEST(Eingabe, TastenTragenSeiteScancodeUndWiederholung) {
    struct Fall {
        UINT Msg;
        WPARAM Vk;
        LPARAM L;
        Key Erwartet;
        std::int32_t Scancode;
        bool Wiederholung;
    };
    // The third column is the key message's lParam: scan code from bit 16, extended key in bit 24,
    // previously down in bit 30, released in bit 31. Ctrl takes its side from the extended bit,
    // which also turns 0x1D into 0xE01D, while Shift takes it from the scan code 0x36. Bit 30
    // means repetition only for a key going down, so the key-up case with both top bits set is
    // none. An unknown key still gives an event, with Key::None.
    const Fall faelle[] = {
        {WM_KEYDOWN, 0x11, 1 | (0x1D << 16) | (1 << 24), Key::RightCtrl, 0xE01D, false},
        {WM_KEYDOWN, 0x11, 1 | (0x1D << 16), Key::LeftCtrl, 0x1D, false},
        {WM_KEYDOWN, 0x10, 1 | (0x36 << 16), Key::RightShift, 0x36, false},
        {WM_KEYDOWN, 'A', 1 | (0x1E << 16) | (1 << 30), Key::A, 0x1E, true},
        {WM_KEYUP, 'A', 1 | (0x1E << 16) | (3u << 30), Key::A, 0x1E, false},
        {WM_KEYDOWN, 0x70, 1, Key::F1, 0, false},
        {WM_KEYDOWN, 0xE2, 1, Key::OemBackslash, 0, false},
        {WM_KEYDOWN, 0xFF, 1, Key::None, 0, false},
    };
    for (const auto& f : faelle) {
        const auto e = Uebersetzer::Tastatur(f.Msg, f.Vk, f.L, ModifierKeys::None, 7);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Art, f.Msg == WM_KEYDOWN ? EingabeArt::TasteGedrueckt : EingabeArt::TasteLosgelassen);
        EXPECT_EQ(e->Key, f.Erwartet) << f.Vk;
        EXPECT_EQ(e->Scancode, f.Scancode) << f.Vk;
        EXPECT_EQ(e->Wiederholung, f.Wiederholung) << f.Vk;
    }
}

TEST(Eingabe, SystemtastenGehenOhneHakenAuchAnDasSystem) {
    test::Schreibtisch s;
    test::Fensterprobe p;
    s.W32.Vergiss();
    // 0x73 is F4, and bit 29 says that Alt is held. The window reports the key as input and passes
    // the message on as well.
    s.W32.Sende(p.H(), WM_SYSKEYDOWN, 0x73, 1 | (1 << 29));
    ASSERT_EQ(p.Eingaben.size(), 1u);
    EXPECT_EQ(p.Eingaben[0].Key, Key::F4);
    // Alt+F4 is still the system's: its default handling posts the close.
    s.Pumpe();
    EXPECT_FALSE(s.W32.Gibt(p.H()));
}

TEST(Eingabe, RadStiftUndMausInEinheiten) {
    test::Schreibtisch s;
    // Set before the window is created. 192 dpi is twice the usual 96, so 20 by 10 pixels become
    // 10 by 5 units.
    s.W32.Monitore[0].Dpi = 192;
    test::Fensterprobe p;
    const RECT c = s.W32.Client(p.H());
    // The high word holds the wheel's turn, 120 for one notch: 40 gives a third, and 0xFF88 read
    // as signed is -120 and gives -1. Wheel messages carry screen coordinates, hence the client
    // origin is added.
    s.W32.Sende(p.H(), WM_MOUSEWHEEL, static_cast<WPARAM>(40) << 16, Lage(c.left + 20, c.top + 10));
    s.W32.Sende(p.H(), WM_MOUSEHWHEEL, static_cast<WPARAM>(0xFF88) << 16, Lage(c.left, c.top));
    ASSERT_EQ(p.Eingaben.size(), 2u);
    EXPECT_DOUBLE_EQ(p.Eingaben[0].RadY, 1.0 / 3);
    EXPECT_EQ(p.Eingaben[0].Position, (Point{10, 5}));
    EXPECT_DOUBLE_EQ(p.Eingaben[1].RadX, -1.0);

    s.W32.Zeigerinfos[5] = POINTER_INFO{PT_PEN, 5, POINTER_FLAG_INCONTACT | 0x10, {c.left + 40, c.top + 40}, 0};
    // Pen pressure runs to 1024, so 2048 is held at 1. Pointer 6 has no pen data and falls back to
    // 0.5 while in contact.
    s.W32.Stiftinfos[5] = POINTER_PEN_INFO{{}, 0, PEN_MASK_PRESSURE, 2048};
    s.W32.Zeigerinfos[6] = POINTER_INFO{PT_PEN, 6, POINTER_FLAG_INCONTACT, {c.left, c.top}, 0};
    s.W32.Sende(p.H(), WM_POINTERDOWN, 5, 0);
    s.W32.Sende(p.H(), WM_POINTERUPDATE, 6, 0);
    // Without pointer data the update is the system's.
    s.W32.Vergiss();
    s.W32.Sende(p.H(), WM_POINTERUPDATE, 9, 0);
    ASSERT_EQ(p.Eingaben.size(), 4u);
    EXPECT_EQ(p.Eingaben[2].Druck, 1.0f);
    EXPECT_EQ(p.Eingaben[2].ZeigerArt, ZeigerArt::Stift);
    EXPECT_EQ(p.Eingaben[2].GeaenderteTaste, ZeigerTasten::Links);
    EXPECT_EQ(p.Eingaben[2].Position, (Point{20, 20}));
    EXPECT_EQ(p.Eingaben[3].Druck, 0.5f);
    EXPECT_EQ(s.W32.Standardantworten(), (std::vector<UINT>{WM_POINTERUPDATE}));
}

TEST(Eingabe, MausFaengtBisZurLetztenTasteUndSpiegeltVonRechtsNachLinks) {
    test::Schreibtisch s;
    test::Fensterprobe p({.Breite = 800, .Hoehe = 600});
    p.F->SetzeRichtung(true);
    // The wParam lists the buttons still down after each message. Lifting the left one leaves the
    // right one held, so the capture stays until the last message reports none.
    s.W32.Sende(p.H(), WM_LBUTTONDOWN, MK_LBUTTON, Lage(10, 5));
    s.W32.Sende(p.H(), WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, Lage(10, 5));
    s.W32.Sende(p.H(), WM_LBUTTONUP, MK_RBUTTON, Lage(10, 5));
    EXPECT_EQ(s.Anzahl("ReleaseCapture"), 0);
    s.W32.Sende(p.H(), WM_RBUTTONUP, 0, Lage(10, 5));
    EXPECT_EQ(s.Anzahl("ReleaseCapture"), 1);
    EXPECT_EQ(s.Anzahl("TrackMouseEvent"), 1);
    ASSERT_EQ(p.Eingaben.size(), 4u);
    // Mirrored within a width of 800: 800 - 1 - 10 = 789.
    EXPECT_EQ(p.Eingaben[0].Position.X, 789);
    EXPECT_EQ(p.Eingaben[0].Druck, 0.5f);
    EXPECT_EQ(p.Eingaben[3].Druck, 0.0f);
    EXPECT_EQ(p.Eingaben[3].GeaenderteTaste, ZeigerTasten::Rechts);
    // The X buttons are answered by the system too.
    s.W32.Vergiss();
    // The high word names the extra button, and 2 means the second.
    s.W32.Sende(p.H(), WM_XBUTTONUP, static_cast<WPARAM>(2) << 16, Lage(1, 1));
    EXPECT_EQ(p.Eingaben.back().GeaenderteTaste, ZeigerTasten::X2);
    EXPECT_EQ(s.W32.Standardantworten(), (std::vector<UINT>{WM_XBUTTONUP}));
}

TEST(Eingabe, EinImeErgebnisMitNeuerKompositionGibtEndeBeginnAenderung) {
    test::Schreibtisch s;
    test::Fensterprobe p;
    auto& ime = s.W32.ImeVon(p.H());
    ime.Ergebnis = u"日本";
    ime.Komposition = u"ご";
    ime.Cursor = 1;
    s.W32.Sende(p.H(), WM_IME_STARTCOMPOSITION);
    // The start message has its own event, which is removed so that only those of the next message
    // are counted.
    p.Eingaben.clear();
    // One message carries the finished text and the start of the next composition. The old one has
    // to end before the new one begins, or the new text would be taken for part of the old.
    s.W32.Sende(p.H(), WM_IME_COMPOSITION, 0, GCS_RESULTSTR | GCS_COMPSTR | GCS_CURSORPOS);
    ASSERT_EQ(p.Eingaben.size(), 3u);
    EXPECT_EQ(p.Eingaben[0].Art, EingabeArt::KompositionEnde);
    EXPECT_EQ(p.Eingaben[0].KompositionsText, "日本");
    EXPECT_EQ(p.Eingaben[1].Art, EingabeArt::KompositionBeginn);
    EXPECT_EQ(p.Eingaben[2].Art, EingabeArt::KompositionAenderung);
    EXPECT_EQ(p.Eingaben[2].KompositionsText, "ご");
    EXPECT_EQ(p.Eingaben[2].KompositionsCursor, 1);
    // The input context was given back as often as it was borrowed.
    EXPECT_EQ(ime.Ausgeliehen, 0);
    // The system draws no composition window of its own.
    s.W32.Sende(p.H(), WM_IME_SETCONTEXT, 1, static_cast<LPARAM>(0xC000000Fu));
    // Only the top bit is cleared, so the other parts of the input method's display remain.
    EXPECT_EQ(s.W32.ImeKontextParameter(), 0x4000000F);
}

TEST(Eingabe, KompositionsTextSchneidetKeinPaar) {
    const char16_t paar[] = {u'a', 0xD83D, 0xDE00};
    // The smallest of the three numbers bounds the text in each case. Two units would end between
    // the halves of the pair, so the lone half is dropped and "a" remains.
    EXPECT_EQ(Uebersetzer::KompositionsText(paar, 2, 2, 2), "a");
    EXPECT_EQ(Uebersetzer::KompositionsText(paar, 3, 3, 4096), "a\U0001F600");
    EXPECT_EQ(Uebersetzer::KompositionsText(paar, 3, 1, 4096), "a");
}

TEST(Eingabe, TexteingabeSchaltetDieEingabemethodeUndLegtIhreFensterAnDenCaret) {
    test::Schreibtisch s;
    test::Fensterprobe p({.Breite = 400, .Hoehe = 300});
    auto& ime = s.W32.ImeVon(p.H());
    // Input is active but the input method is not allowed, which must detach it from the window.
    TexteingabeZustand z{.Aktiv = true, .ImeErlaubt = false, .Caret = Rect{10, 20, 2, 16}};
    p.F->SetzeTexteingabe(z);
    EXPECT_FALSE(ime.Zugeordnet);
    z.ImeErlaubt = true;
    p.F->SetzeRichtung(true);
    p.F->SetzeTexteingabe(z);
    EXPECT_TRUE(ime.Zugeordnet);
    ASSERT_TRUE(ime.Kandidatenfenster);
    EXPECT_EQ(ime.Kandidatenfenster->dwStyle, CFS_EXCLUDE);
    // Mirrored within a width of 400: the caret's left edge goes to 400 - 10 - 2 = 388 and its
    // right edge to 390.
    EXPECT_EQ(ime.Kandidatenfenster->rcArea, (RECT{388, 20, 390, 36}));
    EXPECT_EQ(ime.Kompositionsfenster->ptCurrentPos.x, 388);
    EXPECT_EQ(ime.Ausgeliehen, 0);
    // The two conversions differ when there is no number: the window's gives 0, the translator's
    // gives 1. Both stay within 16-bit limits, checked here at -32768 and 32767.
    EXPECT_EQ(WindowsFenster::Pixel(std::nan("")), 0);
    EXPECT_EQ(WindowsFenster::Pixel(-1e9), -32768);
    EXPECT_EQ(Uebersetzer::Pixel(std::nan("")), 1);
    EXPECT_EQ(Uebersetzer::Pixel(2.5), 2);
    EXPECT_EQ(Uebersetzer::Pixel(1e9), 32767);
}

}  // namespace
}  // namespace orvane::ui
