#include "helfer/werkzeugpflege/AdminBruecke.h"

#include <gtest/gtest.h>

#include <thread>

#include "modell/ModellJson.h"
#include "modell/ressourcen/AdminErgebnis.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Regex.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/InstalliererAttrappe.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::helfer {
namespace {

namespace fs = std::filesystem;
using modell::AdminAuftrag;

AdminAuftrag Auftrag(std::string signatur = "sig") {
    return {.Aktion = "werkzeug-installieren", .Werkzeug = "node", .Fassung = "22.1.0", .Katalog = "{}", .Signatur = signatur};
}

std::vector<std::string> Dateien(const fs::path& ordner) {
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner)) namen.push_back(e.path().filename().string());
    return namen;
}

struct Fixtur {
    attrappen::TempOrdner ordner;
    attrappen::InstalliererAttrappe installierer;
    fs::path auftraege = ordner / "auftraege";
    Fixtur() { fs::create_directories(auftraege); }
    AdminBruecke::Ordner Ordner() const {
        return {.Auftraege = auftraege, .Installierer = installierer.Programm(), .Werkzeuge = ordner / "werkzeuge"};
    }
    AdminBruecke Sudo(std::chrono::milliseconds limit = std::chrono::seconds(20), uid_t eigentuemer = 0) const {
        return AdminBruecke({}, Ordner(), {}, false, limit, eigentuemer);
    }
};

TEST(AdminBruecke, SudoFuehrtDenAuftragAus) {
    Fixtur f;
    auto bruecke = f.Sudo();
    EXPECT_EQ(attrappen::Meldung([&] { bruecke.AusfuehrenAsync(Auftrag(" \n")); }),
              "Der Werkzeugkatalog ist nicht signiert (steuerhof-werkzeuge.json.sig fehlt; werkzeuge_signieren) – als "
              "Admin wird nichts installiert.");
    EXPECT_TRUE(Dateien(f.auftraege).empty());
    EXPECT_EQ(bruecke.PruefenAsync(), std::nullopt);

    EXPECT_EQ(bruecke.AusfuehrenAsync(Auftrag()), "Als Admin: erledigt");
    const auto log = f.installierer.Protokoll();
    const plattform::Regex aufruf(R"(^--auftrag .*/auftraege/[0-9a-f]{32}\.json\n)");
    EXPECT_TRUE(aufruf.Passt(log)) << log;
    EXPECT_NE(log.find(modell::ModellJson::Schreibe(Auftrag())), std::string::npos);
    EXPECT_TRUE(Dateien(f.auftraege).empty());  // order removed by the installer, result by the bridge

    // A failed order exits with 1 but leaves its result: the installer's own text is the error.
    f.installierer.Antworte({.Gut = false, .Protokoll = "Node.js 9.9.9 gibt es nicht."}, 1);
    EXPECT_EQ(attrappen::Meldung([&] { bruecke.AusfuehrenAsync(Auftrag()); }), "Node.js 9.9.9 gibt es nicht.");
    f.installierer.Antworte({.Gut = false}, 1);
    EXPECT_EQ(attrappen::Meldung([&] { bruecke.AusfuehrenAsync(Auftrag()); }), "Der Installierer meldete kein Ergebnis.");
    f.installierer.AntworteRoh("kaputt", 0);
    EXPECT_THROW(bruecke.AusfuehrenAsync(Auftrag()), plattform::JsonFehler);
    EXPECT_EQ(Dateien(f.auftraege).size(), 1u);  // the unreadable result stays for a look
}

TEST(AdminBruecke, AufgegebeneAuftraegeWerdenGeloescht) {
    Fixtur f;
    f.installierer.Schweige(3);
    auto bruecke = f.Sudo();
    EXPECT_EQ(attrappen::Meldung([&] { bruecke.AusfuehrenAsync(Auftrag()); }),
              "Der Installierer liess sich nicht starten (3): ");
    // An installer that exits without answering: the bridge gives up and takes the order back.
    f.installierer.Schweige(0);
    auto kurz = AdminBruecke(
        [](std::string_view, const std::vector<std::string>&, const fs::path&, std::stop_token) {
            return Prozessausgabe{.Code = 0};
        },
        f.Ordner(), {}, false, std::chrono::milliseconds(700));
    EXPECT_EQ(attrappen::Meldung([&] { kurz.AusfuehrenAsync(Auftrag()); }), "Der Installierer antwortete nicht.");
    EXPECT_TRUE(Dateien(f.auftraege).empty());
}

TEST(AdminBruecke, NurEinErgebnisDesEigentuemersZaehlt) {
    Fixtur f;
    // Results written by anybody but the expected owner are dropped unread.
    auto bruecke = f.Sudo(std::chrono::seconds(20), 4242);
    EXPECT_EQ(attrappen::Meldung([&] { bruecke.AusfuehrenAsync(Auftrag()); }), "Der Installierer meldete kein Ergebnis.");
    EXPECT_TRUE(Dateien(f.auftraege).empty());
}

TEST(AdminBruecke, WindowsNeueinrichtungBeiVerweigertemZugriff) {
    Fixtur f;
    int laeufe = 0;
    std::vector<std::string> argumente;
    ProzessLaeufer schtasks = [&](std::string_view programm, const std::vector<std::string>& a, const fs::path& ordner,
                                  std::stop_token) {
        argumente = a;
        argumente.insert(argumente.begin(), std::string(programm));
        if (++laeufe == 1) return Prozessausgabe{.Code = 1, .Text = "FEHLER: ZUGRIFF VERWEIGERT"};
        for (const auto& e : fs::directory_iterator(ordner)) {
            auto name = e.path().filename().string();
            name.replace(name.size() - 5, 5, ".ergebnis.json");
            std::thread([ziel = ordner / name] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                plattform::Datei::Ersetze(ziel, R"({"gut":true,"protokoll":"Als Admin: ok"})");
            }).detach();
            fs::remove(e.path());
        }
        return Prozessausgabe{.Code = 0};
    };
    AdminBruecke bruecke(schtasks, f.Ordner(), [](std::stop_token) { return std::string("neu eingerichtet"); }, true);
    EXPECT_EQ(bruecke.AusfuehrenAsync(Auftrag()), "Adminmodus nachgezogen (SW.41): neu eingerichtet\nAls Admin: ok");
    EXPECT_EQ(argumente, (std::vector<std::string>{"schtasks", "/run", "/tn", "Orvane Steuerhof Installierer"}));

    laeufe = 0;
    AdminBruecke ohne(schtasks, f.Ordner(), {}, true);
    EXPECT_EQ(attrappen::Meldung([&] { ohne.AusfuehrenAsync(Auftrag()); }),
              "Der Installierer liess sich nicht starten (1): FEHLER: ZUGRIFF VERWEIGERT – die Einrichtung ist älter als "
              "2.3.0.138: Adminmodus einmal neu einrichten (Tafel, Reiter Geräte, „Adminmodus einrichten“).");
    EXPECT_TRUE(Dateien(f.auftraege).empty());
}

TEST(AdminBruecke, PruefenUndZugriffVerweigert) {
    EXPECT_FALSE(AdminBruecke::ZugriffVerweigert(0, "Access is denied"));
    EXPECT_TRUE(AdminBruecke::ZugriffVerweigert(1, "ZUGRIFF VERWEIGERT"));
    EXPECT_FALSE(AdminBruecke::ZugriffVerweigert(1, std::nullopt));
    Fixtur f;
    std::string antwort;
    ProzessLaeufer abfrage = [&](std::string_view, const std::vector<std::string>&, const fs::path&, std::stop_token) {
        return Prozessausgabe{.Code = 1, .Text = antwort};
    };
    antwort = "\n  \n FEHLER: nicht gefunden \nmehr";
    EXPECT_EQ(AdminBruecke(abfrage, f.Ordner(), {}, true).PruefenAsync(),
              "die geplante Aufgabe „Orvane Steuerhof Installierer“ fehlt (1: FEHLER: nicht gefunden)");
    antwort = "";
    EXPECT_EQ(AdminBruecke(abfrage, f.Ordner(), {}, true).PruefenAsync(),
              "die geplante Aufgabe „Orvane Steuerhof Installierer“ fehlt (1)");
    EXPECT_EQ(AdminBruecke(abfrage, f.Ordner(), {}, false).PruefenAsync(),
              "sudo erlaubt den Installierer nicht ohne Kennwort (sudoers-Eintrag fehlt; 1)");
    auto ordner = f.Ordner();
    ordner.Installierer = f.ordner / "fehlt";
    EXPECT_EQ(AdminBruecke(abfrage, ordner, {}, false).PruefenAsync(), "der Installierer fehlt (" + ordner.Installierer.string() + ")");
    EXPECT_FALSE(AdminBruecke(abfrage, ordner, {}, false).Eingerichtet());
}

}  // namespace
}  // namespace orvane::helfer
