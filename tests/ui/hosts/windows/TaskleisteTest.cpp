#include <gtest/gtest.h>

#include "plattform/Fehler.h"
#include "tests/attrappen/ui/MenueAttrappe.h"
#include "tests/ui/hosts/windows/Schreibtisch.h"
#include "ui/eingabe/TrayIcon.h"
#include "ui/grafik/BitmapSource.h"
#include "ui/hosts/windows/WindowsHost.h"
#include "ui/hosts/windows/WindowsTaskleiste.h"

namespace orvane::ui {
namespace {

using namespace plattform::w32;

std::shared_ptr<BitmapSource> Bild(std::uint32_t farbe) {
    return std::make_shared<BitmapSource>(2, 2, std::make_shared<std::vector<std::uint32_t>>(4, farbe), 96, 96);
}

// Every call of the notification-area function, with the icons alive at that moment.
struct Aufnahme {
    struct Ruf {
        DWORD Nachricht;
        NOTIFYICONDATAW Daten;
        int Lebende;
    };
    test::Schreibtisch& S;
    std::vector<Ruf> Rufe{};
    WindowsTaskleiste::Shell Shell() {
        return [this](DWORD n, NOTIFYICONDATAW* d) {
            Rufe.push_back({n, *d, S.W32.LebendeSymbole()});
            return S.Ole.Shell_NotifyIconW(n, d);
        };
    }
    std::vector<DWORD> Nachrichten() const {
        std::vector<DWORD> v;
        for (const auto& r : Rufe) v.push_back(r.Nachricht);
        return v;
    }
};

LPARAM Ereignis(UINT ereignis, UINT id) { return static_cast<LPARAM>((id << 16) | ereignis); }

TEST(WindowsTaskleiste, ZeigenFuegtEinmalHinzuUndAendertDann) {
    test::Schreibtisch s;
    Aufnahme a{s};
    WindowsTaskleiste t(a.Shell());
    ASSERT_NE(t.Fenster(), 0);
    auto symbol = std::make_shared<TrayIcon>();
    symbol->Bild = Bild(0xFF0000FF);
    symbol->Tooltip = std::string(200, 't');
    t.Zeige(symbol);
    t.Zeige(symbol);
    EXPECT_EQ(a.Nachrichten(), (std::vector<DWORD>{NIM_ADD, NIM_SETVERSION, NIM_MODIFY}));
    const auto& d = a.Rufe[0].Daten;
    EXPECT_EQ(d.cbSize, 976u);
    EXPECT_EQ(d.hWnd, t.Fenster());
    EXPECT_EQ(d.uID, 1u);
    EXPECT_EQ(d.uFlags, 0x87u);
    EXPECT_EQ(d.uCallbackMessage, 0x804Bu);
    EXPECT_NE(d.hIcon, 0);
    EXPECT_EQ(std::u16string(d.szTip), std::u16string(127, u't'));
    EXPECT_EQ(a.Rufe[1].Daten.uVersion, 4u);
    EXPECT_EQ(a.Rufe[1].Daten.uFlags, 0u);
    EXPECT_EQ(a.Rufe[2].Daten.hIcon, d.hIcon);
    EXPECT_EQ(s.W32.LebendeSymbole(), 1);

    // A new image: the new handle in the modify, the old one destroyed only after it.
    symbol->Bild = Bild(0xFF00FF00);
    t.Zeige(symbol);
    EXPECT_NE(a.Rufe.back().Daten.hIcon, d.hIcon);
    EXPECT_EQ(a.Rufe.back().Lebende, 2);
    EXPECT_EQ(s.W32.LebendeSymbole(), 1);
    t.Entferne(symbol);
    EXPECT_EQ(a.Rufe.back().Nachricht, NIM_DELETE);
    EXPECT_EQ(s.W32.LebendeSymbole(), 0);
    EXPECT_THROW(t.Zeige(nullptr), plattform::ArgumentFehler);
    EXPECT_THROW(t.Entferne(nullptr), plattform::ArgumentFehler);
}

TEST(WindowsTaskleiste, DerTippSchneidetNieEinPaar) {
    const std::string paar = "\xF0\x9F\x98\x80";  // two units
    EXPECT_EQ(WindowsTaskleiste::Tipp(std::string(126, 'a') + paar).size(), 126u);
    EXPECT_EQ(WindowsTaskleiste::Tipp(std::string(125, 'a') + paar + "b").size(), 127u);
    EXPECT_EQ(WindowsTaskleiste::Tipp("kurz"), u"kurz");
}

TEST(WindowsTaskleiste, VierundsechzigSymboleUndEinNeustartDerTaskleiste) {
    test::Schreibtisch s;
    Aufnahme a{s};
    WindowsTaskleiste t(a.Shell());
    std::vector<std::shared_ptr<TrayIcon>> symbole;
    for (int i = 0; i < 65; ++i) {
        symbole.push_back(std::make_shared<TrayIcon>());
        t.Zeige(symbole.back());
    }
    EXPECT_EQ(a.Rufe.size(), 128u);
    EXPECT_EQ(t.Symbol(65), nullptr);
    t.Entferne(symbole[3]);
    t.Zeige(symbole[64]);
    EXPECT_EQ(t.Symbol(65), symbole[64]);

    a.Rufe.clear();
    const UINT neustart = s.Ole.RegisterWindowMessageW(u"TaskbarCreated");
    EXPECT_EQ(s.W32.Sende(t.Fenster(), neustart), 0);
    ASSERT_EQ(a.Rufe.size(), 128u);
    EXPECT_EQ(a.Rufe[0].Nachricht, NIM_ADD);
    EXPECT_EQ(a.Rufe[1].Nachricht, NIM_SETVERSION);
    EXPECT_EQ(a.Rufe.back().Daten.uID, 65u);
    const HWND fenster = t.Fenster();
    t.Dispose();
    EXPECT_FALSE(s.W32.Gibt(fenster));
    EXPECT_FALSE(s.W32.KlasseDa(WindowsTaskleiste::Klassenname));
}

TEST(WindowsTaskleiste, BenachrichtigungenUndDasKontextmenue) {
    test::Schreibtisch s;
    WindowsTaskleiste t;
    auto symbol = std::make_shared<TrayIcon>();
    t.Zeige(symbol);
    std::vector<std::string> gehoert;
    const auto hoere = [&](Ereignisliste<void()>& e, std::string name) {
        auto r = MacheRueckruf<void()>([&gehoert, name] { gehoert.push_back(name); });
        e.Hinzu(r);
        return r;
    };
    const auto r1 = hoere(symbol->Aktiviert, "aktiviert");
    const auto r2 = hoere(symbol->Doppelgeklickt, "doppelt");
    const auto r3 = hoere(symbol->BlaseGeklickt, "blase");
    const auto r4 = hoere(symbol->BlaseGeschlossen, "zu");
    for (const UINT e : {NIN_SELECT, NIN_KEYSELECT, WM_LBUTTONDBLCLK, NIN_BALLOONUSERCLICK, NIN_BALLOONHIDE,
                         NIN_BALLOONTIMEOUT, 0x200u})
        EXPECT_EQ(s.W32.Sende(t.Fenster(), WindowsTaskleiste::Rueckruf, 0, Ereignis(e, 1)), 0);
    s.W32.Sende(t.Fenster(), WindowsTaskleiste::Rueckruf, 0, Ereignis(NIN_SELECT, 9));
    EXPECT_EQ(gehoert, (std::vector<std::string>{"aktiviert", "aktiviert", "doppelt", "blase", "zu", "zu"}));

    // No menu: nothing opens. A menu: the chosen entry runs; the native menu is gone again.
    const WPARAM punkt = (static_cast<WPARAM>(static_cast<std::uint16_t>(-5)) << 16) | 40;
    s.Ole.Menuewahl = 2;
    s.W32.Sende(t.Fenster(), WindowsTaskleiste::Rueckruf, punkt, Ereignis(WM_CONTEXTMENU, 1));
    EXPECT_EQ(s.Ole.LebendeMenues(), 0);
    auto menue = std::make_shared<test::MenueAttrappe>();
    const auto oeffnen = menue->Hinzu(test::MenueAttrappe::Eintrag("_Öffnen"));
    const auto beenden = menue->Hinzu(test::MenueAttrappe::Eintrag("_Beenden"));
    symbol->Kontextmenue = menue;
    s.W32.Vergiss();
    s.W32.Sende(t.Fenster(), WindowsTaskleiste::Rueckruf, punkt, Ereignis(WM_CONTEXTMENU, 1));
    EXPECT_EQ(oeffnen->Klicks, 0);
    EXPECT_EQ(beenden->Klicks, 1);
    EXPECT_EQ(s.Ole.LebendeMenues(), 0);
}

TEST(WindowsTaskleiste, DerHostSetztSeinenDienstFuerDenLauf) {
    test::Schreibtisch s;
    WindowsHost host;
    std::shared_ptr<ITaskleistendienst> waehrend;
    host.Starte([&] {
        waehrend = TrayIcon::Dienst();
        Anwendung::FordereEnde();
    });
    Anwendung::LoescheEnde();
    EXPECT_NE(dynamic_cast<WindowsTaskleiste*>(waehrend.get()), nullptr);
    EXPECT_EQ(TrayIcon::Dienst(), nullptr);
}

}  // namespace
}  // namespace orvane::ui
