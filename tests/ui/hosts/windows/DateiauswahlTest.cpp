/*
 * Runs the folder picker against a scripted desktop whose COM dialogs answer without a user. A
 * test first fills s.Ole.Dialog with the choices, delay or error the dialog shall give, then
 * starts the picker, waits for its task and reads back what the recorded dialog was told. Each
 * dialog has a thread of its own that still cleans up after the task is done, so the tests also
 * wait for its apartment to disappear before the desktop goes.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "tests/ui/hosts/windows/Schreibtisch.h"
#include "ui/eingabe/Pfaddatei.h"
#include "ui/eingabe/Utf16.h"
#include "ui/hosts/windows/Dateidialogplan.h"
#include "ui/hosts/windows/WindowsDateiauswahl.h"

namespace orvane::ui {
namespace {

using namespace plattform::w32;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

template <class T>
bool Warte(const Erwartung<T>& e) {
    // Polls for at most 500 * 10 ms = 5 seconds. The state is asked once more on return, so a task
    // that finishes during the last sleep still counts.
    for (int i = 0; i < 500 && !e.IstFertig(); ++i) std::this_thread::sleep_for(10ms);
    return e.IstFertig();
}

using test::Bis;

// Dialog threads end after their task: the desktop must outlive them.
void Ruhig(const test::Schreibtisch& s, int apartments = 0) {
    // The first test keeps a Fensterprobe open and therefore waits for one remaining apartment
    // instead of none.
    EXPECT_TRUE(Bis([&] { return s.Ole.Apartments() == apartments; }));
}

struct Ordnerprobe : test::Testordner {
    // A second name for the path held by the base, not a copy of it.
    fs::path& Wurzel = Pfad;
    Ordnerprobe() : Testordner("dateiauswahl") {}
    std::u16string Unter(const std::string& name) const { return utf16::Aus((Pfad / name).string()); }
};

std::vector<std::string> Pfade(const IDateiauswahl::Ordnerliste& liste) {
    std::vector<std::string> v;
    // The cast to a reference throws for a folder that is not path based, which fails the test
    // instead of dropping the entry.
    for (const auto& o : *liste) v.push_back(dynamic_cast<const Pfadordner&>(*o).Pfad());
    return v;
}

TEST(WindowsDateiauswahl, DasFensterZeigtDenOrdnerplanAufEinemEigenenFaden) {
    test::Schreibtisch s;
    test::Fensterprobe p;
    Ordnerprobe o;
    // The dialog offers two folders although only one was asked for; just the first may come back.
    // The title of 300 characters is likewise cut to 256.
    s.Ole.Dialog.Wahl = {o.Unter("a"), o.Unter("b")};
    OrdnerOptionen optionen{.Titel = std::string(300, 'x'), .Mehrfach = false, .Startpfad = o.Wurzel.string()};
    const auto e = p.F->WaehleOrdnerAsync(optionen, {});
    ASSERT_TRUE(Warte(e));
    EXPECT_EQ(Pfade(e.Wert()), (std::vector<std::string>{(o.Wurzel / "a").string()}));
    const auto d = s.Ole.Dialoge().at(0);
    EXPECT_EQ(d.Optionen, 0x868u);
    EXPECT_EQ(d.Titel, std::u16string(256, u'x'));
    EXPECT_EQ(d.Ordner, utf16::Aus(o.Wurzel.string()));
    EXPECT_EQ(d.Besitzer, p.H());
    EXPECT_EQ(s.Ole.Threadnamen().at(d.Thread), u"Orvane.UI Dateidialog");
    // The dialog, its shell items and task memory, and the thread's apartment are all given back.
    EXPECT_TRUE(Bis([&] { return s.Ole.LebendeKomobjekte() == 0 && s.Ole.Apartments() == 1; }));
    EXPECT_EQ(s.Ole.OffenerAufgabenspeicher(), 0);
}

TEST(WindowsDateiauswahl, EinUnbrauchbarerStartordnerBleibtUngesetzt) {
    test::Schreibtisch s;
    s.Ole.Dialog.Abbrechen = true;
    WindowsDateiauswahl auswahl(0);
    // The starts are a relative path, a missing folder, blanks only and a path of 4097 characters.
    // None is an error: the dialog still opens, only without a start folder.
    for (const std::string& start : std::vector<std::string>{"rel/ordner", "/gibt/es/nicht", "   ", "/" + std::string(4096, 'a')}) {
        const auto e = auswahl.WaehleOrdnerAsync(OrdnerOptionen{.Startpfad = start}, {});
        ASSERT_TRUE(Warte(e));
        // The user's cancel is no failure.
        EXPECT_TRUE(e.Wert()->empty()) << start;
        EXPECT_EQ(s.Ole.Dialoge().back().Ordner, std::nullopt) << start;
    }
    Ruhig(s);
}

TEST(WindowsDateiauswahl, MehrfachwahlHoeschstensZehntausendUndEinzelwahlHoechstensEins) {
    test::Schreibtisch s;
    Ordnerprobe o;
    // One choice more than the limit, so the last of the 10001 is dropped. The options below
    // differ from those of single choice only in the bit 0x200.
    for (int i = 0; i < 10001; ++i) s.Ole.Dialog.Wahl.push_back(o.Unter(std::to_string(i)));
    WindowsDateiauswahl auswahl(0);
    const auto viele = auswahl.WaehleOrdnerAsync(OrdnerOptionen{.Mehrfach = true}, {});
    ASSERT_TRUE(Warte(viele));
    EXPECT_EQ(viele.Wert()->size(), 10000u);
    EXPECT_EQ(s.Ole.Dialoge().back().Optionen, 0xA68u);
    // A dialog that is no open dialog gives its one result.
    s.Ole.Dialog.OhneOeffnen = true;
    std::string linuxname;
    const auto einer = WindowsDateiauswahl::Laufe(
        0,
        [&linuxname] {
            char name[32] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            linuxname = name;
            return Comdialog::ErzeugeOeffnen();
        },
        Dialogplan{.Flags = Dateidialogplan::Mehrfachflags}, true, {});
    ASSERT_TRUE(Warte(einer));
    EXPECT_EQ(einer.Wert(), (std::vector<std::u16string>{o.Unter("0")}));
    // Linux keeps 15 bytes of the name.
    EXPECT_EQ(linuxname, "Orvane.UI Datei");
    Ruhig(s);
}

TEST(WindowsDateiauswahl, AbbrechenVorDemStartVorDemZeigenUndWaehrendDesZeigens) {
    test::Schreibtisch s;
    {
        std::stop_source halt;
        halt.request_stop();
        // The stop comes before the call, so the task is already cancelled on return and no dialog
        // is ever created. That is why nothing is waited for here.
        const auto e = WindowsDateiauswahl::Laufe(0, &Comdialog::ErzeugeOeffnen, {}, false, halt.get_token());
        EXPECT_TRUE(e.IstAbgebrochen());
        EXPECT_TRUE(s.Ole.Dialoge().empty());
    }
    {
        // The thread has its id, the dialog is not shown yet: no window to close, and it never shows.
        std::stop_source halt;
        std::promise<void> abgebrochen;
        // Shared, because the lambda keeps a copy and a plain future cannot be copied.
        auto signal = abgebrochen.get_future().share();
        const auto e = WindowsDateiauswahl::Laufe(
            0,
            [signal] {
                // Blocks the dialog's thread inside the factory until the stop has been requested.
                // Giving the signal first would let the dialog appear before the cancel and test a
                // different stage.
                signal.wait();
                return Comdialog::ErzeugeOeffnen();
            },
            {}, false, halt.get_token());
        halt.request_stop();
        abgebrochen.set_value();
        ASSERT_TRUE(Warte(e));
        EXPECT_TRUE(e.IstAbgebrochen());
        EXPECT_FALSE(s.Ole.Dialoge().at(0).Gezeigt);
    }
    {
        // The delay of 20 seconds is longer than the 5 seconds Warte allows, so the task can only
        // finish in time if the cancel closes the dialog.
        s.Ole.Dialog.Verzoegerung = 20s;
        std::stop_source halt;
        const auto e = WindowsDateiauswahl::Laufe(0, &Comdialog::ErzeugeOeffnen, {}, false, halt.get_token());
        ASSERT_TRUE(s.Ole.WarteAufDialog(5s));
        halt.request_stop();
        ASSERT_TRUE(Warte(e));
        EXPECT_TRUE(e.IstAbgebrochen());
        // Index 1, since the first block created no dialog and the second created the one at 0.
        EXPECT_TRUE(s.Ole.Dialoge().at(1).Geschlossen);
    }
    Ruhig(s);
}

TEST(WindowsDateiauswahl, EinFehlerDesDialogsBeendetDieAufgabeMitIhm) {
    test::Schreibtisch s;
    s.Ole.Dialog.Erzeugen = REGDB_E_CLASSNOTREG;
    // The picker is a temporary and is gone at the end of this statement, so the running task must
    // not depend on it.
    const auto e = WindowsDateiauswahl(0).WaehleOrdnerAsync({}, {});
    ASSERT_TRUE(Warte(e));
    try {
        // The failure is kept in the task and thrown only when its value is asked for.
        e.Wert();
        ADD_FAILURE();
    } catch (const Komfehler& f) {
        EXPECT_EQ(f.Code(), REGDB_E_CLASSNOTREG);
        EXPECT_STREQ(f.what(), "Ein COM-Aufruf ist gescheitert (0x80040154).");
    }
    Ruhig(s);
}

}  // namespace
}  // namespace orvane::ui
