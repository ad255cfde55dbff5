// Two real helper programs, pc-a and pc-b, each with its own user folders, settings, key file and
// port, carry a secret and a stored file between them over the relay.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "kunde/Ablageort.h"
#include "kunde/EigeneSchluessel.h"
#include "kunde/Vertrauen.h"
#include "modell/austausch/Geheimnisschutz.h"
#include "plattform/HttpDienst.h"
#include "plattform/Krypto.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/FreierPort.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/Rechtebestand.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Vermittlung.h"

namespace orvane::helfer {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using attrappen::DienstAttrappe;
using attrappen::TempOrdner;
using attrappen::Vermittlung;

using orvane::attrappen::FreierPort;

struct Programm {
    Programm(std::string name, const std::string& adresse) : rechner(std::move(name)) {
        einstellungen = ordner.Schreibe("steuerhof.json", R"({"dienst":")" + adresse + R"(","schluessel":"k","rechner":")" +
                                                              rechner + R"(","port":)" + std::to_string(FreierPort()) +
                                                              R"(,"geheimnisorte":{"ort":")" + (ordner / "ort").string() +
                                                              R"("}})");
        paar = std::make_unique<kunde::EigeneSchluessel>(kunde::EigeneSchluessel::Erzeuge());
        auto text = paar->AlsText();
        ordner.Schreibe("config/Orvane/Steuerhof/rechnerschluessel.pem", text);
        plattform::Tilge(text);
        ::chmod((Ordner() / "rechnerschluessel.pem").c_str(), 0600);
    }
    fs::path Ordner() const { return ordner / "config" / "Orvane" / "Steuerhof"; }
    // As the trust tool does after the operator compared the fingerprint.
    void Vertraue(const Programm& anderer) {
        kunde::Vertrauen vertrauen(Ordner());
        vertrauen.Aendere([&](kunde::Vertrauen::Eintraege& e) {
            e[anderer.rechner] = {.Fingerabdruck = modell::Geheimnisschutz::Fingerabdruck(
                                      anderer.paar->Oeffentlich(anderer.rechner)),
                                  .Bestaetigt = true};
            return true;
        });
    }
    void Starte() {
        prozess = std::make_unique<plattform::Prozess>(plattform::Prozess::Starte(
            {.Programm = orvane::orte::HelferProgramm,
             .Argumente = {"--einstellungen", einstellungen.string()},
             .Umgebung = {{"HOME", ordner.Pfad().string()},
                          {"XDG_CONFIG_HOME", (ordner / "config").string()},
                          {"XDG_DATA_HOME", (ordner / "daten").string()}},
             .Zeitlimit = 120s}));
    }
    ~Programm() {
        if (prozess) {
            ::kill(prozess->Pid(), SIGTERM);
            prozess->Warte(10s);
        }
    }

    std::string rechner;
    TempOrdner ordner;
    fs::path einstellungen;
    std::unique_ptr<kunde::EigeneSchluessel> paar;
    std::unique_ptr<plattform::Prozess> prozess;
};

TEST(BotenProgramm, SecretAndStoredFileReachTheOtherComputer) {
    DienstAttrappe dienst;
    dienst.Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json(R"({"name":"pc"})"));
    Vermittlung relay(dienst);
    Programm a("pc-a", dienst.Adresse());
    Programm b("pc-b", dienst.Adresse());
    a.Vertraue(b);
    b.Vertraue(a);

    const std::string geheim = "-----BEGIN PRIVATE KEY-----\nganzgeheim42\n";
    a.ordner.Schreibe("ort/k.pem", geheim);
    const auto id = relay.Anfordern(modell::Geheimnis{.Von = "pc-a", .An = "pc-b", .Ziel = "ort", .Name = "k.pem", .Quelle = "ort"});

    const std::string datei(100'000, 'q');
    a.ordner.Schreibe("config/Orvane/Steuerhof/ablage/proj/k/a.zip", datei);
    const auto nr = relay.Weitergeben(modell::Weitergabe{.Projekt = "proj",
                                                         .Schluessel = "k",
                                                         .Datei = "a.zip",
                                                         .Von = "pc-a",
                                                         .An = "pc-b",
                                                         .Groesse = 100'000,
                                                         .Sha256 = plattform::Sha256Hex(datei)});
    const auto ziel = b.ordner / "ausgabe" / "a.zip";
    b.ordner.Schreibe("config/Orvane/Steuerhof/ablage/_holen/" + std::to_string(nr) + ".ziel", ziel.string());

    // Both helpers run under the loosest umask: what they receive stays theirs.
    {
        attrappen::Umaske umaske(0);
        a.Starte();
        b.Starte();
    }
    for (int i = 0; i < 600; ++i) {
        const bool fertig = relay.Geheimnis(id)->Zustand == modell::GeheimnisZustand::Abgelehnt ||
                            relay.Geheimnis(id)->Zustand == modell::GeheimnisZustand::Abgeholt;
        if (fertig && relay.Weitergabe(nr)->Zustand >= modell::WeitergabeZustand::Abgeholt) break;
        std::this_thread::sleep_for(100ms);
    }
    const auto ergebnis = *relay.Geheimnis(id);
    ASSERT_EQ(ergebnis.Zustand, modell::GeheimnisZustand::Abgeholt) << ergebnis.Grund.value_or("");
    EXPECT_EQ(ergebnis.Sha256, plattform::Sha256Hex(geheim));
    const auto angekommen = b.ordner / "ort" / "k.pem";
    EXPECT_EQ(TempOrdner::Lies(angekommen), geheim);
    struct stat info {};
    ASSERT_EQ(::stat(angekommen.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    for (const auto& anfrage : dienst.Anfragen()) EXPECT_EQ(anfrage.Inhalt.find("ganzgeheim42"), std::string::npos);

    EXPECT_EQ(relay.Weitergabe(nr)->Zustand, modell::WeitergabeZustand::Abgeholt);
    EXPECT_EQ(TempOrdner::Lies(b.Ordner() / "ablage/proj/k/a.zip"), datei);
    EXPECT_EQ(TempOrdner::Lies(ziel), datei);
    EXPECT_EQ(attrappen::Rechtebestand::FremdLesbar(b.Ordner() / "ablage" / "proj"), std::vector<std::string>{});
    EXPECT_EQ(attrappen::Rechtebestand::FremdLesbar(b.ordner / "ausgabe"), std::vector<std::string>{});
    EXPECT_EQ(attrappen::Rechtebestand::FremdLesbar(b.ordner / "ort"), std::vector<std::string>{});
    bool registriert = false;
    for (const auto& e : relay.Register()) registriert |= e.Rechner == "pc-b" && e.Datei == "a.zip";
    EXPECT_TRUE(registriert);
}

}  // namespace
}  // namespace orvane::helfer
