/*
 * Checks drag and drop from the data it carries to the end of a drag. The first tests cover the
 * data object, the path entries and the marker folders that Ziehordner creates and recognises. The
 * others drive a small window with simulated pointer input: a press and DoDragDrop start a drag,
 * moves raise enter, over and leave on the targets, and a release, Escape or an abort ends it. A
 * drag that leaves the window can pass to the host, whose result returns through the dispatcher,
 * and drags coming from the host use events of their own.
 */
#include "ui/eingabe/ZiehVorgang.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/ui/HostZiehenAttrappe.h"
#include "tests/ui/eingabe/Eingabehilfen.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/eingabe/DataObject.h"
#include "ui/eingabe/DragEventArgs.h"
#include "ui/eingabe/Pfaddatei.h"
#include "ui/eingabe/Ziehordner.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::ui {
namespace {

namespace fs = std::filesystem;
using test::Feld;
using test::Fenster;
using test::Maus;
using test::Protokoll;
using A = EingabeArt;
using D = DragDropEffects;

TEST(DataObjectTest, FormateUndTypisierteZugriffe) {
    DataObject d;
    for (int i = 0; i < 64; ++i) d.SetData("f" + std::to_string(i), i);
    try {
        // The object is full with 64 formats, so a new name is refused; replacing f3 below still
        // works because it adds none.
        d.SetData("zuviel", 1);
        FAIL();
    } catch (const plattform::UngueltigeOperation& e) {
        EXPECT_STREQ(e.what(), "Höchstens 64 Formate je Datenobjekt.");
    }
    d.SetData("f3", std::string("neu"));
    // An empty value removes a format. For an unknown name that changes nothing, for f4 it takes
    // the count from 64 to 63.
    d.SetData("fehlt", std::any{});
    d.SetData("f4", std::any{});
    EXPECT_EQ(d.Anzahl(), 63u);
    EXPECT_THROW(d.SetData("", 1), plattform::ArgumentFehler);

    DataObject t;
    // Format names are case-sensitive, so this value is not found as text. Under the right name a
    // number does not count as text either.
    t.SetData("text", std::string("klein"));
    EXPECT_EQ(t.GetText(), std::nullopt);
    t.SetData("Text", 5);
    EXPECT_EQ(t.GetText(), std::nullopt);
    EXPECT_FALSE(t.HatSystemformat());
    t.SetData("text/html", std::string("<b>x</b>"));
    EXPECT_TRUE(t.HatSystemformat());
}

TEST(DataObjectTest, DateipfadeOhneMarkenUndOhneDoppelte) {
    DataObject d;
    // A marker path has the shape of a folder made by Ziehordner. It is dropped from the list, so
    // a receiver does not see it as a dragged file.
    const std::string marke = Ziehordner::Marken() + "/Orvane.UI.Ziehen." + std::string(32, 'a');
    const std::vector<std::string> pfade{"/a/b", marke, "/c"};
    d.SetFiles(&pfade);
    EXPECT_EQ(*d.GetFiles(), (std::vector<std::string>{"/a/b", "/c"}));
    const std::vector<std::shared_ptr<const Datei>> dateien{std::make_shared<Pfaddatei>("/a/b"),
                                                            std::make_shared<Pfaddatei>("/A/B"),
                                                            std::make_shared<Pfaddatei>("/d/./x/../e")};
    d.SetDateien(&dateien);
    // The paths from SetFiles come first, then those of the file objects. The second /a/b is
    // dropped, /A/B stays because case matters, and the last path is normalised.
    EXPECT_EQ(*d.AlleDateipfade(), (std::vector<std::string>{"/a/b", "/c", "/A/B", "/d/e"}));
    EXPECT_EQ(dateien[2]->ToString(), "e");
    EXPECT_THROW(d.SetFiles(nullptr), plattform::ArgumentFehler);
}

TEST(DataObjectTest, PfadeintraegeBrauchenVollePfade) {
    try {
        Pfadordner o("relativ/ordner");
        FAIL();
    } catch (const plattform::ArgumentFehler& e) {
        EXPECT_STREQ(e.what(), "Ein Pfadordner braucht einen vollen Pfad.");
        EXPECT_EQ(e.Parameter(), "pfad");
    }
    EXPECT_THROW(Pfaddatei("  "), plattform::ArgumentFehler);
    const Pfadordner wurzel("/");
    EXPECT_EQ(wurzel.Pfad(), "/");
    EXPECT_EQ(wurzel.Name(), "/");
    // Doubled slashes and the one at the end are removed, so the name is the last part; the root
    // above keeps its slash and uses it as its name.
    const Pfadordner o("//home//u/ordner/");
    EXPECT_EQ(o.Pfad(), "/home/u/ordner");
    EXPECT_EQ(o.ToString(), "ordner");
    EXPECT_EQ(*Pfaddatei("/../x").Pfad(), "/x");
}

TEST(ZiehordnerTest, MarkenErkennung) {
    const std::string root = Ziehordner::Marken();
    const std::string hex32(32, 'f');
    struct Fall {
        std::string Pfad;
        bool Marke;
    };
    // A marker needs the marker root as its parent, the exact prefix and 32 hex digits. One digit
    // fewer or more, a letter beyond f or a prefix in lower case is enough to fail, while a slash
    // at the end is allowed.
    const Fall faelle[] = {{root + "/Orvane.UI.Ziehen." + hex32, true},
                           {root + "/Orvane.UI.Ziehen." + hex32 + "/", true},
                           {root + "/Orvane.UI.Ziehen." + std::string(31, 'a'), false},
                           {root + "/Orvane.UI.Ziehen." + std::string(33, 'a'), false},
                           {root + "/orvane.ui.ziehen." + hex32, false},
                           {root + "/Orvane.UI.Ziehen." + std::string(31, 'a') + "g", false},
                           {"/anderswo/Orvane.UI.Ziehen." + hex32, false},
                           {"", false},
                           {"/", false}};
    for (const auto& f : faelle) EXPECT_EQ(Ziehordner::IstMarke(f.Pfad), f.Marke) << f.Pfad;
    // The digits may be in upper case, but the returned id is in lower case, so both spellings
    // give the same id.
    EXPECT_EQ(Ziehordner::Kennung(root + "/Orvane.UI.Ziehen." + std::string(32, 'A')), std::string(32, 'a'));
    EXPECT_EQ(Ziehordner::Kennung("/x"), std::nullopt);
}

// Points the marker root at a temporary folder for the test's lifetime.
struct EigenerLaufzeitordner {
    attrappen::TempOrdner Ordner;
    // Member initialisers run before the constructor body, so the old value is read before it is
    // overwritten. The null test is needed because a string must not be built from a null pointer.
    std::string Alt = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    EigenerLaufzeitordner() { ::setenv("XDG_RUNTIME_DIR", Ordner.Pfad().c_str(), 1); }
    // Members are destroyed after this body, so the variable no longer points at the folder when
    // the folder object goes. An empty old value is restored as unset.
    ~EigenerLaufzeitordner() {
        if (Alt.empty()) ::unsetenv("XDG_RUNTIME_DIR");
        else ::setenv("XDG_RUNTIME_DIR", Alt.c_str(), 1);
    }
};

TEST(ZiehordnerTest, NeueMarkeIstPrivatUndRaeumtAlteAuf) {
    EigenerLaufzeitordner lauf;
    const std::string marke = Ziehordner::NeueMarke();
    EXPECT_TRUE(Ziehordner::IstMarke(marke));
    EXPECT_EQ(Ziehordner::Marken(), lauf.Ordner.Pfad().string() + "/Orvane.UI/Ziehen");
    struct stat st {};
    ASSERT_EQ(::stat(Ziehordner::Marken().c_str(), &st), 0);
    // Only the owner may read, write or enter the marker root.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A marker more than a day old goes with the next new one; a fresh one stays.
    const auto alt = fs::last_write_time(marke) - std::chrono::hours(25);
    fs::last_write_time(marke, alt);
    const std::string zweite = Ziehordner::NeueMarke();
    EXPECT_FALSE(fs::exists(marke));
    // This third marker triggers another clean-up, which the second one survives because it is
    // fresh.
    Ziehordner::NeueMarke();
    EXPECT_TRUE(fs::exists(zweite));
}

TEST(ZiehordnerTest, VerknuepfteMarkenwurzelWirdAbgelehnt) {
    EigenerLaufzeitordner lauf;
    attrappen::TempOrdner fremd;
    fs::create_directory(lauf.Ordner.Pfad() / "Orvane.UI");
    // The marker root itself is a link into a foreign folder. Creating a marker must fail before
    // anything is written through the link, which the empty folder confirms.
    fs::create_directory_symlink(fremd.Pfad(), lauf.Ordner.Pfad() / "Orvane.UI" / "Ziehen");
    EXPECT_THROW(Ziehordner::NeueMarke(), plattform::ZugriffVerweigert);
    EXPECT_TRUE(fs::is_empty(fremd.Pfad()));
}

// A window with a source at the left and a drop target at the right.
struct Ziehfenster {
    // Has to stay the first member, because the fields below are initialised from its root
    // element.
    Fenster F;
    std::shared_ptr<Feld> Quelle = F.Wurzel->Kind("Q", Rect{0, 0, 50, 50});
    std::shared_ptr<Feld> Ziel = F.Wurzel->Kind("Z", Rect{100, 0, 50, 50});
    std::shared_ptr<Feld> Anderes = F.Wurzel->Kind("Y", Rect{100, 100, 50, 50});
    Protokoll P;
    Ziehfenster() {
        F.Layout();
        // Both targets write to the same log, so its text shows the order of events across them.
        // The source accepts no drops and is not logged.
        for (auto* z : {Ziel.get(), Anderes.get()}) {
            z->SetValue(UIElement::AllowDropProperty(), true);
            for (auto* e : {UIElement::DragEnterEvent(), UIElement::DragOverEvent(), UIElement::DragLeaveEvent(),
                            UIElement::DropEvent()})
                P.Haenge(*z, e);
        }
    }
    // Presses the left button at 10, 10 inside the source before starting, because DoDragDrop
    // returns null while no button is down. The result is also null when a drag is already
    // running.
    std::shared_ptr<ZiehVorgang> Beginne(D erlaubt, ModifierKeys m = ModifierKeys::None) {
        F.Sende(EingabeEreignis::Zeiger(A::ZeigerGedrueckt, 1, ZeigerArt::Maus, ZeigerTasten::Links,
                                        ZeigerTasten::Links, m, 0, 10, 10, 1));
        auto daten = std::make_shared<DataObject>();
        daten->SetText("hallo");
        return DragDrop::DoDragDrop(Quelle.get(), daten, erlaubt);
    }
    // The left button is reported as held but not as changed, which makes this a move during a
    // drag.
    void Bewege(double x, double y, ModifierKeys m = ModifierKeys::None) {
        F.Sende(EingabeEreignis::Zeiger(A::ZeigerBewegt, 1, ZeigerArt::Maus, ZeigerTasten::Links, ZeigerTasten::Keine,
                                        m, 0, x, y, 1));
    }
};

TEST(ZiehenTest, VorgabeEffektNachModifikatoren) {
    struct Fall {
        D Erlaubt;
        ModifierKeys Mod;
        D Effekt;
    };
    // The modifiers express a wish that the allowed effects limit. Control asks for a copy, but
    // with only Move allowed the result is Move; Control with Shift gives Link. Without modifiers
    // the second-last case falls to Copy, since Move is not allowed there.
    const Fall faelle[] = {{D::Move, ModifierKeys::Control, D::Move},
                           {D::Copy | D::Link, ModifierKeys::Control | ModifierKeys::Shift, D::Link},
                           {D::All, ModifierKeys::Control, D::Copy},
                           {D::Copy | D::Link, ModifierKeys::None, D::Copy},
                           {D::None, ModifierKeys::None, D::None}};
    for (const auto& f : faelle) {
        Ziehfenster z;
        auto v = z.Beginne(f.Erlaubt);
        ASSERT_NE(v, nullptr);
        // The modifiers are passed with the move and not with the press, so the effect has to
        // follow the keys held at the moment.
        z.Bewege(110, 10, f.Mod);
        EXPECT_EQ(v->Effekt(), f.Effekt) << static_cast<int>(f.Erlaubt);
        EXPECT_EQ(z.F.Verwaltung->AktuellerCursor(), v->Zeiger());
    }
}

TEST(ZiehenTest, ZielwechselAblageUndAblageOhneEffekt) {
    Ziehfenster z;
    EXPECT_EQ(DragDrop::DoDragDrop(z.Quelle.get(), std::make_shared<DataObject>(), D::Move), nullptr);  // no button
    auto v = z.Beginne(D::Move);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(z.Beginne(D::Move), nullptr);  // one drag at a time
    z.Bewege(110, 10);
    z.Bewege(110, 110);
    // The old target gets its leave before the new one gets its enter, and each enter is followed
    // by an over from the same move.
    EXPECT_EQ(z.P.Text(), "Z:DragEnter Z:DragOver Z:DragLeave Y:DragEnter Y:DragOver");
    z.P.Leere();
    z.F.Sende(Maus(A::ZeigerLosgelassen, 110, 110, ZeigerTasten::Keine, ZeigerTasten::Links));
    EXPECT_EQ(z.P.Text(), "Y:Drop");
    EXPECT_EQ(v->Ergebnis(), D::Move);
    EXPECT_FALSE(v->Aktiv());
    EXPECT_EQ(z.F.Verwaltung->AusgehendesZiehen(), nullptr);

    // A second window whose target refuses the drag in the preview phase.
    Ziehfenster keiner;
    keiner.Ziel->AddHandler(UIElement::PreviewDragOverEvent(),
                            UIElement::PreviewDragOverEvent()->NeuerHandler([](OrvaneObject*, RoutedEventArgs& a) {
                                auto& d = static_cast<DragEventArgs&>(a);
                                d.Effekt = D::None;
                                d.Handled = true;  // stops the bubbling DragOver; its effect still decides
                            }));
    auto w = keiner.Beginne(D::All);
    keiner.Bewege(110, 10);
    keiner.F.Sende(Maus(A::ZeigerLosgelassen, 110, 10, ZeigerTasten::Keine, ZeigerTasten::Links));
    // The effect None turns the release into a leave, so the target cleans up as if the pointer
    // had moved away and sees no Drop.
    EXPECT_EQ(keiner.P.Text(), "Z:DragEnter Z:DragLeave");
    EXPECT_EQ(w->Ergebnis(), D::None);
}

TEST(ZiehenTest, EscapeBrichtAbOhneKeyDown) {
    Ziehfenster z;
    int tasten = 0;
    z.F.Wurzel->AddHandler(UIElement::KeyDownEvent(),
                           UIElement::KeyDownEvent()->NeuerHandler([&](OrvaneObject*, RoutedEventArgs&) { ++tasten; }));
    auto v = z.Beginne(D::Move);
    z.Bewege(110, 10);
    // The key counts as handled by the drag, so the KeyDown handler on the root is not called.
    EXPECT_TRUE(z.F.Sende(test::Druecke(Key::Escape)));
    EXPECT_EQ(tasten, 0);
    EXPECT_EQ(z.P.Text(), "Z:DragEnter Z:DragOver Z:DragLeave");
    EXPECT_FALSE(v->Aktiv());
    EXPECT_EQ(v->Ergebnis(), D::None);
    EXPECT_EQ(z.F.Verwaltung->AktuellerCursor(), Cursors::Arrow());
}

TEST(ZiehenTest, HinausgezogenesEndetAufDemUiThread) {
    // Created on the test's thread before the drag starts, so the host's result has a queue to
    // return to.
    auto dispatcher = Dispatcher::Erzeuge();
    Ziehfenster z;
    auto host = std::make_shared<test::HostZiehenAttrappe>();
    // Has to be set before the pointer leaves the window, as that move is what hands the drag
    // over.
    z.F.Verwaltung->HostZiehen = host;
    auto v = z.Beginne(D::Copy | D::Move);
    z.Bewege(110, 10);
    z.Bewege(500, 10);  // outside the window
    EXPECT_TRUE(v->Uebergeben());
    EXPECT_EQ(z.P.Text(), "Z:DragEnter Z:DragOver Z:DragLeave");
    ASSERT_TRUE(host->Zusage.has_value());
    EXPECT_EQ(host->Daten->GetText(), "hallo");
    // After the handover the host decides the end, so a release seen by the window does not finish
    // the drag.
    z.F.Sende(Maus(A::ZeigerLosgelassen, 500, 10, ZeigerTasten::Keine, ZeigerTasten::Links));  // swallowed
    EXPECT_TRUE(v->Aktiv());
    const int ui = Faden::Nummer();
    int endeFaden = -1;
    v->Beendet = [&](ZiehVorgang&, D) { endeFaden = Faden::Nummer(); };
    // Completes the promise on another thread. The join makes sure the result has been set before
    // the checks below run.
    std::thread([&] { host->Zusage->SetzeWert(D::Copy); }).join();
    EXPECT_TRUE(v->Aktiv());  // not ended on the completing thread
    // Runs the queued work on this thread, and only now does the drag end and call Beendet.
    dispatcher->Abarbeiten();
    EXPECT_FALSE(v->Aktiv());
    EXPECT_EQ(v->Ergebnis(), D::Copy);
    EXPECT_EQ(endeFaden, ui);
    EXPECT_EQ(z.F.Verwaltung->AusgehendesZiehen(), nullptr);
    dispatcher->Dispose();
}

TEST(ZiehenTest, OhneHostdienstZiehtEsDraussenWeiter) {
    Ziehfenster z;
    auto v = z.Beginne(D::Move);
    z.Bewege(500, 10);
    EXPECT_FALSE(v->Uebergeben());
    EXPECT_TRUE(v->Aktiv());
    // Positions outside the window are still tracked, so the drag could return to a target.
    EXPECT_EQ(v->Position(), (Point{500, 10}));
    z.F.Sende(Maus(A::ZeigerAbgebrochen, 500, 10));
    EXPECT_FALSE(v->Aktiv());
}

TEST(ZiehenTest, AblagenDesHosts) {
    Ziehfenster z;
    // A leave without a running incoming drag is not handled and leaves the effect at None.
    EXPECT_FALSE(z.F.Sende(EingabeEreignis::Ablage(A::AblageVerlassen, nullptr, D::All, ModifierKeys::None, 0, 0, 0)));
    EXPECT_EQ(z.F.Verwaltung->LetzterAblageeffekt(), D::None);
    auto daten = std::make_shared<DataObject>();
    EXPECT_TRUE(z.F.Sende(EingabeEreignis::Ablage(A::AblageDarueber, daten, D::Copy, ModifierKeys::None, 0, 110, 10)));
    ASSERT_NE(z.F.Verwaltung->EingehendesZiehen(), nullptr);
    // A drag from the host has no pointer of this window behind it, so there is no id.
    EXPECT_EQ(z.F.Verwaltung->EingehendesZiehen()->ZeigerId(), std::nullopt);
    // The drop arrives without data and still reaches the target, within the drag that the
    // previous event opened.
    EXPECT_TRUE(z.F.Sende(EingabeEreignis::Ablage(A::AblageAbgelegt, nullptr, D::Copy, ModifierKeys::None, 0, 110, 10)));
    EXPECT_EQ(z.F.Verwaltung->LetzterAblageeffekt(), D::Copy);
    EXPECT_EQ(z.P.Text(), "Z:DragEnter Z:DragOver Z:Drop");
    EXPECT_EQ(z.F.Verwaltung->EingehendesZiehen(), nullptr);
}

TEST(ZiehenTest, GetPositionImElement) {
    DragEventArgs a(UIElement::DropEvent());
    a.Position = Point{120, 30};
    Ziehfenster z;
    // The target starts at 100, 0, so the point 120, 30 in the window becomes 20, 30 inside it.
    EXPECT_EQ(a.GetPosition(z.Ziel.get()), (Point{20, 30}));
    EXPECT_THROW(a.GetPosition(nullptr), plattform::ArgumentFehler);
}

}  // namespace
}  // namespace orvane::ui
