/*
 * Covers what a window does with the system beyond input: its system menu, the clipboard, and
 * dragging data in and out. The fake OLE side plays a drag from a list of steps in Ziehplan, each
 * with key state, escape and position. Starting a drag only queues it, so a test sets the plan and
 * the target, calls ZieheHinausAsync, runs the loop with Pumpe and then reads the effect and the
 * collected events. Clipboard memory and drop registrations are counted by the fake, so leaks show
 * up as numbers.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "plattform/Fehler.h"
#include "tests/ui/hosts/windows/Schreibtisch.h"
#include "tests/attrappen/ui/MenueAttrappe.h"
#include "tests/ui/eingabe/Eingabehilfen.h"
#include "ui/eingabe/DataObject.h"
#include "ui/eingabe/Utf16.h"
#include "ui/hosts/windows/Oledaten.h"
#include "ui/hosts/windows/WindowsTaskleiste.h"
#include "ui/hosts/windows/zwischenablage/Formatwandler.h"

namespace orvane::ui {
namespace {

using namespace plattform::w32;
using Schritt = plattform::OleAttrappe::Ziehschritt;

using test::Meldung;

int Zahl(const std::vector<UINT>& v, UINT msg) { return static_cast<int>(std::count(v.begin(), v.end(), msg)); }

// Keeps only the kinds, so a whole sequence of events can be compared at once.
std::vector<EingabeArt> Arten(const test::Fensterprobe& p) {
    std::vector<EingabeArt> v;
    for (const auto& e : p.Eingaben) v.push_back(e.Art);
    return v;
}

TEST(WindowsTaskleiste, MenuetexteSetzenZugriffstastenUndKuerzel) {
    struct Fall {
        const char* Text;
        const char* Kurz;
        std::u16string Erwartet;
    };
    // An underscore marks the access key and becomes "&", a doubled one is a literal underscore,
    // and a literal "&" is doubled. In "_&x" the mark stands before an ampersand and is dropped,
    // leaving "&&x"; at the end of the text it has nothing to mark and stays. A shortcut follows
    // after a tab.
    for (const auto& f : {Fall{"_Datei", "", u"&Datei"}, Fall{"a__b", "", u"a_b"}, Fall{"Q&A", "", u"Q&&A"},
                          Fall{"_&x", "", u"&&x"}, Fall{"Ende_", "", u"Ende_"}, Fall{"_Speichern", "Strg+S", u"&Speichern\tStrg+S"}})
        EXPECT_EQ(WindowsTaskleiste::MenueText(f.Text, f.Kurz), f.Erwartet) << f.Text;
}

TEST(WindowsFenster, DasSystemmenueHaeltDieEigenenEintraegeEinmalUndWaehltSie) {
    test::Schreibtisch s;
    test::Fensterprobe p;
    auto knopf = test::MenueAttrappe::Eintrag("Knopf");
    auto kind = NativerMenueeintrag{.Id = 2, .Quelle = knopf, .Text = "_Kind", .Aktiviert = true};
    // Ids are shifted left by four bits for the menu. 3839 gives 0xEFF0, the last value below
    // 0xF000, where the system's own commands begin; 3840 would give 0xF000 and is left out.
    const auto eintraege = std::make_shared<const std::vector<NativerMenueeintrag>>(std::vector<NativerMenueeintrag>{
        {.Id = 1, .Text = "_Ansicht", .Kinder = std::make_shared<const std::vector<NativerMenueeintrag>>(1, kind), .Aktiviert = true},
        {.Id = 3839, .Text = "Spät", .Aktiviert = false, .Angekreuzt = true},
        {.Id = 3840, .Text = "Zu spät", .Aktiviert = true}});
    p.F->SetzeSystemmenue([eintraege] { return eintraege; });
    const HMENU menue = s.Ole.GetSystemMenu(p.H(), 0);
    // Opening the menu twice must replace the own entries, not append them again. The high word 1
    // marks the message as coming from a window menu.
    for (int i = 0; i < 2; ++i) s.W32.Sende(p.H(), WM_INITMENUPOPUP, static_cast<WPARAM>(menue), 1 << 16);
    const auto m = s.Ole.Menue(menue);
    // Seven system entries, then a separator and the two usable entries.
    ASSERT_EQ(m.size(), 7u + 3u);
    EXPECT_EQ(m[7].Flags, MF_SEPARATOR);
    EXPECT_EQ(m[8].Flags, MF_POPUP);
    EXPECT_EQ(m[8].Text, u"&Ansicht");
    EXPECT_EQ(s.Ole.Menue(m[8].Unter).at(0).Id, 2u << 4);
    EXPECT_EQ(m[9].Id, 3839u << 4);
    EXPECT_EQ(m[9].Flags, MF_GRAYED | MF_CHECKED);

    s.W32.Vergiss();
    s.W32.Sende(p.H(), WM_SYSCOMMAND, 2 << 4);
    EXPECT_EQ(knopf->Klicks, 1);
    // None of these three is an own entry: the low bits are not zero, 0xF060 lies in the system's
    // range, and no entry has the id 5. They go to default handling, while the valid choice above
    // does not.
    s.W32.Sende(p.H(), WM_SYSCOMMAND, (2 << 4) | 1);
    s.W32.Sende(p.H(), WM_SYSCOMMAND, 0xF060);
    s.W32.Sende(p.H(), WM_SYSCOMMAND, 5 << 4);
    EXPECT_EQ(knopf->Klicks, 1);
    EXPECT_EQ(Zahl(s.W32.Standardantworten(), WM_SYSCOMMAND), 3);
    // Not the system menu, or not a window menu: untouched.
    const HMENU anderes = s.Ole.CreatePopupMenu();
    s.W32.Sende(p.H(), WM_INITMENUPOPUP, static_cast<WPARAM>(anderes), 1 << 16);
    EXPECT_TRUE(s.Ole.Menue(anderes).empty());
}

TEST(WindowsFenster, ZwischenablagetextBisZurNulUndEinBelegtesBrett) {
    test::Schreibtisch s;
    test::Fensterprobe p;
    // The length is given because the text would otherwise end at the inner NUL. Reading must stop
    // there and return "ab".
    const std::u16string roh(u"ab\0cd", 5);
    std::vector<std::uint8_t> bytes(roh.size() * 2);
    std::memcpy(bytes.data(), roh.data(), bytes.size());
    s.Ole.LegeInAblage(CF_UNICODETEXT, bytes);
    EXPECT_EQ(p.F->LeseText(), "ab");
    EXPECT_TRUE(p.F->SchreibeText("Grüße"));
    EXPECT_EQ(p.F->LeseText(), "Grüße");
    // Five characters and the closing NUL, two bytes each.
    EXPECT_EQ(s.Ole.Ablage(CF_UNICODETEXT)->size(), 12u);
    EXPECT_FALSE(s.Ole.AblageOffen());

    const int bloecke = s.Ole.LebendeBloecke();
    s.Ole.AblageSetzenScheitert = true;
    EXPECT_FALSE(p.F->SchreibeText("x"));
    EXPECT_EQ(s.Ole.LebendeBloecke(), bloecke - 1);  // the old text went with EmptyClipboard, the new block is freed
    s.Ole.AblageBelegt = true;
    // A clipboard held by someone else gives no value, which differs from an empty text.
    EXPECT_EQ(p.F->LeseText(), std::nullopt);
    EXPECT_FALSE(p.F->SchreibeText("x"));
    EXPECT_FALSE(s.Ole.AblageOffen());
}

TEST(WindowsFenster, AbgelegteDateienOhneOleKommenAlsDateiliste) {
    test::Schreibtisch s;
    // A thread of the multi-threaded apartment has no OLE drop target.
    ASSERT_EQ(s.Ole.CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    {
        // Without OLE the window falls back to the file drop message. The inner block destroys it
        // before the apartment is left.
        test::Fensterprobe p;
        EXPECT_FALSE(s.Ole.Registriert(p.H()));
        EXPECT_TRUE(s.Ole.AkzeptiertDateien(p.H()));
        EXPECT_EQ(Meldung([&] { p.F->ZieheHinausAsync(std::make_shared<DataObject>(), DragDropEffects::Copy); }),
                  WindowsFenster::OhneOle);

        // One relative path and 10000 absolute ones make 10001, one over the limit, so the last is
        // dropped. The relative path remains in the plain list but yields no file object, which
        // leaves 9999 there.
        std::vector<std::u16string> pfade{u"relativ.txt"};
        for (int i = 1; i < 10001; ++i) pfade.push_back(u"/d/" + utf16::Aus(std::to_string(i)));
        const HGLOBAL block = Formatwandler::BaueHdrop(&pfade);
        auto* kopf = static_cast<DROPFILES*>(s.Ole.GlobalLock(block));
        // The drop point is part of the block's header and is written while the block is locked.
        kopf->pt = POINT{20, 30};
        s.Ole.GlobalUnlock(block);
        EXPECT_EQ(s.W32.Sende(p.H(), WM_DROPFILES, static_cast<WPARAM>(block)), 0);
        EXPECT_EQ(s.Ole.GlobalSize(block), 0u);  // DragFinish
        // The single message gives both events, so the drop is preceded by a drag-over as with
        // OLE.
        ASSERT_EQ(Arten(p), (std::vector<EingabeArt>{EingabeArt::AblageDarueber, EingabeArt::AblageAbgelegt}));
        const auto& e = p.Eingaben.back();
        EXPECT_EQ(e.Erlaubt, DragDropEffects::Copy);
        EXPECT_EQ(e.Position, (Point{20, 30}));
        EXPECT_EQ(e.Daten->GetFiles()->size(), 10000u);
        EXPECT_EQ(e.Daten->GetFiles()->front(), "relativ.txt");
        EXPECT_EQ(e.Daten->GetDateien()->size(), 9999u);
    }
    s.Ole.CoUninitialize();
}

TEST(WindowsFenster, EinZiehenInDasEigeneFensterBehaeltDasObjektUndEndetMitLoslassen) {
    test::Schreibtisch s;
    test::Fensterprobe p;
    ASSERT_TRUE(s.Ole.Registriert(p.H()));
    s.Ole.Zielfenster = p.H();
    // The left button is held in the first two steps, with Shift added in the second. Releasing it
    // in the third is the drop.
    s.Ole.Ziehplan = {Schritt{MK_LBUTTON, false, {150, 150}}, Schritt{MK_LBUTTON | MK_SHIFT, false, {160, 150}},
                      Schritt{MK_SHIFT, false, {160, 150}}};
    auto daten = std::make_shared<DataObject>();
    daten->SetData("privat", 7);
    const auto e = p.F->ZieheHinausAsync(daten, DragDropEffects::All);
    // The first drag has not begun to run, but waiting already counts as dragging.
    EXPECT_EQ(Meldung([&] { p.F->ZieheHinausAsync(daten, DragDropEffects::Copy); }), WindowsFenster::ZiehtSchon);
    EXPECT_FALSE(e.IstFertig());  // the drag runs from the loop
    s.Pumpe();
    ASSERT_TRUE(e.IstFertig());
    // No input manager took the drop.
    EXPECT_EQ(e.Wert(), DragDropEffects::None);
    // Three steps give three events. The release at the end is added because the drag loop
    // consumed the real button-up, and without it the window would believe the button was still
    // held.
    ASSERT_EQ(Arten(p), (std::vector<EingabeArt>{EingabeArt::AblageDarueber, EingabeArt::AblageDarueber,
                                                 EingabeArt::AblageAbgelegt, EingabeArt::ZeigerLosgelassen}));
    // The very same object comes back, so private data such as the number above survives. The move
    // in between carries no data; the drop carries it again.
    EXPECT_EQ(p.Eingaben[0].Daten, daten);
    EXPECT_EQ(p.Eingaben[1].Daten, nullptr);
    EXPECT_EQ(p.Eingaben[1].Modifikatoren, ModifierKeys::Shift);
    EXPECT_EQ(p.Eingaben[2].Daten, daten);
    // The reference to the own object is cleared once the drag is over.
    EXPECT_EQ(Oledaten::Eigene(), nullptr);
    try {
        p.F->ZieheHinausAsync(nullptr, DragDropEffects::Copy);
        ADD_FAILURE();
    } catch (const plattform::ArgumentFehler& f) {
        EXPECT_EQ(f.Parameter(), "daten");
    }
}

TEST(WindowsFenster, DieAblageAntwortetMitDerWirkungDerEingabeverwaltung) {
    test::Schreibtisch s;
    test::Fensterprobe p;
    test::Fenster ui;
    const auto ziel = ui.Wurzel->Kind("Z", Rect{100, 0, 50, 50});
    ziel->SetValue(UIElement::AllowDropProperty(), true);
    ui.Layout();
    // The window asks this manager for the effect, while the events reach it through the handler
    // attached below. Both connections are needed for an answer other than None.
    p.F->SetzeEingabeverwaltung(ui.Verwaltung.get());
    const auto weiter = MacheRueckruf<void(const EingabeEreignis&)>([&ui](const EingabeEreignis& e) { ui.Sende(e); });
    p.F->Eingabe.Hinzu(weiter);
    s.Ole.Zielfenster = p.H();
    // The plan uses screen positions, but the target is laid out in the client area.
    const auto bildschirm = [&](LONG x, LONG y) {
        POINT q{x, y};
        s.W32.ClientToScreen(p.H(), &q);
        return q;
    };
    struct Fall {
        const char* Name;
        POINT Ort;
        DragDropEffects Erwartet;
    };
    // The target spans x from 100 to 150, so 120 hits it and 10 misses. Copy and Link are allowed,
    // and the target's answer is Copy.
    for (const auto& f : {Fall{"AufDemZiel", bildschirm(120, 10), DragDropEffects::Copy},
                          Fall{"Daneben", bildschirm(10, 10), DragDropEffects::None}}) {
        s.Ole.Ziehplan = {Schritt{MK_LBUTTON, false, f.Ort}, Schritt{0, false, f.Ort}};
        auto daten = std::make_shared<DataObject>();
        daten->SetText("x");
        const auto e = p.F->ZieheHinausAsync(daten, DragDropEffects::Copy | DragDropEffects::Link);
        s.Pumpe();
        ASSERT_TRUE(e.IstFertig()) << f.Name;
        EXPECT_EQ(e.Wert(), f.Erwartet) << f.Name;
    }
    // The test interface is declared after the window and destroyed before it, so the window must
    // let go of the manager and the handler first.
    p.F->SetzeEingabeverwaltung(nullptr);
    p.F->Eingabe.Entferne(weiter);
}

TEST(WindowsFenster, EinZiehenHinausLiefertDieWirkungDesFremdenZiels) {
    test::Schreibtisch s;
    test::Fensterprobe p;
    auto daten = std::make_shared<DataObject>();
    daten->SetText("hallo");
    struct Fall {
        const char* Name;
        std::vector<Schritt> Plan;
        DragDropEffects Erwartet;
    };
    // A drag begun with the right button also drops when no button is left. Escape ends it with
    // None although the left button is still down.
    const std::vector<Fall> faelle{
        {"Loslassen", {{MK_LBUTTON, false, {}}, {0, false, {}}}, DragDropEffects::Copy},
        {"RechterKnopf", {{MK_RBUTTON, false, {}}, {0, false, {}}}, DragDropEffects::Copy},
        {"Escape", {{MK_LBUTTON, false, {}}, {MK_LBUTTON, true, {}}}, DragDropEffects::None},
    };
    // Far outside the own window, so that the drop lands on a foreign target.
    s.Ole.Cursorposition = POINT{5000, 5000};
    std::vector<std::pair<CLIPFORMAT, std::vector<std::uint8_t>>> gelesen;
    for (const auto& f : faelle) {
        p.Eingaben.clear();
        s.Ole.Ziehplan = f.Plan;
        const auto e = p.F->ZieheHinausAsync(daten, DragDropEffects::Copy | DragDropEffects::Move);
        s.Pumpe();
        ASSERT_TRUE(e.IstFertig()) << f.Name;
        EXPECT_EQ(e.Wert(), f.Erwartet) << f.Name;
        ASSERT_EQ(Arten(p), std::vector<EingabeArt>{EingabeArt::ZeigerLosgelassen}) << f.Name;
        // The closing event names the left button, even for the drag made with the right one.
        EXPECT_EQ(p.Eingaben[0].GeaenderteTaste, ZeigerTasten::Links);
        // What the target read is kept from the first case only, which ends in a drop.
        if (gelesen.empty()) gelesen = s.Ole.Gelesen();
    }
    // The foreign target read the marker and the text while the drag lived.
    ASSERT_EQ(gelesen.size(), 2u);
    EXPECT_EQ(gelesen[0].first, Oledaten::Marke());
    EXPECT_EQ(gelesen[0].second.size(), 16u);
    EXPECT_EQ(gelesen[1].first, CF_UNICODETEXT);
    // "hallo" and the closing NUL are six units of two bytes.
    EXPECT_EQ(gelesen[1].second.size(), 12u);
}

TEST(WindowsFenster, ZerstoertBeendetEinWartendesZiehenUndGibtDasZielFrei) {
    test::Schreibtisch s;
    auto p = std::make_unique<test::Fensterprobe>();
    // Kept before Dispose, because the registration is looked up by handle afterwards.
    const HWND h = p->H();
    EXPECT_EQ(s.Ole.OleStand(), 1);
    const auto e = p->F->ZieheHinausAsync(std::make_shared<DataObject>(), DragDropEffects::Copy);
    // The drag is still waiting in the queue. Disposing must finish its task at once, without the
    // loop, or a caller would wait forever.
    p->F->Dispose();
    ASSERT_TRUE(e.IstFertig());
    EXPECT_EQ(e.Wert(), DragDropEffects::None);
    EXPECT_FALSE(s.Ole.Registriert(h));
    EXPECT_EQ(s.Ole.OleStand(), 0);
    s.Pumpe();
    // Running the loop afterwards must not start the abandoned drag, so its source is never asked
    // anything.
    EXPECT_EQ(s.Ole.Ziehquellenfragen(), 0);
}

}  // namespace
}  // namespace orvane::ui
