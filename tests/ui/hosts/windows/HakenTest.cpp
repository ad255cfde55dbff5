#include <gtest/gtest.h>

#include "tests/ui/hosts/windows/Schreibtisch.h"
#include "ui/hosts/windows/WindowsSystemtasten.h"
#include "ui/hosts/windows/WindowsZeiger.h"

namespace orvane::ui {
namespace {

using namespace plattform::w32;

// The keys the window saw, as "+Key" and "-Key" with "A" for Alt held.
std::vector<std::string> Tasten(const std::vector<EingabeEreignis>& eingaben) {
    std::vector<std::string> v;
    for (const auto& e : eingaben) {
        if (e.Art != EingabeArt::TasteGedrueckt && e.Art != EingabeArt::TasteLosgelassen) continue;
        v.push_back((e.Art == EingabeArt::TasteGedrueckt ? "+" : "-") + Name(e.Key) +
                    ((static_cast<int>(e.Modifikatoren) & 1) != 0 ? "A" : ""));
    }
    return v;
}

struct Abfangen : test::Schreibtisch {
    test::Fensterprobe P;
    Abfangen() {
        P.F->Zeige();
        P.F->SetzeAbfangen(true);
    }
    void Taste(DWORD vk, bool unten, DWORD scan = 0) {
        W32.Taste(vk, scan, unten);
        Pumpe();
    }
};

TEST(Systemtasten, WindowsTasteUndAltTabGehenAnDasFensterNichtAnDasSystem) {
    Abfangen a;
    ASSERT_TRUE(a.W32.HakenDa());
    a.Taste(VK_LWIN, true, 0x5B);
    a.Taste(VK_LWIN, false, 0x5B);
    a.Taste(VK_MENU, true);
    a.Taste(VK_TAB, true);
    // Alt goes up first; Tab's up still belongs to the window.
    a.Taste(VK_MENU, false);
    a.Taste(VK_TAB, false);
    EXPECT_TRUE(a.W32.Systemtasten().empty());
    EXPECT_EQ(Tasten(a.P.Eingaben),
              (std::vector<std::string>{"+LWin", "-LWin", "+LeftAltA", "+TabA", "-LeftAlt", "-Tab"}));
}

TEST(Systemtasten, EscAlleinGehtWeiterStrgEscWirdGefangen) {
    Abfangen a;
    a.Taste(VK_ESCAPE, true);
    a.Taste(VK_ESCAPE, false);
    a.Taste(VK_CONTROL, true);
    a.Taste(VK_ESCAPE, true);
    a.Taste(VK_ESCAPE, false);
    a.Taste(VK_CONTROL, false);
    EXPECT_TRUE(a.W32.Systemtasten().empty());
    EXPECT_EQ(Tasten(a.P.Eingaben), (std::vector<std::string>{"+Escape", "-Escape", "+LeftCtrl", "+Escape", "-Escape",
                                                               "-LeftCtrl"}));
}

TEST(Systemtasten, FokusVerlorenMitGehaltenerWindowsTasteLoestDenHaken) {
    Abfangen a;
    a.Taste(VK_LWIN, true);
    a.W32.Fokus(0);
    EXPECT_FALSE(a.W32.HakenDa());
    a.Taste(VK_LWIN, false);
    EXPECT_EQ(a.W32.Systemtasten(), (std::vector<DWORD>{VK_LWIN}));
    EXPECT_EQ(Tasten(a.P.Eingaben), (std::vector<std::string>{"+LWin"}));
    // Back in front: hooked again; closing the window gives it up.
    a.W32.Fokus(a.P.H());
    EXPECT_TRUE(a.W32.HakenDa());
    a.P.F->Dispose();
    EXPECT_FALSE(a.W32.HakenDa());
}

TEST(Systemtasten, OhneFokusKeinHakenUndEinGescheiterterHakenWirdWiederVersucht) {
    test::Schreibtisch s;
    test::Fensterprobe p;
    p.F->SetzeAbfangen(true);
    EXPECT_FALSE(s.W32.HakenDa());
    s.W32.HakenScheitert = true;
    s.W32.Fokus(p.H());
    EXPECT_FALSE(s.W32.HakenDa());
    s.W32.HakenScheitert = false;
    s.W32.Fokus(0);
    s.W32.Fokus(p.H());
    EXPECT_TRUE(s.W32.HakenDa());
}

TEST(Systemtasten, LParamIstDasEinerTastennachricht) {
    EXPECT_EQ(WindowsSystemtasten::LParam(0x5B, LLKHF_EXTENDED, true, false), 0x015B0001);
    EXPECT_EQ(static_cast<std::uint32_t>(WindowsSystemtasten::LParam(0x0F, LLKHF_ALTDOWN, false, true)), 0xE00F0001u);
}

std::shared_ptr<Cursor> Bildcursor(std::uint32_t farbe) {
    auto pixel = std::make_shared<std::vector<std::uint32_t>>(4, farbe);
    return Cursor::AusBild(std::make_shared<BitmapSource>(2, 2, pixel, 96, 96), 1, 1);
}

TEST(Zeiger, DerDreiunddreissigsteBildcursorRaeumtAllesAusserDemAktuellenAuf) {
    test::Schreibtisch s;
    test::Fensterprobe p;
    for (int i = 0; i < 32; ++i) p.F->SetzeCursor(Bildcursor(0xFF000000u | i));
    EXPECT_EQ(s.W32.LebendeSymbole(), 32);
    const auto aktuell = p.F->Zeiger().Aktuell();
    auto letzter = Bildcursor(0x80400000u);
    p.F->SetzeCursor(letzter);
    EXPECT_EQ(s.W32.LebendeSymbole(), 2);
    EXPECT_EQ(s.W32.Symbolpixel(aktuell).size(), 4u);
    // Straight alpha: 0x40 red at alpha 0x80 is 0x80.
    EXPECT_EQ(s.W32.Symbolpixel(p.F->Zeiger().Aktuell()), (std::vector<std::uint32_t>(4, 0x80800000u)));
    EXPECT_EQ(s.W32.LebendeBitmaps(), 0);
    // WM_SETCURSOR over the client area shows it; elsewhere the system chooses.
    EXPECT_EQ(s.W32.Sende(p.H(), WM_SETCURSOR, p.H(), HTCLIENT), 1);
    EXPECT_EQ(s.W32.AktuellerCursor(), p.F->Zeiger().Aktuell());
    EXPECT_EQ(s.W32.Sende(p.H(), WM_SETCURSOR, p.H(), 2), 0);
    p.F->Dispose();
    EXPECT_EQ(s.W32.LebendeSymbole(), 0);
}

TEST(Zeiger, StandardformenUndNull) {
    test::Schreibtisch s;
    test::Fensterprobe p;
    p.F->SetzeCursor(Cursors::Von(CursorArt::IBeam));
    EXPECT_EQ(p.F->Zeiger().Aktuell(), 0x10000 + IDC_IBEAM);
    p.F->SetzeCursor(Cursors::Von(CursorArt::None));
    EXPECT_EQ(p.F->Zeiger().Aktuell(), 0);
    EXPECT_EQ(WindowsZeiger::Idc(static_cast<CursorArt>(99)), IDC_ARROW);
    try {
        p.F->SetzeCursor(nullptr);
        ADD_FAILURE();
    } catch (const plattform::ArgumentFehler& e) {
        EXPECT_EQ(e.Parameter(), "cursor");
    }
    EXPECT_EQ(s.W32.LebendeSymbole(), 0);
}

TEST(Zeiger, Entmultipliziere) {
    const std::pair<std::uint32_t, std::uint32_t> faelle[] = {
        {0x80400000u, 0x80800000u}, {0x00FFFFFFu, 0}, {0xFF123456u, 0xFF123456u}, {0x01010101u, 0x01FFFFFFu}};
    for (const auto& [ein, aus] : faelle) EXPECT_EQ(WindowsZeiger::Entmultipliziere(ein), aus) << std::hex << ein;
}

}  // namespace
}  // namespace orvane::ui
