#include <gtest/gtest.h>

#include <thread>

#include "plattform/Fehler.h"
#include "tests/ui/hosts/windows/Schreibtisch.h"
#include "ui/hosts/windows/Win32.h"

namespace orvane::ui {
namespace {

using namespace plattform::w32;
using Art = FensterAenderungsArt;

using test::Meldung;

// A surface whose every pixel tells its place: B = x, G = y.
std::shared_ptr<PixelFlaeche> Muster(int b, int h) {
    auto f = std::make_shared<PixelFlaeche>(b, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < b; ++x) f->Pixel[static_cast<std::size_t>(y) * b + x] = 0xFF000000u | (y << 8) | x;
    return f;
}

// The window pixel (x, y) as the surface's 32-bit form.
std::uint32_t Punkt(const plattform::Fensterpixel::Bild& bild, int x, int y) {
    const auto* p = &bild.Pixel[(static_cast<std::size_t>(y) * bild.Breite + x) * 4];
    return 0xFF000000u | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

TEST(WindowsFenster, EinAbbrechendesSchliessenBehaeltDasFensterSonstFolgtGeschlossen) {
    test::Schreibtisch s;
    test::Fensterprobe p;
    bool abbrechen = true;
    p.F->SchliessenAngefragt.Hinzu(MacheRueckruf<void(SchliessenArgs&)>([&](SchliessenArgs& a) { a.Cancel = abbrechen; }));
    const HWND h = p.H();
    s.W32.Sende(h, WM_CLOSE);
    EXPECT_TRUE(s.W32.Gibt(h));
    EXPECT_TRUE(std::find(p.Arten().begin(), p.Arten().end(), Art::Geschlossen) == p.Arten().end());
    abbrechen = false;
    s.W32.Sende(h, WM_CLOSE);
    EXPECT_FALSE(s.W32.Gibt(h));
    EXPECT_EQ(p.Arten().back(), Art::Geschlossen);
    EXPECT_EQ(p.F->Griff(), 0);
}

TEST(WindowsFenster, ZweiFensterTeilenEineKlasseDieNachDemLetztenFreiKommt) {
    test::Schreibtisch s;
    {
        test::Fensterprobe a, b;
        EXPECT_EQ(s.Anzahl("RegisterClassExW(Orvane.UI.Fenster)"), 1);
        a.F->Dispose();
        EXPECT_TRUE(s.W32.KlasseDa(WindowsFenster::Klassenname));
    }
    EXPECT_FALSE(s.W32.KlasseDa(WindowsFenster::Klassenname));
    EXPECT_EQ(s.Anzahl("UnregisterClassW(Orvane.UI.Fenster)"), 1);
}

TEST(WindowsFenster, FehlerBeimErzeugenUndFremdeThreadsNennenIhrenGrund) {
    test::Schreibtisch s;
    s.W32.ErzeugenScheitert = ERROR_NOT_ENOUGH_MEMORY;
    const FensterOptionen o{};
    EXPECT_EQ(Meldung([&] { WindowsFenster::Erzeuge(&o); }), "CreateWindowExW ist gescheitert (Fehler 8).");
    // The class count was given back, so the class is gone again.
    EXPECT_FALSE(s.W32.KlasseDa(WindowsFenster::Klassenname));
    s.W32.ErzeugenScheitert.reset();
    try {
        WindowsFenster::Erzeuge(nullptr);
        ADD_FAILURE();
    } catch (const plattform::ArgumentFehler& e) {
        EXPECT_EQ(e.Parameter(), "optionen");
    }
    test::Fensterprobe p;
    std::string meldung;
    std::thread([&] { meldung = Meldung([&] { p.F->Zeige(); }); }).join();
    EXPECT_EQ(meldung, "Ein Fenster gehört dem Thread, der es erzeugt hat.");
}

TEST(WindowsFenster, MinimierenUndWiederherstellenMeldenAlteUndNeueGroesse) {
    test::Schreibtisch s;
    test::Fensterprobe p;
    p.F->Zeige();
    p.Aenderungen.clear();
    p.F->SetzeZustand(1);
    p.F->SetzeZustand(2);
    p.F->SetzeZustand(0);
    ASSERT_EQ(p.Arten(), (std::vector<Art>{Art::Minimiert, Art::Maximiert, Art::Wiederhergestellt}));
    std::vector<Size> groessen;
    for (const auto& a : p.Aenderungen)
        if (a.Art != Art::Lage) groessen.push_back(a.Groesse);
    // Minimised keeps the old size; maximised fills the work area (1920 × 1040 here).
    EXPECT_EQ(groessen, (std::vector<Size>{{400, 300}, {1920, 1040}, {400, 300}}));
    EXPECT_EQ(p.F->Zustand(), 0);
}

TEST(WindowsFenster, VollbildAusMinimiertStelltErstWiederHerUndVerlassenStelltDieLageZurueck) {
    test::Schreibtisch s;
    test::Fensterprobe p;
    p.F->Zeige();
    p.F->SetzeZustand(1);
    const RECT vorher = s.W32.Aussen(p.H());
    p.Aenderungen.clear();
    p.F->SetzeZustand(3);
    p.F->SetzeZustand(3);
    ASSERT_EQ(p.Arten(), (std::vector<Art>{Art::Wiederhergestellt, Art::Vollbild}));
    EXPECT_EQ(s.W32.Aussen(p.H()), (RECT{0, 0, 1920, 1080}));
    EXPECT_EQ(s.W32.Client(p.H()), (RECT{0, 0, 1920, 1080}));
    EXPECT_EQ(s.W32.Stil(p.H()) & WS_OVERLAPPEDWINDOW, 0u);
    EXPECT_EQ(p.F->Groesse(), (Size{1920, 1080}));
    p.F->SetzeZustand(0);
    EXPECT_EQ(p.Arten().back(), Art::Wiederhergestellt);
    EXPECT_EQ(s.W32.Aussen(p.H()), vorher);
    EXPECT_EQ(s.W32.Stil(p.H()) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(p.F->Groesse(), (Size{400, 300}));
    EXPECT_TRUE(s.W32.IsWindowVisible(p.H()));

    // A hidden window stays hidden both ways.
    test::Fensterprobe q;
    q.F->SetzeZustand(3);
    EXPECT_FALSE(s.W32.IsWindowVisible(q.H()));
    q.F->SetzeZustand(0);
    EXPECT_FALSE(s.W32.IsWindowVisible(q.H()));
    EXPECT_EQ(q.F->Groesse(), (Size{400, 300}));
}

TEST(WindowsFenster, LageWirdAufZehnMillionenPixelBegrenztUndZaehltImSpiegelVonRechts) {
    test::Schreibtisch s;
    test::Fensterprobe p;
    p.F->SetzeLage(1e12, 0);
    EXPECT_EQ(s.W32.Client(p.H()).left, 10'000'000);
    EXPECT_EQ(s.W32.Client(p.H()).top, 0);
    p.F->SetzeLage(200, 100);
    EXPECT_EQ(p.F->Lage(), (Point{200, 100}));
    // Right to left, client x counts from the right edge, so the far client point is the left corner.
    p.F->SetzeRichtung(true);
    EXPECT_EQ(p.F->Lage(), (Point{200, 100}));
    p.F->SetzeLage(300, 100);
    EXPECT_EQ(s.W32.Client(p.H()).left, 300);
    p.F->SetzeLage(std::nan(""), 5);
    EXPECT_EQ(s.W32.Client(p.H()).left, 300);
}

TEST(WindowsFenster, GeblitztePixelSindDieDargestelltenBereicheAuchVonRechtsNachLinks) {
    for (const bool rtl : {false, true}) {
        test::Schreibtisch s;
        test::Fensterprobe p({.Breite = 64, .Hoehe = 32});
        p.F->SetzeRichtung(rtl);
        s.Pumpe();
        auto flaeche = Muster(64, 32);
        const PixelRechteck bereiche[] = {{0, 0, 10, 4}, {50, 20, 14, 12}};
        p.F->ZeigeBereiche(bereiche, 2, flaeche);
        auto bild = s.W32.Pixel(p.H());
        ASSERT_TRUE(bild);
        for (const auto& r : bereiche)
            for (int y = r.Y; y < r.Y + r.Hoehe; ++y)
                for (int x = r.X; x < r.X + r.Breite; ++x)
                    ASSERT_EQ(Punkt(*bild, x, y), flaeche->Pixel[y * 64 + x]) << rtl << " " << x << "," << y;
        EXPECT_EQ(Punkt(*bild, 20, 10), 0xFF000000u) << "not presented stays black";
        // A system repaint is served from the last surface; its rectangle is mirrored, never the surface.
        s.W32.Vergiss();
        s.W32.Ungueltig(p.H(), RECT{20, 8, 30, 12});
        s.Pumpe();
        const auto blitze = s.W32.Blitze();
        ASSERT_EQ(blitze.size(), 1u);
        EXPECT_EQ(blitze[0].Ziel, (RECT{20, 8, 30, 12})) << rtl;
        bild = s.W32.Pixel(p.H());
        EXPECT_EQ(Punkt(*bild, 20, 10), flaeche->Pixel[10 * 64 + 20]) << rtl;
    }
}

TEST(WindowsFenster, FramesKommenInWmPaintUndAnfragenFallenZusammen) {
    test::Schreibtisch s;
    test::Fensterprobe p;
    int takte = 0;
    bool nochmal = true;
    p.F->BildTakt.Hinzu(MacheRueckruf<void(std::int64_t)>([&](std::int64_t) {
        ++takte;
        if (nochmal) p.F->FordereBildAn();
        nochmal = false;
    }));
    p.F->FordereBildAn();
    p.F->FordereBildAn();
    EXPECT_EQ(s.Anzahl("RedrawWindow(0x2)"), 1);
    MSG m{};
    ASSERT_TRUE(s.W32.PeekMessageW(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_PAINT);
    s.W32.DispatchMessageW(&m);
    EXPECT_EQ(takte, 1);
    // A frame asked for inside the frame is paced by the compositor.
    EXPECT_EQ(s.W32.Flushes(), 1);
    s.Pumpe();
    EXPECT_EQ(takte, 2);
    EXPECT_EQ(s.W32.Flushes(), 1);
}

TEST(WindowsFenster, UeberDieGpuDargestelltUndNachEinemFehlschlagEinmalGanzGeblitzt) {
    test::Schreibtisch s(true);
    test::Fensterprobe p({.Breite = 64, .Hoehe = 32});
    auto flaeche = Muster(64, 32);
    const PixelRechteck klein{4, 4, 8, 8};
    p.F->ZeigeBereiche(&klein, 1, flaeche);
    ASSERT_NE(p.F->Gpu().Zusammensetzer(), nullptr);
    EXPECT_TRUE(s.W32.Blitze().empty());
    auto bild = s.W32.Pixel(p.H());
    // The GPU presents the whole frame.
    EXPECT_EQ(Punkt(*bild, 40, 20), flaeche->Pixel[20 * 64 + 40]);

    s.D3d.Skript("Present", {plattform::d3d::DXGI_ERROR_DEVICE_REMOVED});
    p.F->ZeigeBereiche(&klein, 1, flaeche);
    EXPECT_EQ(p.F->Gpu().Zusammensetzer(), nullptr);
    auto blitze = s.W32.Blitze();
    ASSERT_EQ(blitze.size(), 1u);
    EXPECT_EQ(blitze[0].Ziel, (RECT{0, 0, 64, 32}));
    p.F->ZeigeBereiche(&klein, 1, flaeche);
    blitze = s.W32.Blitze();
    ASSERT_EQ(blitze.size(), 2u);
    EXPECT_EQ(blitze[1].Ziel, (RECT{4, 4, 12, 12}));
}

TEST(WindowsFenster, EinVomSystemGeschlossenesFensterGibtSeineGpuFrei) {
    test::Schreibtisch s(true);
    test::Fensterprobe p({.Breite = 64, .Hoehe = 32});
    const PixelRechteck alles{0, 0, 64, 32};
    p.F->ZeigeBereiche(&alles, 1, Muster(64, 32));
    ASSERT_NE(p.F->Gpu().Zusammensetzer(), nullptr);
    ASSERT_GT(s.D3d.Lebende(), 0);
    s.W32.Sende(p.H(), WM_CLOSE);
    EXPECT_EQ(p.F->Gpu().Zusammensetzer(), nullptr);
    EXPECT_EQ(s.D3d.Lebende(), 0);
}

TEST(WindowsFenster, GroessenSkalierungUndMindestmass) {
    test::Schreibtisch s;
    s.W32.Monitore[0].Dpi = 144;
    test::Fensterprobe p({.Breite = std::nan(""), .Hoehe = 0.5});
    EXPECT_EQ(p.F->Skalierung(), 1.5);
    EXPECT_EQ(s.W32.Client(p.H()).right - s.W32.Client(p.H()).left, 1200);
    // A height of 1 is 1.5 pixels, which round to 2.
    EXPECT_EQ(p.F->Groesse(), (Size{800, 2 / 1.5}));
    p.F->SetzeMindestgroesse(100, 50);
    EXPECT_EQ(p.F->Groesse(), (Size{800, 50}));
    MINMAXINFO mm{};
    s.W32.Sende(p.H(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
    // 150 × 75 pixels plus the frame at 144 DPI (12 + 12, 47 + 12).
    EXPECT_EQ(mm.ptMinTrackSize.x, 174);
    EXPECT_EQ(mm.ptMinTrackSize.y, 134);
    p.Aenderungen.clear();
    s.W32.SetzeDpi(p.H(), 96);
    ASSERT_GE(p.Aenderungen.size(), 2u);
    EXPECT_EQ(p.Aenderungen[0].Art, Art::Skalierung);
    EXPECT_EQ(p.F->Skalierung(), 1.0);
    EXPECT_EQ(p.F->Groesse(), (Size{800, 50}));
}

TEST(WindowsFenster, DunklerRahmenVersuchtBeideAttributeUndSperrenSchaltetDasFenster) {
    test::Schreibtisch s;
    test::Fensterprobe p;
    p.F->SetzeGesperrt(true);
    EXPECT_TRUE(s.W32.Gesperrt(p.H()));
    p.F->SetzeGesperrt(false);
    EXPECT_FALSE(s.W32.Gesperrt(p.H()));
    s.W32.DwmOhne = {20};
    p.F->SetzeDunkel(true);
    p.F->SetzeDunkel(true);
    EXPECT_EQ(s.Anzahl("DwmSetWindowAttribute(20, 1)"), 1);
    EXPECT_EQ(s.Anzahl("DwmSetWindowAttribute(19, 1)"), 1);
    EXPECT_EQ(s.Anzahl("SetWindowPos(0, 0, 0, 0, 0x37)"), 1);
}

}  // namespace
}  // namespace orvane::ui
