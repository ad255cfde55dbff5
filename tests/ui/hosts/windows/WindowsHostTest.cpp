#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <thread>

#include "plattform/Fehler.h"
#include "tests/ui/hosts/windows/Schreibtisch.h"
#include "ui/controls/BeobachtbareListe.h"
#include "ui/controls/HeaderedItemsControl.h"
#include "ui/controls/MenuItem.h"
#include "ui/controls/Window.h"
#include "ui/hosts/Hostwahl.h"
#include "ui/hosts/OrvaneAnwendung.h"
#include "ui/hosts/OrvaneApp.h"
#include "ui/hosts/windows/Systemdarstellung.h"
#include "ui/hosts/windows/Win32Exception.h"
#include "ui/hosts/windows/WindowsHost.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::ui {
namespace {

using namespace plattform::w32;

class EinFenster : public OrvaneAnwendung {
public:
    std::shared_ptr<Window> Fenster = std::make_shared<Window>();
    std::shared_ptr<IFenster> ErzeugeHauptfenster() override { return Fenster; }
};

TEST(WindowsHost, StartOhneFensterEndetSofortUndNullIstEinArgumentfehler) {
    test::Schreibtisch s;
    WindowsHost host;
    try {
        host.Starte(nullptr);
        ADD_FAILURE();
    } catch (const plattform::ArgumentFehler& e) {
        EXPECT_EQ(e.Parameter(), "anwendungsStart");
    }
    int gerufen = 0;
    host.Starte([&] { ++gerufen; });
    EXPECT_EQ(gerufen, 1);
    EXPECT_EQ(s.W32.Blockiert(), 0);
    EXPECT_EQ(s.Anzahl("SetProcessDpiAwarenessContext(-4)"), 1);
    EXPECT_EQ(s.Anzahl("EnableMouseInPointer(1)"), 1);
}

TEST(WindowsHost, DasZweiteSchliessenBeendetDieSchleifeUndLaesstDenDispatcherDesThreads) {
    test::Schreibtisch s;
    auto dispatcher = Dispatcher::Erzeuge();
    WindowsHost host;
    std::vector<int> offenBeimSchliessen;
    std::shared_ptr<IHostWindow> a, b;
    host.Starte([&] {
        a = host.ErzeugeFenster({.Breite = 300, .Hoehe = 200});
        b = host.ErzeugeFenster({.Breite = 300, .Hoehe = 200});
        for (auto* f : {a.get(), b.get()}) {
            f->Zeige();
            auto* w = static_cast<WindowsFenster*>(f);
            w->Geaendert.Hinzu(MacheRueckruf<void(const FensterAenderung&)>([&](const FensterAenderung& x) {
                if (x.Art == FensterAenderungsArt::Geschlossen) offenBeimSchliessen.push_back(host.OffeneFenster());
            }));
        }
        s.W32.PostMessageW(static_cast<WindowsFenster*>(a.get())->Griff(), WM_CLOSE, 0, 0);
        // The second close comes from queued work, after the first was handled.
        Dispatcher::Aktuell()->Post(DispatcherPrioritaet::Normal, [&] {
            s.W32.PostMessageW(static_cast<WindowsFenster*>(b.get())->Griff(), WM_CLOSE, 0, 0);
        });
    });
    EXPECT_EQ(offenBeimSchliessen, (std::vector<int>{1, 0}));
    EXPECT_EQ(s.Anzahl("PostQuitMessage(0)"), 1);
    EXPECT_EQ(s.W32.Fensterzahl(), 0);
    EXPECT_FALSE(s.W32.KlasseDa(WindowsFenster::Klassenname));
    EXPECT_EQ(Dispatcher::Aktuell(), dispatcher);
    EXPECT_FALSE(dispatcher->Beendet());
    dispatcher->Dispose();
}

TEST(WindowsHost, OhneFensterWartetDieSchleifeBisBeendenUndEinPostAusEinemAnderenThreadWecktSie) {
    test::Schreibtisch s;
    Anwendung::SetzeWeiterlaufen(true);
    WindowsHost host;
    std::jthread anderer;
    host.Starte([&] {
        auto f = host.ErzeugeFenster({});
        s.W32.PostMessageW(static_cast<WindowsFenster*>(f.get())->Griff(), WM_CLOSE, 0, 0);
        anderer = std::jthread([&s, d = Dispatcher::Aktuell()] {
            // The hidden notification-area window stays.
            while (s.W32.Blockiert() < 2 || s.W32.Fensterzahl() != 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            d->Post(DispatcherPrioritaet::Normal, [] { Anwendung::FordereEnde(); });
        });
    });
    Anwendung::SetzeWeiterlaufen(false);
    Anwendung::LoescheEnde();
    // Blocked with no window left, woken by the other thread's post.
    EXPECT_GE(s.W32.Blockiert(), 2);
    EXPECT_EQ(s.Anzahl("PostQuitMessage(0)"), 1);
}

TEST(WindowsHost, BeendenBeiOffenenFensternEndetDieSchleifeOhneFensterZuZerstoeren) {
    test::Schreibtisch s;
    WindowsHost host;
    std::shared_ptr<IHostWindow> f;
    host.Starte([&] {
        f = host.ErzeugeFenster({.OhneAktivierung = true});
        f->Zeige();
        Dispatcher::Aktuell()->Post(DispatcherPrioritaet::Normal, [] { Anwendung::FordereEnde(); });
    });
    Anwendung::LoescheEnde();
    EXPECT_EQ(s.W32.Fensterzahl(), 1);
    EXPECT_EQ(host.OffeneFenster(), 1);
    // Shown without taking the focus.
    EXPECT_EQ(s.Anzahl("ShowWindow(4)"), 1);
    EXPECT_EQ(s.W32.Fokusfenster(), 0);
    f->Dispose();
    EXPECT_EQ(host.OffeneFenster(), 0);
}

TEST(WindowsHost, EinWurfImGroessenHandlerBekommtDieStandardantwortUndVerlaesstStarte) {
    test::Schreibtisch s;
    WindowsHost host;
    std::shared_ptr<IHostWindow> f;
    try {
        host.Starte([&] {
            f = host.ErzeugeFenster({});
            f->Geaendert.Hinzu(MacheRueckruf<void(const FensterAenderung&)>([](const FensterAenderung& a) {
                if (a.Art == FensterAenderungsArt::Groesse) throw std::runtime_error("Groesse kaputt");
            }));
            s.W32.Vergiss();
            s.W32.PostMessageW(static_cast<WindowsFenster*>(f.get())->Griff(), WM_SIZE, SIZE_RESTORED, (200 << 16) | 300);
        });
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Groesse kaputt");
    }
    const auto standard = s.W32.Standardantworten();
    EXPECT_NE(std::find(standard.begin(), standard.end(), WM_SIZE), standard.end());
    f->Dispose();
    EXPECT_EQ(s.W32.Fensterzahl(), 0);
}

TEST(WindowsHost, StartetUeberOrvaneAppMitDemHauptfenster) {
    test::Schreibtisch s;
    auto app = std::make_shared<EinFenster>();
    app->Fenster->SetValue(Window::TitleProperty(), std::string("Einrichtung"));
    HWND gesehen = 0;
    s.W32.Vergiss();
    // The main window closes itself from queued work once its first frame is on the screen.
    auto d = Dispatcher::Erzeuge();
    std::uint32_t ecke = 0;
    std::u16string titel;
    std::function<void()> pruefe = [&] {
        gesehen = s.W32.Fokusfenster();
        if (s.W32.Blitze().empty()) {
            d->Post(DispatcherPrioritaet::Hintergrund, pruefe);
            return;
        }
        const auto bild = s.W32.Pixel(gesehen);
        std::memcpy(&ecke, bild->Pixel.data(), 4);
        titel = s.W32.Titel(gesehen);
        s.W32.PostMessageW(gesehen, WM_CLOSE, 0, 0);
    };
    d->Post(DispatcherPrioritaet::Hintergrund, pruefe);
    EXPECT_EQ(OrvaneApp::Starte(app, Hostwahl::Waehle(1, std::nullopt)), 0);
    OrvaneApp::Beende();
    d->Dispose();
    EXPECT_NE(gesehen, 0);
    EXPECT_EQ(ecke, 0xFFF3F3F3u) << "the light theme's window background";
    EXPECT_EQ(titel, u"Einrichtung");
    EXPECT_TRUE(app->Fenster->IstGeschlossen());
    EXPECT_EQ(s.W32.Fensterzahl(), 0);
}

// The native window menu keeps the system's own commands; the window adds only the caller's
// entries after them, and choosing one clicks it.
TEST(WindowsHost, DasSystemmenueTraegtDieEigenenEintraegeNachDenNativen) {
    test::Schreibtisch s;
    auto app = std::make_shared<EinFenster>();
    auto eigen = std::make_shared<MenuItem>();
    eigen->SetValue(HeaderedItemsControl::HeaderProperty(), Inhalt("_Eigenes"));
    int eigeneKlicks = 0;
    eigen->AddHandler(MenuItem::ClickEvent(),
                      MacheHandler<RoutedEventArgs>([&](OrvaneObject*, RoutedEventArgs&) { ++eigeneKlicks; }));
    app->Fenster->SystemMenuItems()->Add(Inhalt(std::static_pointer_cast<UIElement>(eigen)));

    std::vector<std::u16string> nachDenNativen;
    auto d = Dispatcher::Erzeuge();
    std::function<void()> pruefe = [&] {
        const HWND h = s.W32.Fokusfenster();
        if (s.W32.Blitze().empty()) {
            d->Post(DispatcherPrioritaet::Hintergrund, pruefe);
            return;
        }
        const HMENU menue = s.Ole.GetSystemMenu(h, 0);
        s.W32.Sende(h, WM_INITMENUPOPUP, static_cast<WPARAM>(menue), 1 << 16);
        const auto m = s.Ole.Menue(menue);
        std::vector<std::uintptr_t> befehle;
        for (std::size_t i = 8; i < m.size(); ++i) {
            nachDenNativen.push_back((m[i].Flags & MF_SEPARATOR) != 0 ? u"-" : m[i].Text);
            befehle.push_back(m[i].Id);
        }
        if (!befehle.empty()) s.W32.Sende(h, WM_SYSCOMMAND, befehle.front());
        app->Fenster->Close();
    };
    d->Post(DispatcherPrioritaet::Hintergrund, pruefe);
    EXPECT_EQ(OrvaneApp::Starte(app, Hostwahl::Waehle(1, std::nullopt)), 0);
    OrvaneApp::Beende();
    d->Dispose();

    EXPECT_EQ(nachDenNativen, std::vector<std::u16string>{u"&Eigenes"});
    EXPECT_EQ(eigeneKlicks, 1);
    EXPECT_TRUE(app->Fenster->IstGeschlossen());
    EXPECT_EQ(s.W32.Fensterzahl(), 0);
}

TEST(WindowsHost, NurDieErsteAusnahmeWartetAufDieSchleifeDieZweiteWirdGemeldet) {
    std::vector<std::string> gemeldet;
    const auto handler = MacheRueckruf<void(const void*, UnbehandelteAusnahmeEventArgs&)>(
        [&](const void*, UnbehandelteAusnahmeEventArgs& a) {
            try {
                std::rethrow_exception(a.Ausnahme);
            } catch (const std::exception& e) {
                gemeldet.push_back(e.what());
            }
        });
    Anwendung::FuegeUnhandledExceptionHinzu(handler);
    WindowsFenster::MerkeAusnahme(std::make_exception_ptr(std::runtime_error("erste")));
    WindowsFenster::MerkeAusnahme(std::make_exception_ptr(std::runtime_error("zweite")));
    Anwendung::EntferneUnhandledException(handler);
    EXPECT_EQ(gemeldet, (std::vector<std::string>{"zweite"}));
    try {
        WindowsFenster::WirfAusstehende();
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "erste");
    }
    EXPECT_NO_THROW(WindowsFenster::WirfAusstehende());
}

TEST(WindowsHost, EineGescheiterteWarteWirftWin32ExceptionMitDemCode) {
    test::Schreibtisch s;
    WindowsHost host;
    auto d = Dispatcher::Erzeuge();
    Anwendung::SetzeWeiterlaufen(true);
    try {
        host.EineRunde(*d, 1 << 20);
        ADD_FAILURE();
    } catch (const Win32Exception& e) {
        EXPECT_EQ(e.Code(), ERROR_INVALID_HANDLE);
    }
    Anwendung::SetzeWeiterlaufen(false);
    d->Dispose();
}

TEST(WindowsHost, MeldetEineNeueSystemdarstellungNurWennSieSichAendert) {
    test::Schreibtisch s;
    WindowsHost host;
    std::vector<SystemDarstellung> gemeldet;
    host.SystemDarstellungGeaendert.Hinzu(
        MacheRueckruf<void(const SystemDarstellung&)>([&](const SystemDarstellung& d) { gemeldet.push_back(d); }));
    host.Starte([&] {
        auto f = host.ErzeugeFenster({});
        auto* w = static_cast<WindowsFenster*>(f.get());
        f->Zeige();  // activates: read again, unchanged
        s.W32.Sende(w->Griff(), WM_SETTINGCHANGE);
        s.W32.Register[std::u16string(Systemdarstellung::Themenschluessel) + u"\\AppsUseLightTheme"] = 0;
        s.W32.Sende(w->Griff(), WM_SETTINGCHANGE);
        s.W32.Sende(w->Griff(), WM_DWMCOLORIZATIONCOLORCHANGED);
        f->Dispose();
    });
    ASSERT_EQ(gemeldet.size(), 1u);
    EXPECT_TRUE(gemeldet[0].Dunkel);
    EXPECT_TRUE(host.SystemDarstellung().Dunkel);
}

}  // namespace
}  // namespace orvane::ui
