// The real helper program, started as a child process with a settings file in a temporary folder.

#include <gtest/gtest.h>

#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "kunde/AndereKiEinbindung.h"
#include "kunde/EigeneSchluessel.h"
#include "modell/ModellJson.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Http.h"
#include "plattform/HttpDienst.h"
#include "plattform/Ordner.h"
#include "plattform/Prozess.h"
#include "plattform/Schreibsicherung.h"
#include "plattform/Zugriffsliste.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/FreierPort.h"
#include "tests/attrappen/FremderLauscher.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Zugriffslisten.h"
#include "tests/attrappen/ZweitesKonto.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using namespace std::chrono_literals;

plattform::HttpOptionen MitZeitlimit() {
    plattform::HttpOptionen optionen;
    optionen.Zeitlimit = 5000ms;
    return optionen;
}

plattform::HttpAnfrage Anfrage(std::string methode, std::string pfad, plattform::HttpKopfzeilen kopfzeilen = {}) {
    plattform::HttpAnfrage anfrage;
    anfrage.Methode = std::move(methode);
    anfrage.Pfad = std::move(pfad);
    anfrage.Kopfzeilen = std::move(kopfzeilen);
    return anfrage;
}

using orvane::attrappen::FreierPort;

// The lines the child writes, as they come.
struct Ausgaben {
    std::mutex Mutex;
    std::condition_variable Neu;
    std::vector<std::string> Aus;
    std::vector<std::string> Fehler;

    void Zeile(std::string_view zeile, plattform::Kanal kanal) {
        std::lock_guard sperre(Mutex);
        (kanal == plattform::Kanal::Ausgabe ? Aus : Fehler).emplace_back(zeile);
        Neu.notify_all();
    }
    bool WarteAufAusgabe(std::chrono::milliseconds frist) {
        std::unique_lock sperre(Mutex);
        return Neu.wait_for(sperre, frist, [&] { return !Aus.empty(); });
    }
    bool WarteAufZeile(std::string_view anfang, std::chrono::milliseconds frist) {
        std::unique_lock sperre(Mutex);
        return Neu.wait_for(sperre, frist, [&] {
            for (const auto& zeile : Aus)
                if (zeile.starts_with(anfang)) return true;
            return false;
        });
    }
};

}  // namespace

class HelferProgramm : public ::testing::Test {
protected:
    attrappen::TempOrdner ordner;
    DienstAttrappe dienst;
    std::uint16_t port = FreierPort();

    std::string Einstellungen() const {
        return R"({"dienst":")" + dienst.Adresse() + R"(","schluessel":"k","rechner":"pc1","port":)" +
               std::to_string(port) + "}";
    }

    // A settings file as the setup program writes it: for the owner alone.
    std::filesystem::path Geschuetzt(const std::string& name, const std::string& inhalt) const {
        const auto datei = ordner / name;
        plattform::Datei::SchreibeGeschuetzt(datei, inhalt);
        return datei;
    }

    // Starts the helper, lets it reach the service once and stops it as the watchdog would.
    std::shared_ptr<Ausgaben> LaufeEinmal(plattform::ProzessAufruf aufruf) {
        auto ausgaben = std::make_shared<Ausgaben>();
        aufruf.AufZeile = [ausgaben](std::string_view zeile, plattform::Kanal kanal) { ausgaben->Zeile(zeile, kanal); };
        auto prozess = plattform::Prozess::Starte(aufruf);
        EXPECT_TRUE(ausgaben->WarteAufAusgabe(10s));
        EXPECT_TRUE(dienst.WarteAuf(1, 10s));
        ::kill(prozess.Pid(), SIGTERM);
        const auto ende = prozess.Warte(10s);
        EXPECT_TRUE(ende && ende->Code == 0);
        return ausgaben;
    }

    // The user folders of the child point into the temporary folder.
    plattform::ProzessAufruf Aufruf(std::vector<std::string> argumente) const {
        return {.Programm = orvane::orte::HelferProgramm,
                .Argumente = std::move(argumente),
                .Umgebung = {{"HOME", ordner.Pfad().string()},
                             {"XDG_CONFIG_HOME", (ordner / "config").string()},
                             {"XDG_DATA_HOME", (ordner / "daten").string()},
                             {"XDG_CACHE_HOME", (ordner / "cache").string()},
                             {"TMPDIR", (ordner / "tmp").string()}},
                .Zeitlimit = 10s};
    }
};

TEST_F(HelferProgramm, ServesUntilSignalled) {
    dienst.Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json(R"({"name":"pc1"})"));
    auto datei = Geschuetzt("steuerhof.json", Einstellungen());

    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        auto ausgaben = std::make_shared<Ausgaben>();
        auto aufruf = Aufruf({"--einstellungen", datei.string(), "--waechter", "abc"});
        aufruf.AufZeile = [ausgaben](std::string_view zeile, plattform::Kanal kanal) { ausgaben->Zeile(zeile, kanal); };
        auto prozess = plattform::Prozess::Starte(aufruf);

        ASSERT_TRUE(ausgaben->WarteAufAusgabe(10s));
        {
            std::lock_guard sperre(ausgaben->Mutex);
            EXPECT_EQ(ausgaben->Aus.front(), "Steuerhof-Helfer für pc1 → " + dienst.Adresse() +
                                                 ", Hooks auf 127.0.0.1:" + std::to_string(port));
        }

        // The start line comes before the interface opens; give it a moment.
        plattform::Http lokal("http://127.0.0.1:" + std::to_string(port), MitZeitlimit());
        plattform::HttpAntwort zustand;
        for (int i = 0; i < 100; ++i) {
            try {
                zustand = lokal.Hole("zustand");
                break;
            } catch (const plattform::HttpFehler&) {
                std::this_thread::sleep_for(20ms);
            }
        }
        EXPECT_EQ(zustand.Status, 200);
        EXPECT_NE(zustand.Inhalt.find(R"("rechner":"pc1")"), std::string::npos) << zustand.Inhalt;
        EXPECT_EQ(lokal.Hole("sitzung").Status, 400);
        EXPECT_EQ(lokal.Hole("sitzung?ordner=/w").Status, 404);
        EXPECT_EQ(lokal.Hole("gibtsnicht").Status, 404);
        EXPECT_EQ(lokal.Sende(Anfrage("POST", "zustand")).Status, 405);
        EXPECT_EQ(lokal.Sende(Anfrage("GET", "zustand", {{"Origin", "http://evil.example"}})).Status, 403);
        // The service was probed with the key.
        ASSERT_TRUE(dienst.WarteAuf(1));
        EXPECT_EQ(dienst.Anfragen()[0].Kopfzeilen.Wert("Authorization"), "Bearer k");

        ::kill(prozess.Pid(), signal);
        auto ende = prozess.Warte(10s);
        ASSERT_TRUE(ende) << signal;
        EXPECT_EQ(ende->Code, 0) << signal;
        std::lock_guard sperre(ausgaben->Mutex);
        EXPECT_EQ(ausgaben->Aus.size(), 1u);
        EXPECT_TRUE(ausgaben->Fehler.empty()) << ausgaben->Fehler.front();
    }
}

TEST_F(HelferProgramm, BadSettingsEndWithStatusTwo) {
    auto ftp = Geschuetzt("ftp.json", R"({"dienst":"ftp://x","schluessel":"k"})");
    auto leer = Geschuetzt("leer.json", "null");
    auto kaputt = Geschuetzt("kaputt.json", "{\"dienst\":");
    auto standard = (ordner / "config" / "Orvane" / "Steuerhof" / "steuerhof.json").string();
    struct Fall {
        std::vector<std::string> Argumente;
        std::string Zeile;
    };
    std::vector<Fall> faelle = {
        {{"--einstellungen", ftp.string()}, ftp.string() + ": \"dienst\" muss eine http(s)-Adresse sein."},
        {{"--einstellungen", leer.string()}, leer.string() + " ist leer."},
        // Without an option the default file in the settings folder is read.
        {{}, "Einstellungen fehlen: " + standard + " (siehe Steuerhof/docs/betrieb.md)"},
        {{"--einstellungen", kaputt.string()}, ""},
    };
    for (const auto& fall : faelle) {
        auto ergebnis = plattform::Prozess::Laufe(Aufruf(fall.Argumente));
        EXPECT_EQ(ergebnis.Code, 2) << ergebnis.Fehler;
        EXPECT_EQ(ergebnis.Ausgabe, "");
        ASSERT_FALSE(ergebnis.Fehler.empty());
        EXPECT_EQ(ergebnis.Fehler.find('\n'), ergebnis.Fehler.size() - 1) << ergebnis.Fehler;
        // With the helper's prefix, as every other line of it.
        EXPECT_EQ(ergebnis.Fehler.rfind("Steuerhof-Helfer: ", 0), 0u) << ergebnis.Fehler;
        if (!fall.Zeile.empty()) {
            EXPECT_EQ(ergebnis.Fehler, "Steuerhof-Helfer: " + fall.Zeile + "\n");
        }
    }
    EXPECT_EQ(dienst.Anzahl(), 0u);
}

TEST_F(HelferProgramm, RefusesToStartOnSettingsOrKeysAnotherAccountCanChange) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    const auto datei = Geschuetzt("steuerhof.json", Einstellungen());
    const auto einstellungsordner = ordner / "config" / "Orvane" / "Steuerhof";
    const auto schluessel = einstellungsordner / "rechnerschluessel.pem";
    const auto vertraut = einstellungsordner / "vertraut.json";
    plattform::Datei::SchreibeGeschuetzt(schluessel, kunde::EigeneSchluessel::Erzeuge().AlsText());
    plattform::Datei::SchreibeGeschuetzt(vertraut, "{}");
    const auto andere = attrappen::ZweitesKonto::GruppeMitAnderen();
    if (!andere) GTEST_SKIP() << "Kein Konto außer root in der Benutzerdatenbank.";
    struct Fall {
        std::filesystem::path Datei;
        mode_t Modus;
        uid_t Besitzer;
        gid_t Gruppe;
        std::string Mittel;
    };
    const auto ich = ::geteuid();
    const std::vector<Fall> faelle{
        {datei, 0666, ich, ::getegid(), "chmod 600 '" + datei.string() + "'"},
        {datei, 0664, ich, *andere, "chmod 600 '" + datei.string() + "'"},
        // The other account keeps its file: moved aside, a copy of the operator's in its place.
        {schluessel, 0600, attrappen::ZweitesKonto::Uid(), attrappen::ZweitesKonto::Gid(),
         "mv '" + schluessel.string() + "' '" + schluessel.string() + ".fremd'"},
        {schluessel, 0620, ich, *andere, "chmod 600 '" + schluessel.string() + "'"},
        {vertraut, 0646, ich, ::getegid(), "chmod 600 '" + vertraut.string() + "'"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Datei.string());
        ASSERT_EQ(::chmod(fall.Datei.c_str(), fall.Modus), 0);
        ASSERT_EQ(::chown(fall.Datei.c_str(), fall.Besitzer, fall.Gruppe), 0);
        auto ergebnis = plattform::Prozess::Laufe(Aufruf({"--einstellungen", datei.string()}));
        EXPECT_EQ(ergebnis.Code, 2) << ergebnis.Fehler;
        EXPECT_EQ(ergebnis.Fehler.rfind("Steuerhof-Helfer: Die Datei „" + fall.Datei.string() + "“", 0), 0u)
            << ergebnis.Fehler;
        EXPECT_NE(ergebnis.Fehler.find(fall.Mittel), std::string::npos) << ergebnis.Fehler;
        ASSERT_EQ(::chown(fall.Datei.c_str(), ::geteuid(), ::getegid()), 0);
        ASSERT_EQ(::chmod(fall.Datei.c_str(), 0600), 0);
    }
    EXPECT_EQ(dienst.Anzahl(), 0u);

    // Only readable by others, or written by hand under umask 002 with the user's private group:
    // narrowed, said in one line with the helper's prefix, and the helper starts.
    ASSERT_EQ(::chmod(datei.c_str(), 0644), 0);
    ASSERT_EQ(::chown(schluessel.c_str(), ich, attrappen::ZweitesKonto::LeereGruppe()), 0);
    ASSERT_EQ(::chmod(schluessel.c_str(), 0664), 0);
    // A work folder that an older version left in the shared temporary folder goes at start.
    const auto alt = ordner.Schreibe("tmp/steuerhof-bau/3/a.txt", "alt");
    auto ausgaben = std::make_shared<Ausgaben>();
    auto aufruf = Aufruf({"--einstellungen", datei.string()});
    aufruf.AufZeile = [ausgaben](std::string_view zeile, plattform::Kanal kanal) { ausgaben->Zeile(zeile, kanal); };
    auto prozess = plattform::Prozess::Starte(aufruf);
    ASSERT_TRUE(ausgaben->WarteAufAusgabe(10s));
    ::kill(prozess.Pid(), SIGTERM);
    ASSERT_TRUE(prozess.Warte(10s));
    EXPECT_FALSE(std::filesystem::exists(alt.parent_path().parent_path()));
    for (const auto& pfad : {datei, schluessel}) {
        struct stat info {};
        ASSERT_EQ(::stat(pfad.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << pfad;
    }
    std::lock_guard sperre(ausgaben->Mutex);
    const auto zeile = [](const std::filesystem::path& pfad) {
        return "Steuerhof-Helfer: " + pfad.string() + " war für andere Konten lesbar; jetzt liest es nur noch dieses (0600).";
    };
    // The key's line names group write as the reason besides reading.
    EXPECT_EQ(ausgaben->Fehler,
              (std::vector<std::string>{zeile(datei), "Steuerhof-Helfer: " + schluessel.string() +
                                                          " war für andere Konten lesbar und für seine Gruppe "
                                                          "schreibbar; jetzt liest und ändert es nur noch dieses (0600)."}));
}

TEST_F(HelferProgramm, BusyPortIsAStartFailure) {
    plattform::HttpDienst besetzt(port);
    besetzt.Starte();
    auto datei = Geschuetzt("steuerhof.json", Einstellungen());
    auto ergebnis = plattform::Prozess::Laufe(Aufruf({"--einstellungen", datei.string()}));
    EXPECT_EQ(ergebnis.Code, 1);
    EXPECT_EQ(ergebnis.Fehler.rfind("Steuerhof-Helfer: ", 0), 0u) << ergebnis.Fehler;
}

TEST_F(HelferProgramm, APortHeldByAnotherAccountIsNamedInTheFailure) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    attrappen::FremderLauscher fremd(port);
    ASSERT_EQ(fremd.Port(), port);
    auto datei = ordner.Schreibe("steuerhof.json", Einstellungen());
    auto ergebnis = plattform::Prozess::Laufe(Aufruf({"--einstellungen", datei.string()}));
    EXPECT_EQ(ergebnis.Code, 1);
    const auto p = std::to_string(port);
    EXPECT_NE(ergebnis.Fehler.find("Steuerhof-Helfer: Der Port " + p + " auf 127.0.0.1 lässt sich nicht belegen. Port " +
                                   p + " gehört einem anderen Konto (uid " +
                                   std::to_string(attrappen::ZweitesKonto::Uid()) + ")."),
              std::string::npos)
        << ergebnis.Fehler;
    EXPECT_EQ(fremd.Beende().Bytes, 0u);
}

// The key pair in the settings folder: created owner-only at the first start, published in the
// first tick, the same after a restart.
TEST_F(HelferProgramm, PublishesItsKeyPair) {
    dienst.Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json(R"({"name":"pc1"})"));
    dienst.Antworte("PUT", "/api/rechnerschluessel/pc1", DienstAttrappe::Antwort::Leer(204));
    auto datei = Geschuetzt("steuerhof.json", Einstellungen());
    auto schluesseldatei = ordner / "config" / "Orvane" / "Steuerhof" / "rechnerschluessel.pem";

    std::vector<std::string> gemeldet;
    for (int lauf = 0; lauf < 2; ++lauf) {
        dienst.Vergiss();
        auto ausgaben = std::make_shared<Ausgaben>();
        auto aufruf = Aufruf({"--einstellungen", datei.string()});
        aufruf.AufZeile = [ausgaben](std::string_view zeile, plattform::Kanal kanal) { ausgaben->Zeile(zeile, kanal); };
        auto prozess = plattform::Prozess::Starte(aufruf);
        std::vector<DienstAttrappe::Anfrage> puts;
        for (int i = 0; i < 200 && puts.empty(); ++i) {
            std::this_thread::sleep_for(25ms);
            puts = dienst.Anfragen("PUT", "/api/rechnerschluessel/pc1");
        }
        ::kill(prozess.Pid(), SIGTERM);
        ASSERT_TRUE(prozess.Warte(10s));
        ASSERT_EQ(puts.size(), 1u) << lauf;
        gemeldet.push_back(puts[0].Inhalt);
        std::lock_guard sperre(ausgaben->Mutex);
        EXPECT_TRUE(ausgaben->Fehler.empty()) << ausgaben->Fehler.front();
    }
    struct stat info {};
    ASSERT_EQ(::stat(schluesseldatei.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(gemeldet[0], gemeldet[1]);
    auto paar = kunde::EigeneSchluessel::LadenOderErzeugen(schluesseldatei.parent_path());
    EXPECT_EQ(modell::ModellJson::Lies<modell::RechnerSchluessel>(gemeldet[0]), paar.Oeffentlich("pc1"));
}

TEST_F(HelferProgramm, RunsWithoutSecretsWhenTheKeyFileIsDamaged) {
    dienst.Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json(R"({"name":"pc1"})"));
    auto datei = Geschuetzt("steuerhof.json", Einstellungen());
    auto text = kunde::EigeneSchluessel::Erzeuge().AlsText();
    auto schluesseldatei = ordner / "config" / "Orvane" / "Steuerhof" / "rechnerschluessel.pem";
    plattform::Datei::Ersetze(schluesseldatei, text.substr(0, text.find("-----END") + 26));

    auto ausgaben = std::make_shared<Ausgaben>();
    auto aufruf = Aufruf({"--einstellungen", datei.string()});
    aufruf.AufZeile = [ausgaben](std::string_view zeile, plattform::Kanal kanal) { ausgaben->Zeile(zeile, kanal); };
    auto prozess = plattform::Prozess::Starte(aufruf);
    ASSERT_TRUE(ausgaben->WarteAufAusgabe(10s));
    // The probe before the loop and the one of the first tick: the key round's tick has passed.
    ASSERT_TRUE(dienst.WarteAuf(2, 10s));
    std::this_thread::sleep_for(300ms);
    ::kill(prozess.Pid(), SIGTERM);
    auto ende = prozess.Warte(10s);
    ASSERT_TRUE(ende);
    EXPECT_EQ(ende->Code, 0);
    EXPECT_TRUE(dienst.Anfragen("PUT", "/api/rechnerschluessel/pc1").empty());
    std::lock_guard sperre(ausgaben->Mutex);
    // Written with the umask's 0644, the key file was narrowed first, and said so.
    EXPECT_EQ(ausgaben->Fehler,
              (std::vector<std::string>{"Steuerhof-Helfer: " + schluesseldatei.string() +
                                            " war für andere Konten lesbar; jetzt liest es nur noch dieses (0600).",
                                        "Steuerhof-Helfer: Geheimnisse aus: " + schluesseldatei.string() +
                                            ": erwartet zwei Schlüssel."}));
    EXPECT_TRUE(ausgaben->Aus.front().starts_with("Steuerhof-Helfer für pc1")) << ausgaben->Aus.front();
}

// The own temporary folder is checked at every start: where the usual one fails, the helper says
// once which folder serves instead and why, and runs on; nothing goes where the link leads.
TEST_F(HelferProgramm, NamesTheFallbackForARefusedOwnTemporaryFolderAtStartAndRunsOn) {
    dienst.Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json(R"({"name":"pc1"})"));
    auto datei = Geschuetzt("steuerhof.json", Einstellungen());
    const auto tmp = ordner / "tmp";
    const auto eigen = tmp / ("orvane-" + std::to_string(::geteuid()));
    std::filesystem::create_directories(ordner / "woanders");
    std::filesystem::create_directories(tmp);
    std::filesystem::create_directory_symlink(ordner / "woanders", eigen);

    auto aufruf = Aufruf({"--einstellungen", datei.string()});
    aufruf.Umgebung["TMPDIR"] = tmp.string();
    const auto ausgaben = LaufeEinmal(aufruf);
    std::lock_guard sperre(ausgaben->Mutex);
    ASSERT_FALSE(ausgaben->Aus.empty());
    EXPECT_TRUE(ausgaben->Aus.front().starts_with("Steuerhof-Helfer für pc1")) << ausgaben->Aus.front();
    const auto ausweich = ordner / "cache" / "orvane-temp";
    EXPECT_EQ(ausgaben->Fehler, std::vector<std::string>{"Steuerhof-Helfer: Eigener Temp-Ordner: " + ausweich.string() +
                                                         ", denn " + eigen.string() + " ist ein Verweis; Abhilfe: rm '" +
                                                         eigen.string() + "'."});
    EXPECT_TRUE(std::filesystem::is_directory(ausweich));
    EXPECT_TRUE(std::filesystem::is_empty(ordner / "woanders"));
}

// At start the helper clears what older versions left in the shared temporary folder, by the
// forms of their names: the operator's own files and folders of other names stay.
TEST_F(HelferProgramm, ClearsOnlyTheLeftoversOfOlderVersionsAtStart) {
    dienst.Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json(R"({"name":"pc1"})"));
    auto datei = Geschuetzt("steuerhof.json", Einstellungen());
    const auto tmp = ordner / "tmp";
    const std::string hex = "0123456789abcdef0123456789abcdef";
    const auto notiz = ordner.Schreibe("tmp/steuerhof-notiz.txt", "meins");
    const auto eigenes = ordner.Schreibe("tmp/steuerhof-eigenes/a.txt", "meins");
    ordner.Schreibe("tmp/steuerhof-ki-" + hex + ".antwort", "alt");
    ordner.Schreibe("tmp/steuerhof-bau/3/a.txt", "alt");

    LaufeEinmal(Aufruf({"--einstellungen", datei.string()}));
    EXPECT_EQ(attrappen::TempOrdner::Lies(notiz), "meins");
    EXPECT_EQ(attrappen::TempOrdner::Lies(eigenes), "meins");
    EXPECT_FALSE(std::filesystem::exists(tmp / ("steuerhof-ki-" + hex + ".antwort")));
    EXPECT_FALSE(std::filesystem::exists(tmp / "steuerhof-bau"));
}

TEST_F(HelferProgramm, EndsWhenItsWatchdogIsGone) {
    auto datei = Geschuetzt("steuerhof.json", Einstellungen());
    auto waechter = plattform::Prozess::Starte({.Programm = "sleep", .Argumente = {"60"}});
    auto ausgaben = std::make_shared<Ausgaben>();
    auto aufruf = Aufruf({"--einstellungen", datei.string(), "--waechter", std::to_string(waechter.Pid())});
    aufruf.AufZeile = [ausgaben](std::string_view zeile, plattform::Kanal kanal) { ausgaben->Zeile(zeile, kanal); };
    auto helfer = plattform::Prozess::Starte(aufruf);
    ASSERT_TRUE(ausgaben->WarteAufAusgabe(10s));
    // Alive: the helper keeps running past a few checks.
    EXPECT_FALSE(helfer.Warte(4500ms));

    waechter.Beende();
    auto ende = helfer.Warte(5s);
    ASSERT_TRUE(ende);
    EXPECT_EQ(ende->Code, 0);
    std::lock_guard sperre(ausgaben->Mutex);
    EXPECT_EQ(ausgaben->Fehler, std::vector<std::string>{"Steuerhof-Helfer: der Wächter läuft nicht mehr – Ende."});
}

// The helper as the setup program installs it: a version folder in the release store, the MCP
// program and the plugin folder in the root above it.
class HelferAusFassung : public HelferProgramm {
protected:
    std::filesystem::path wurzel = ordner / "programme";
    std::filesystem::path helfer = wurzel / "fassungen" / "1.0" / "orvane-steuerhof-helfer";
    std::filesystem::path protokoll = ordner / "claude.log";

    void SetUp() override {
        std::filesystem::create_directories(helfer.parent_path());
        std::filesystem::copy_file(orvane::orte::HelferProgramm, helfer);
        ordner.Schreibe("programme/orvane-steuerhof-mcp", "");
        ordner.Schreibe("programme/plugin/orvane-steuerhof/.claude-plugin/plugin.json", R"({"version":"1.2.0"})");
        ordner.Schreibe(".claude/plugins/installed_plugins.json",
                        R"({"plugins":{"orvane-steuerhof@orvane-steuerhof":[{"version":"1.1.0"}]}})");
        ordner.Schreibe(".codex/config.toml", "model = \"x\"\n");
    }

    // A stand-in `claude` on the PATH that logs its arguments; the marketplace step ends with `code`.
    void Claude(int code) {
        auto skript = ordner.Schreibe("bin/claude", "#!/bin/sh\necho \"$@\" >> '" + protokoll.string() +
                                                        "'\nif [ \"$2\" = marketplace ]; then echo ' kaputt '; exit " +
                                                        std::to_string(code) + "; fi\nexit 0\n");
        std::filesystem::permissions(skript, std::filesystem::perms::owner_all);
    }

    // Runs the helper until `zeile` appeared on standard output, then stops it.
    std::shared_ptr<Ausgaben> Laufe(std::string_view zeile) {
        auto datei = Geschuetzt("steuerhof.json", Einstellungen());
        auto ausgaben = std::make_shared<Ausgaben>();
        auto aufruf = Aufruf({"--einstellungen", datei.string()});
        aufruf.Programm = helfer.string();
        aufruf.Umgebung["PATH"] = (ordner / "bin").string() + ":/usr/bin:/bin";
        aufruf.AufZeile = [ausgaben](std::string_view z, plattform::Kanal kanal) { ausgaben->Zeile(z, kanal); };
        auto prozess = plattform::Prozess::Starte(aufruf);
        // Generous deadlines: a machine busy with builds can hold a fresh helper's start-up for
        // seconds, and the wait ends as soon as the line is there.
        EXPECT_TRUE(ausgaben->WarteAufZeile(zeile, 60s)) << zeile;
        ::kill(prozess.Pid(), SIGTERM);
        auto ende = prozess.Warte(30s);
        EXPECT_TRUE(ende && ende->Code == 0);
        return ausgaben;
    }
};

TEST_F(HelferAusFassung, RegistersTheMcpProgramAndUpdatesThePlugin) {
    Claude(0);
    auto ausgaben = Laufe("Plugin auf ");
    {
        std::lock_guard sperre(ausgaben->Mutex);
        ASSERT_GE(ausgaben->Aus.size(), 4u);
        EXPECT_EQ(ausgaben->Aus[0], "Andere KI eingebunden: " + (ordner / ".codex/config.toml").string());
        EXPECT_EQ(ausgaben->Aus[1], "Andere KI eingebunden: " + (ordner / ".codex/AGENTS.md").string());
        EXPECT_EQ(ausgaben->Aus.back(), "Plugin auf 1.2.0 nachgeführt (wirkt in neu gestarteten Chats).");
        EXPECT_TRUE(ausgaben->Fehler.empty());
    }
    EXPECT_NE(attrappen::TempOrdner::Lies(ordner / ".codex/config.toml")
                  .find("command = '" + (wurzel / "orvane-steuerhof-mcp").string() + "'"),
              std::string::npos);
    EXPECT_EQ(attrappen::TempOrdner::Lies(protokoll),
              "plugin marketplace update orvane-steuerhof\nplugin update orvane-steuerhof@orvane-steuerhof --scope user\n");

    // A second start registers nothing anew.
    std::filesystem::remove(protokoll);
    ausgaben = Laufe("Plugin auf ");
    std::lock_guard sperre(ausgaben->Mutex);
    for (const auto& zeile : ausgaben->Aus) EXPECT_FALSE(zeile.starts_with("Andere KI")) << zeile;
}

// A start after a killed one: the user's file cut in the middle of an in-place write gets its old
// content back, the neighbours of killed replacements (a key's among them) are gone, and the agent
// files it then edits keep their ACL entry, attribute, group and second name.
TEST_F(HelferAusFassung, StartPutsRightWhatKilledWritesLeftAndKeepsWhatTheFilesHad) {
    Claude(0);
    const auto regeln = ordner.Schreibe(".codex/AGENTS.md", "# eigene Regeln\n");
    const uid_t kollege = attrappen::ZweitesKonto::Uid(), dritter = kollege + 1;
    ASSERT_EQ(::chown(regeln.c_str(), ::geteuid(), dritter), 0);
    ASSERT_EQ(::chmod(regeln.c_str(), 0600), 0);
    if (const auto grund = attrappen::SetzeAcl(regeln, {{'u', kollege, 6}}); !grund.empty()) GTEST_SKIP() << grund;
    if (::setxattr(regeln.c_str(), "user.herkunft", "dotfiles", 8, 0) != 0) GTEST_SKIP() << "keine Attribute";
    const auto echt = ordner.Schreibe("dotfiles/config.toml", "model = \"x\"\n");
    std::filesystem::remove(ordner / ".codex/config.toml");
    std::filesystem::create_hard_link(echt, ordner / ".codex/config.toml");
    ordner.Schreibe(".codex/config.toml.0123456789abcdef.teil", "halb");
    ordner.Schreibe("config/Orvane/Steuerhof/rechnerschluessel.pem.0123456789abcdef.teil", "-----BEGIN PRIVATE KEY");
    const auto roadmap = ordner.Schreibe("repo/docs/roadmap.md", "# alt\n");
    {
        plattform::Ordner::Umlenkung wie({.Anwendungsdaten = ordner / "config"});
        struct stat info {};
        ASSERT_EQ(::stat(roadmap.c_str(), &info), 0);
        plattform::Schreibsicherung sicherung(roadmap, info, "# alt\n", "# ganz neu\n");
        ordner.Schreibe("repo/docs/roadmap.md", "# ganz");
    }

    auto ausgaben = Laufe("Plugin auf ");
    {
        std::lock_guard sperre(ausgaben->Mutex);
        ASSERT_GE(ausgaben->Aus.size(), 4u);
        EXPECT_EQ(ausgaben->Aus[0], "Nach Abbruch wiederhergestellt: " + roadmap.string());
        EXPECT_EQ(ausgaben->Aus[1], "Schreibreste weggeräumt: 2");
        EXPECT_EQ(ausgaben->Aus[2], "Andere KI eingebunden: " + (ordner / ".codex/config.toml").string());
        EXPECT_EQ(ausgaben->Aus[3], "Andere KI eingebunden: " + regeln.string());
    }
    EXPECT_EQ(attrappen::TempOrdner::Lies(roadmap), "# alt\n");
    EXPECT_FALSE(std::filesystem::exists(ordner / ".codex/config.toml.0123456789abcdef.teil"));
    EXPECT_FALSE(std::filesystem::exists(ordner / "config/Orvane/Steuerhof/rechnerschluessel.pem.0123456789abcdef.teil"));
    EXPECT_TRUE(std::filesystem::is_empty(ordner / "config/Orvane/Steuerhof/Sicherungen"));

    EXPECT_NE(attrappen::TempOrdner::Lies(echt).find("[mcp_servers.steuerhof]"), std::string::npos);
    EXPECT_TRUE(attrappen::TempOrdner::Lies(regeln).starts_with("# eigene Regeln\n\n<!-- steuerhof:anfang"));
    struct stat info {};
    ASSERT_EQ(::stat(regeln.c_str(), &info), 0);
    EXPECT_EQ(info.st_gid, dritter);
    EXPECT_EQ(info.st_mode & 07777, 0660u);
    const auto acl = plattform::Zugriffsliste::LiesOhneVerweis(regeln);
    ASSERT_NE(acl.Finde(plattform::Zugriffsliste::Art::Benutzer), nullptr);
    EXPECT_EQ(acl.Finde(plattform::Zugriffsliste::Art::Benutzer)->Id, kollege);
    char wert[16] = {};
    EXPECT_EQ(::getxattr(regeln.c_str(), "user.herkunft", wert, sizeof wert), 8);
    // The shared group gained no write: its account is still denied, the ACL's one still may.
    if (attrappen::ZweitesKonto::Hindernis().empty()) {
        const auto schreibt = [&](uid_t konto) {
            return attrappen::ZweitesKonto::Laufe(
                       [&] {
                           const int fd = ::open(regeln.c_str(), O_WRONLY | O_CLOEXEC);
                           if (fd < 0) return 3;
                           ::close(fd);
                           return 0;
                       },
                       konto) == 0;
        };
        ASSERT_EQ(::chmod(ordner.Pfad().c_str(), 0755), 0);
        EXPECT_TRUE(schreibt(kollege));
        EXPECT_FALSE(schreibt(dritter));
    }
}

TEST_F(HelferAusFassung, FailedMarketplaceStepStopsTheUpdate) {
    Claude(1);
    auto ausgaben = Laufe("Plugin nicht");
    std::lock_guard sperre(ausgaben->Mutex);
    EXPECT_EQ(ausgaben->Aus.back(), "Plugin nicht nachgeführt (Marktplatz, Code 1): kaputt");
    EXPECT_EQ(attrappen::TempOrdner::Lies(protokoll), "plugin marketplace update orvane-steuerhof\n");
}

}  // namespace orvane::helfer
