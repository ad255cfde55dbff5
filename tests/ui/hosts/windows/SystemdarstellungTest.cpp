#include <gtest/gtest.h>

#include "tests/ui/hosts/windows/Schreibtisch.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/windows/Systemdarstellung.h"

namespace orvane::ui {
namespace {

using namespace plattform::w32;

const std::u16string Hell = std::u16string(Systemdarstellung::Themenschluessel) + u"\\AppsUseLightTheme";

TEST(Systemdarstellung, AkzentNimmtDieErsteQuelleUndMachtSieUndurchsichtig) {
    struct Fall {
        std::optional<UiFarbe> Laufzeit;
        std::optional<DWORD> Farbgebung;
        Color Erwartet;
    };
    const Fall faelle[] = {
        {UiFarbe{0x80, 0x10, 0x20, 0x30}, 0xC40078D7, Color{0xFF, 0x10, 0x20, 0x30}},
        {std::nullopt, 0xC40078D7, Color{0xFF, 0x00, 0x78, 0xD7}},
        {std::nullopt, std::nullopt, Color{0xFF, 0x00, 0x78, 0xD4}},
    };
    for (const auto& f : faelle) {
        test::Schreibtisch s;
        s.W32.UiAkzent = f.Laufzeit;
        s.W32.Farbgebung = f.Farbgebung;
        EXPECT_EQ(Systemdarstellung::Lies().Akzent, f.Erwartet);
        // The apartment is left and every string and object given back.
        EXPECT_EQ(s.W32.Apartments(), 0);
        EXPECT_EQ(s.W32.OffeneObjekte(), 0);
    }
}

TEST(Systemdarstellung, CombaseZaehltNurAusDemSystemordner) {
    test::Schreibtisch s;
    s.W32.UiAkzent = UiFarbe{0xFF, 1, 2, 3};
    s.W32.Farbgebung = 0xFF0078D7;
    s.W32.Bibliotheken.erase("combase.dll");
    s.W32.Programmordner.insert("combase.dll");
    EXPECT_EQ(Systemdarstellung::Lies().Akzent, (Color{0xFF, 0x00, 0x78, 0xD7}));
    s.W32.Bibliotheken.insert("combase.dll");
    s.W32.OhneEinsprung.insert("combase.dll!WindowsDeleteString");
    Importbindung::SetzeSystem(&s.W32);
    EXPECT_EQ(Systemdarstellung::Lies().Akzent, (Color{0xFF, 0x00, 0x78, 0xD7}));
    s.W32.OhneEinsprung.clear();
    Importbindung::SetzeSystem(&s.W32);
    EXPECT_EQ(Systemdarstellung::Lies().Akzent, (Color{0xFF, 1, 2, 3}));
}

TEST(Systemdarstellung, ThemaKontrastSchriftUndBewegung) {
    test::Schreibtisch s;
    s.W32.Build = 19045;
    auto d = Systemdarstellung::Lies();
    EXPECT_FALSE(d.Dunkel);
    EXPECT_FALSE(d.HoherKontrast);
    EXPECT_FALSE(d.Kontrastfarben);
    EXPECT_EQ(d.Systemschrift, "Segoe UI");
    EXPECT_FALSE(d.BewegungReduziert);
    EXPECT_EQ(Systemdarstellung::Lies(), d);

    s.W32.Build = 22000;
    s.W32.Register[Hell] = 0;
    s.W32.Flaechenanimation = false;
    d = Systemdarstellung::Lies();
    EXPECT_TRUE(d.Dunkel);
    EXPECT_EQ(d.Systemschrift, "Segoe UI Variable");
    EXPECT_TRUE(d.BewegungReduziert);

    // High contrast with a black window: dark, whatever the registry says.
    s.W32.Register[Hell] = 1;
    s.W32.HoherKontrast = true;
    s.W32.Farben = {{5, 0x000000}, {8, 0xFFFFFF}, {13, 0x00FFFF}, {26, 0xFF8000}};
    d = Systemdarstellung::Lies();
    EXPECT_TRUE(d.Dunkel);
    ASSERT_TRUE(d.Kontrastfarben);
    EXPECT_EQ(d.Kontrastfarben->Fenster, (Color{0xFF, 0, 0, 0}));
    EXPECT_EQ(d.Kontrastfarben->Hervorhebung, (Color{0xFF, 0xFF, 0xFF, 0x00}));
    EXPECT_EQ(d.Kontrastfarben->Verweis, (Color{0xFF, 0x00, 0x80, 0xFF}));

    s.W32.ParameterScheitern = true;
    d = Systemdarstellung::Lies();
    EXPECT_FALSE(d.HoherKontrast);
    EXPECT_FALSE(d.Dunkel);
    EXPECT_FALSE(d.BewegungReduziert);
}

TEST(Systemdarstellung, DerHeadlessHostMeldetDieFesteDarstellung) {
    HeadlessHost host;
    const auto& d = host.SystemDarstellung();
    EXPECT_EQ(d.Akzent, (Color{0xFF, 0x00, 0x78, 0xD4}));
    EXPECT_FALSE(d.Dunkel);
    EXPECT_FALSE(d.HoherKontrast);
    EXPECT_EQ(d.Systemschrift, "Segoe UI");
    EXPECT_FALSE(d.Kontrastfarben);
    EXPECT_FALSE(d.BewegungReduziert);
    EXPECT_EQ(plattform::Gedruckt(d),
              "SystemDarstellung { Akzent = Color { A = 255, R = 0, G = 120, B = 212 }, Dunkel = False, HoherKontrast = "
              "False, Systemschrift = Segoe UI, Kontrastfarben = , BewegungReduziert = False }");
}

}  // namespace
}  // namespace orvane::ui
