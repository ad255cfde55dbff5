/*
 * Drives PmsetWeg through a scripted runner instead of the real pmset command, from parsing the
 * power settings up to installing and removing the setting. The tests that go beyond parsing hand
 * PmsetWeg a temporary folder for vorher.txt and the runner of an Attrappe. The fake does not
 * apply the changes it is asked for, so a test sets zustand itself before the next step.
 */
#include "helfer/werkzeugwege/PmsetWeg.h"

#include <gtest/gtest.h>

#include "plattform/Fehler.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::werkzeugwege {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view Wach = "Battery Power:\n sleep 1\n powernap 1\nAC Power:\n sleep 0\n powernap 1\n";

// A pmset that answers "-g custom" with the current state and records every "-c" call.
struct Attrappe {
    std::string zustand{};
    std::vector<std::string> aufrufe{};
    int code = 0;
    // The runner holds a pointer to this object, so the Attrappe must outlive the PmsetWeg and
    // stay where it is; later changes to zustand and code take effect on the next call.
    PmsetWeg::Laeufer Laeufer() {
        return [this](const std::vector<std::string>& a) -> PmsetWeg::Ausgabe {
            // Reading succeeds even with code set, so a test can fail the changes alone.
            if (a.size() == 2 && a[0] == "-g") return {zustand, 0};
            aufrufe.push_back(a.at(1) + "=" + a.at(2));
            return {code ? "kaputt\n" : "", code};
        };
    }
};

TEST(PmsetWeg, NetzteilLiestNurDenNetzteilabschnitt) {
    auto w = PmsetWeg::Netzteil(Wach);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Schlaf, 0);
    EXPECT_EQ(w->PowerNap, 1);
    EXPECT_FALSE(PmsetWeg::Netzteil("Battery Power:\r\n sleep 0\r\n"));
    // The unreadable second value leaves 5 in place, and the Battery heading ends the section, so
    // its 0 is not taken.
    w = PmsetWeg::Netzteil("AC Power:\r\n sleep 5\r\n sleep x\r\nBattery Power:\r\n sleep 0\r\n");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Schlaf, 5);
    EXPECT_FALSE(w->PowerNap);
}

TEST(PmsetWeg, InstalliertBeschreibtDieSystemeinstellung) {
    attrappen::TempOrdner ordner;
    Attrappe p{.zustand = std::string(Wach)};
    // The third argument as false leads to the root refusal below, the fourth as false to the
    // macOS one.
    PmsetWeg weg(ordner / "pmset", p.Laeufer(), false, true);
    auto f = weg.Installiert();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0], (modell::WerkzeugFassung{.Fassung = "1", .Steuerhof = false, .Pfad = "/usr/bin/pmset", .Aktiv = true}));
    p.zustand = "AC Power:\n sleep 0\n powernap 0\n";
    EXPECT_EQ(weg.Installiert().at(0).Fassung, "2");
    p.zustand = "AC Power:\n sleep 3\n";
    EXPECT_TRUE(weg.Installiert().empty());
    // Without root every change is refused, the state is still reported.
    EXPECT_EQ(attrappen::Meldung([&] { weg.InstallierenAsync("1", {}); }),
              "Mac am Netzteil wach halten braucht root: nur über den Installierer im Adminmodus (Reiter Geräte, "
              "„Adminmodus einrichten“).");
    PmsetWeg linux(ordner / "pmset", p.Laeufer(), true, false);
    EXPECT_TRUE(linux.Installiert().empty());
    EXPECT_EQ(attrappen::Meldung([&] { linux.Entfernen("1"); }), "Mac am Netzteil wach halten gibt es nur auf macOS.");
    EXPECT_TRUE(p.aufrufe.empty());
}

TEST(PmsetWeg, ZweiteInstallationBehaeltDieErstenWerte) {
    attrappen::TempOrdner ordner;
    Attrappe p{.zustand = "AC Power:\n sleep 15\n powernap 0\n"};
    PmsetWeg weg(ordner / "pmset", p.Laeufer(), true, true);
    // "neueste" acts as version 1 here: sleep goes to 0 while powernap keeps the value read
    // before, which is 0.
    EXPECT_EQ(weg.InstallierenAsync("neueste", {}),
              "pmset -c sleep 0\npmset -c powernap 0\nMac am Netzteil wach halten (mit Power Nap wie bisher).");
    p.zustand = "AC Power:\n sleep 0\n powernap 0\n";
    EXPECT_EQ(weg.InstallierenAsync("2", {}),
              "pmset -c sleep 0\npmset -c powernap 0\nMac am Netzteil wach halten (ohne Power Nap).");
    // Storing again would have saved sleep 0, and Entfernen would then restore 0 instead of 15.
    EXPECT_EQ(attrappen::TempOrdner::Lies(ordner / "pmset" / "vorher.txt"), "sleep 15\npowernap 0\n");
    EXPECT_TRUE(weg.Installiert().at(0).Steuerhof);
    EXPECT_EQ(weg.Entfernen("2"), "pmset -c sleep 15\npmset -c powernap 0\nMac am Netzteil schläft wieder wie vorher.");
    EXPECT_FALSE(fs::exists(ordner / "pmset" / "vorher.txt"));
    EXPECT_EQ(attrappen::Meldung([&] { weg.InstallierenAsync("3", {}); }),
              "Mac am Netzteil wach halten: Fassung 1 (wach) oder 2 (wach, ohne Power Nap).");
}

TEST(PmsetWeg, VorherWerteAusserhalbDerGrenzen) {
    attrappen::TempOrdner ordner;
    ordner.Schreibe("pmset/vorher.txt", "sleep 5000\npowernap 5\nsleep -3\n");
    Attrappe p;
    PmsetWeg weg(ordner / "pmset", p.Laeufer(), true, true);
    // 5000 and -3 are both rejected for sleep, which falls back to 10, and powernap 5 falls back
    // to 1.
    EXPECT_EQ(weg.LiesVorher(), (std::pair<std::int64_t, std::int64_t>{10, 1}));
    p.code = 1;
    EXPECT_EQ(attrappen::Meldung([&] { weg.Entfernen("1"); }), "pmset -c sleep 10 endete mit 1: kaputt");
    // The remembered values stay until both settings are back.
    EXPECT_TRUE(fs::exists(ordner / "pmset" / "vorher.txt"));
}

}  // namespace
}  // namespace orvane::werkzeugwege
