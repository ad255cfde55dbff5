#include "einrichtung/OrvaneEinstieg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "plattform/Prozess.h"
#include "tests/attrappen/Einrichtungsfixtur.h"
#include "tests/attrappen/Orte.h"
#include "ui/barriere/AutomationRolle.h"
#include "ui/barriere/BarriereAktion.h"
#include "ui/barriere/Barrierebaum.h"
#include "ui/hosts/HeadlessSteuerung.h"
#include "ui/hosts/HostArt.h"
#include "ui/hosts/OrvaneApp.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::einrichtung {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Antwort = attrappen::DienstAttrappe::Antwort;
using ui::AutomationRolle;

TEST(EinstiegTest, OhneHostEineZeileUndCodeEins) {
    const auto e = plattform::Prozess::Laufe({.Programm = orvane::orte::EinrichtungProgramm,
                                              .Umgebung = {{"ORVANE_UI_HOST", std::nullopt}},
                                              .Zeitlimit = 30s});
    EXPECT_EQ(e.Code, 1) << e.Fehler;
    EXPECT_FALSE(e.Signal) << "no abort, no core dump";
    EXPECT_EQ(e.Fehler, "orvane-steuerhof-einrichtung: " + ui::OrvaneApp::Abgelehnt(ui::HostArt::Linux) + "\n");
    EXPECT_EQ(e.Ausgabe, "");
}

// Closing the window while work is under way: the program's entry runs in a child process of
// this test on the headless host, and a driver acts on its window through the accessibility tree,
// as assistive technology does, then closes it as the user does. The child then ends as the
// program ends, static objects included.
constexpr const char* FallVariable = "ORVANE_EINRICHTUNG_SCHLUSS";
constexpr const char* DienstVariable = "ORVANE_EINRICHTUNG_DIENST";
// A file that the work under way creates once it runs; the driver closes the window then.
constexpr const char* MarkeVariable = "ORVANE_EINRICHTUNG_MARKE";
constexpr std::string_view Geschlossen = "Fenster geschlossen";

constexpr const char* IchUlbo = R"({"besitzer":"Ulbo","projekte":[{"projekt":"o/r","recht":"Schreiben"}]})";
constexpr const char* Quittung = R"({"id":"a1","abholung":"t","code":"K7Q"})";
constexpr const char* Offen = R"({"stand":"Offen","schluessel":null,"grund":null,"projekte":[]})";

const ui::BarriereKnoten* Knoten(const ui::BarriereStand& stand, AutomationRolle rolle, std::string_view name) {
    for (const auto& [id, k] : stand.Knoten())
        if (k.Rolle == rolle && k.Name.starts_with(name)) return &k;
    return nullptr;
}

// One round of the driver per dispatcher round of the host: draws, refreshes the tree and takes
// the next step once it can. After the last step it closes the window and stops, so the host's
// loop ends.
class Fahrer {
public:
    // A step answers whether it is done.
    using Schritt = std::function<bool(ui::Barrierebaum&, const ui::BarriereStand&)>;

    explicit Fahrer(std::vector<Schritt> schritte) : schritte_(std::move(schritte)) {
        neu_ = ui::MacheRueckruf<void(const std::shared_ptr<ui::HeadlessFenster>&)>(
            [this](const std::shared_ptr<ui::HeadlessFenster>& f) {
                if (fenster_) return;
                fenster_ = f;
                ui::Dispatcher::Aktuell()->Post(ui::DispatcherPrioritaet::Hintergrund, [this] { Runde(); });
            });
        steuerung_.NeuesFenster.Hinzu(neu_);
    }

private:
    void Runde() {
        // The host's loop ends after 1,000 rounds: this gives the driver 15 s at least.
        std::this_thread::sleep_for(15ms);
        steuerung_.Takte(*fenster_, zeit_ += 16);
        if (auto* baum = fenster_->Barriere()) {
            if (baum->Aktiv() == 0) baum->Aktiviere();
            baum->Aktualisiere();
            if (const auto stand = baum->Stand(); stand && schritte_[naechster_](*baum, *stand)) ++naechster_;
        }
        if (naechster_ == schritte_.size()) {
            std::cerr << Geschlossen << std::endl;
            fenster_->FrageSchliessen();
            return;
        }
        ui::Dispatcher::Aktuell()->Post(ui::DispatcherPrioritaet::Hintergrund, [this] { Runde(); });
    }

    std::vector<Schritt> schritte_;
    std::size_t naechster_ = 0;
    ui::HeadlessSteuerung steuerung_;
    ui::Rueckruf<void(const std::shared_ptr<ui::HeadlessFenster>&)> neu_;
    std::shared_ptr<ui::HeadlessFenster> fenster_;
    std::int64_t zeit_ = 0;
};

Fahrer::Schritt Loese(std::string knopf) {
    return [knopf](ui::Barrierebaum& baum, const ui::BarriereStand& stand) {
        const auto* k = Knoten(stand, AutomationRolle::Schaltflaeche, knopf);
        return k && baum.FuehreAus(k->Id, static_cast<std::uint8_t>(ui::BarriereAktion::Ausloesen), std::nullopt, 0, 0);
    };
}

Fahrer::Schritt Setze(AutomationRolle rolle, std::string feld, std::string wert) {
    return [=](ui::Barrierebaum& baum, const ui::BarriereStand& stand) {
        const auto* k = Knoten(stand, rolle, feld);
        return k && baum.FuehreAus(k->Id, static_cast<std::uint8_t>(ui::BarriereAktion::WertSetzen), wert, 0, 0);
    };
}

Fahrer::Schritt Marke() {
    return [](ui::Barrierebaum&, const ui::BarriereStand&) { return fs::exists(std::getenv(MarkeVariable)); };
}

Fahrer::Schritt Zeigt(std::string anfang) {
    return [anfang](ui::Barrierebaum&, const ui::BarriereStand& stand) {
        return Knoten(stand, AutomationRolle::Text, anfang) != nullptr;
    };
}

// The child's side: runs only when a closing test starts this program for it.
TEST(EinstiegKind, DISABLED_Lauf) {
    const std::string fall = std::getenv(FallVariable) ? std::getenv(FallVariable) : "";
    std::vector<Fahrer::Schritt> schritte;
    if (fall == "scan") {
        schritte = {Loese("Aufnahme beantragen"), Marke()};
    } else if (fall == "pruefung") {
        schritte = {Setze(AutomationRolle::Kennwortfeld, "Schlüssel", "k"), Loese("Prüfen"), Marke()};
    } else if (fall == "freigabe") {
        schritte = {Loese("Aufnahme beantragen"), Zeigt("Code K7Q"), Marke()};
    } else if (fall == "einladung") {
        // The invitation beside the program files the request by itself.
        schritte = {Marke()};
    } else {
        GTEST_SKIP() << "started by the closing tests";
    }
    Fahrer fahrer(std::move(schritte));
    std::exit(OrvaneEinstieg::Main({"orvane-steuerhof-einrichtung", "--steuerhof", std::getenv(DienstVariable)}));
}

class EinstiegSchlussTest : public ::testing::TestWithParam<const char*> {};

TEST_P(EinstiegSchlussTest, SchliessenBeendetDasProgrammGleichUndSauber) {
    attrappen::Einrichtungsfixtur rechner{orvane::orte::SystemctlAttrappe};
    const std::string fall = GetParam();
    const fs::path marke = rechner.Heim().parent_path() / "laeuft";
    auto& dienst = rechner.Dienst;
    // Each answer of the service comes 13 s late, once the request has left its mark.
    const auto spaet = [&](const char* methode, const char* pfad, const char* json) {
        dienst.AntworteMit(methode, pfad, [marke, json = std::string(json)](const auto&) {
            std::ofstream{marke};
            return Antwort::Json(json).MitVerzoegerung(13s);
        });
    };
    std::error_code fehler;
    auto selbst = fs::read_symlink("/proc/self/exe", fehler);
    ASSERT_FALSE(fehler);
    if (fall == "scan" || fall == "einladung") {
        // The scan's first program hangs in "--version" once it has said so.
        const auto git = rechner.Befehle() / "git";
        std::ofstream(git) << "#!/bin/sh\n: > \"$" << MarkeVariable << "\"\nexec sleep 60\n";
        fs::permissions(git, fs::perms::owner_all);
        dienst.Antworte("POST", "/aufnahme", Antwort::Json(Quittung));
    } else if (fall == "pruefung") {
        spaet("GET", "/api/ich", IchUlbo);
    } else {
        dienst.Antworte("POST", "/aufnahme", Antwort::Json(Quittung));
        spaet("GET", "/aufnahme/a1", Offen);
    }
    if (fall == "einladung") {
        // This program, linked into a package folder beside an invitation: the window's
        // continuations then hold the window itself, which must not end on a pool thread.
        fs::create_directories(rechner.Paket());
        std::ofstream(rechner.Paket() / "einladung.json") << R"({"dienst":")" << dienst.Adresse() << R"(","code":"C0DE"})";
        dienst.Antworte("POST", "/einladung/info",
                        Antwort::Json(R"({"person":"Ulbo","rechner":"pc1","ablauf":"2027-02-01T09:00:00Z",
                                         "projekte":[{"projekt":"o/r","recht":"Schreiben"}],"pakete":[]})"));
        fs::create_hard_link(selbst, rechner.Paket() / selbst.filename());
        selbst = rechner.Paket() / selbst.filename();
    }

    std::optional<std::chrono::steady_clock::time_point> geschlossen;
    const auto e = plattform::Prozess::Laufe({.Programm = selbst.string(),
                                              .Argumente = {"--gtest_filter=EinstiegKind.DISABLED_Lauf",
                                                            "--gtest_also_run_disabled_tests"},
                                              .Umgebung = {{"ORVANE_UI_HOST", "headless"},
                                                           {FallVariable, fall},
                                                           {DienstVariable, dienst.Adresse()},
                                                           {MarkeVariable, marke.string()}},
                                              .AufZeile =
                                                  [&](std::string_view zeile, plattform::Kanal) {
                                                      if (zeile == Geschlossen) geschlossen = std::chrono::steady_clock::now();
                                                  },
                                              .Zeitlimit = 60s});
    const auto ende = std::chrono::steady_clock::now();
    ASSERT_TRUE(geschlossen) << "the driver never closed the window\n" << e.Ausgabe << e.Fehler;
    EXPECT_EQ(e.Code, 0) << e.Fehler;
    EXPECT_FALSE(e.Signal) << e.Fehler;
    EXPECT_LT(ende - *geschlossen, 2s) << e.Fehler;
}

INSTANTIATE_TEST_SUITE_P(Faelle, EinstiegSchlussTest, ::testing::Values("scan", "pruefung", "freigabe", "einladung"));

}  // namespace
}  // namespace orvane::einrichtung
