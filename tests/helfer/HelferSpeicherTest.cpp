// The real helper program's resident memory while the service sends its rounds large answers:
// what an answer took must be free again once the answer has been handled, whatever it was.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "modell/ModellJson.h"
#include "modell/austausch/RechnerSchluessel.h"
#include "modell/austausch/Weitergabe.h"
#include "modell/bau/Bauauftrag.h"
#include "modell/ressourcen/Platz.h"
#include "plattform/Datei.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/FreierPort.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/Sanitizer.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/helfer/BauausfuehrerFixtur.h"
#include "tests/ki/KiAttrappen.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using namespace std::chrono_literals;

#ifdef ORVANE_MIT_ASAN
// AddressSanitizer's allocator holds freed memory in its quarantine: the resident set says
// nothing there, but the helper must still come through every answer.
constexpr bool ZaehltSpeicher = false;
#else
constexpr bool ZaehltSpeicher = true;
#endif

constexpr int Antworten = 20;
constexpr std::int64_t Spielraum = 8 * 1024;  // KiB

// A figure of /proc/<pid>/status in KiB ("VmRSS:", "VmHWM:"); none when the process is gone.
std::optional<std::int64_t> Status(pid_t pid, std::string_view name) {
    std::ifstream datei("/proc/" + std::to_string(pid) + "/status");
    std::string zeile;
    while (std::getline(datei, zeile))
        if (zeile.starts_with(name)) return std::stoll(zeile.substr(name.size()));
    return std::nullopt;
}

std::optional<std::int64_t> Resident(pid_t pid) { return Status(pid, "VmRSS:"); }
// The peak resident set of the process's whole life.
std::optional<std::int64_t> Hoechststand(pid_t pid) { return Status(pid, "VmHWM:"); }

constexpr std::int64_t Obergrenze = 64 * 1000;  // KiB: the helper's peak under load

// How long a huge answer may take from the helper's start to its final report: well below
// ctest's limit for the program (120 s, 360 s under the sanitizers).
#ifdef ORVANE_MIT_ASAN
constexpr std::chrono::seconds GrosseAntwortFrist{300};
#else
constexpr std::chrono::seconds GrosseAntwortFrist{90};
#endif

// 10 MB that no reader makes sense of, marked as JSON; each answer another kind.
std::string Muell(int art) {
    constexpr std::size_t Groesse = 10'000'000;
    std::string text;
    text.reserve(Groesse);
    switch (art % 4) {
        case 0: {  // random bytes
            std::mt19937 zufall(static_cast<std::uint32_t>(art));
            while (text.size() < Groesse) text.push_back(static_cast<char>(zufall()));
            break;
        }
        case 1:  // a string that never closes
            text = "[{\"nr\":1,\"projekt\":\"";
            text.append(Groesse - text.size(), 'x');
            break;
        case 2:  // an array of numbers cut off before its end
            text = "[";
            while (text.size() < Groesse) text += "12345678,";
            break;
        default:  // objects of the wrong shape
            text = "[";
            while (text.size() < Groesse) text += "{\"nr\":{\"x\":[1,2,3]},\"zustand\":[]},";
            text.back() = ']';
            break;
    }
    return text;
}

// A JSON list of `anzahl` copies of the record, each with its own number.
template <class T>
std::string Liste(int anzahl, const std::function<T(int)>& eintrag) {
    std::string text = "[";
    for (int i = 0; i < anzahl; ++i) {
        if (i > 0) text.push_back(',');
        text += modell::ModellJson::Schreibe(eintrag(i));
    }
    text.push_back(']');
    return text;
}

}  // namespace

class HelferSpeicher : public ::testing::Test {
protected:
    attrappen::TempOrdner ordner;
    DienstAttrappe dienst;
    std::uint16_t port = attrappen::FreierPort();

    // `bin` (when set) comes first on the helper's PATH: the stand-in agents.
    plattform::Prozess Starte(const std::optional<std::filesystem::path>& bin = std::nullopt) {
        dienst.Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json(R"({"name":"pc1"})"));
        auto datei = ordner.Schreibe("steuerhof.json", R"({"dienst":")" + dienst.Adresse() +
                                                           R"(","schluessel":"k","rechner":"pc1","bauen":"alle","port":)" +
                                                           std::to_string(port) + "}");
        std::filesystem::create_directories(ordner / "tmp");
        plattform::ProzessAufruf aufruf{.Programm = orvane::orte::HelferProgramm,
                                        .Argumente = {"--einstellungen", datei.string()},
                                        .Umgebung = {{"HOME", ordner.Pfad().string()},
                                                     {"TMPDIR", (ordner / "tmp").string()},
                                                     {"XDG_CONFIG_HOME", (ordner / "config").string()},
                                                     {"XDG_DATA_HOME", (ordner / "daten").string()}}};
        if (bin) {
            const char* pfad = std::getenv("PATH");
            aufruf.Umgebung["PATH"] = bin->string() + ":" + (pfad ? pfad : "/usr/bin:/bin");
        }
        aufruf.AufZeile = [](std::string_view, plattform::Kanal) {};
        return plattform::Prozess::Starte(aufruf);
    }

    // Runs the helper until its rounds have settled, lets `gesendet` count up to `Antworten`
    // while the rounds fetch, then waits one quiet round: the resident set must be back within
    // the margin of where it stood before the first answer.
    void PruefeRueckgabe(const std::atomic<int>& gesendet, std::atomic<bool>& an) {
        auto helfer = Starte();
        // The first rounds build what the helper keeps anyway (pools, connections, components).
        std::this_thread::sleep_for(12s);
        const auto vorher = Resident(helfer.Pid());
        ASSERT_TRUE(vorher);
        an = true;
        for (int i = 0; i < 900 && gesendet.load() < Antworten; ++i) std::this_thread::sleep_for(100ms);
        ASSERT_GE(gesendet.load(), Antworten);
        an = false;
        std::this_thread::sleep_for(6s);
        const auto nachher = Resident(helfer.Pid());
        ASSERT_TRUE(nachher) << "Der Helfer ist nicht mehr da.";
        if (ZaehltSpeicher) {
            EXPECT_LE(*nachher, *vorher + Spielraum) << "vorher " << *vorher << " KiB, nachher " << *nachher << " KiB";
        }
    }

    // An AI question to `agent`, whose run is `lauf`: the answer passes from the agent through
    // files to the service, whole, while the helper holds only the summary's beginning.
    void PruefeGrosseAntwort(const std::string& agent, const std::string& lauf, const std::string& erwartet) {
        auto bin = ordner / "bin";
        attrappen::KiAttrappe(bin, "werkzeug", agent);
        plattform::Datei::Ersetze(bin / (agent + ".lauf"), lauf);
        dienst.Antworte("POST", "/api/bauauftraege/*", DienstAttrappe::Antwort::Leer(204));
        dienst.Antworte("PUT", "/api/bauauftraege/*", DienstAttrappe::Antwort::Leer(204));
        dienst.Antworte("GET", "/api/bauauftraege/9/eingabe",
                        DienstAttrappe::Antwort::Text(R"({"art":"frage","auftrag":"Erzähl viel."})"));
        std::atomic<int> geholt{0};
        dienst.AntworteMit("GET", "/api/bauauftraege", [&](const DienstAttrappe::Anfrage& anfrage) {
            if (anfrage.Parameter("rechner") && geholt.fetch_add(1) == 0)
                return DienstAttrappe::Antwort::Json(R"([{"nr":9,"projekt":"proj","vorschrift":"ki-)" + agent +
                                                     R"(","stand":"main"}])");
            return DienstAttrappe::Antwort::Json("[]");
        });

        auto helfer = Starte(bin);
        std::optional<std::string> schluss;
        // On a starved machine the whole answer takes more than a minute; the wait still ends well
        // inside ctest's limit for the program, so that a slow run fails with this test's message.
        const auto frist = std::chrono::steady_clock::now() + GrosseAntwortFrist;
        while (!schluss && std::chrono::steady_clock::now() < frist) {
            schluss = fixtur::Schluss(dienst, 9);
            if (!schluss) std::this_thread::sleep_for(50ms);
        }
        const auto spitze = Hoechststand(helfer.Pid());
        ASSERT_TRUE(schluss) << "Der Auftrag ist nach " << GrosseAntwortFrist.count()
                             << " s nicht fertig gemeldet (Rechner überlastet oder der Helfer hängt).";
        EXPECT_TRUE(schluss->starts_with("Fertig: " + erwartet.substr(0, 2000) + " …\n[Steuerhof] "))
            << schluss->substr(0, 2100);
        EXPECT_TRUE(schluss->ends_with("; Antwort als artefakte/steuerhof/9/antwort.md.")) << schluss->substr(2000);
        const auto hochgeladen = dienst.Anfragen("PUT", "/api/bauauftraege/9/ergebnisse/artefakte/steuerhof/9/antwort.md");
        ASSERT_EQ(hochgeladen.size(), 1u);
        EXPECT_EQ(hochgeladen[0].Inhalt.size(), erwartet.size());
        EXPECT_TRUE(hochgeladen[0].Inhalt == erwartet);
        ASSERT_TRUE(spitze);
        if (ZaehltSpeicher) {
            EXPECT_LT(*spitze, Obergrenze) << "Spitze " << *spitze << " KiB";
        }
    }

    static constexpr std::size_t Riesig = 50 * 1024 * 1024;
    static constexpr std::string_view Zeile = "Eine Zeile der Antwort.\n";

    // `Zeile` repeated to `bytes`.
    static std::string Wiederholt(std::size_t bytes) {
        std::string text;
        text.reserve(bytes);
        while (text.size() < bytes) text += Zeile;
        text.resize(bytes);
        return text;
    }
};

// Every read of the rounds gets garbage in turn; nothing of it stays.
TEST_F(HelferSpeicher, GarbageAnswersAreGivenBack) {
    std::atomic<int> gesendet{0};
    std::atomic<bool> an{false};
    dienst.AntworteMit("GET", "/api/*", [&](const DienstAttrappe::Anfrage&) {
        if (an.load()) {
            const int n = gesendet.fetch_add(1);
            if (n < Antworten) return DienstAttrappe::Antwort::Json(Muell(n));
        }
        return DienstAttrappe::Antwort::Leer(404);
    });
    PruefeRueckgabe(gesendet, an);
}

// Lists of 5,000 orders, transfers, seats and keys that are valid but ask nothing of this computer.
TEST_F(HelferSpeicher, LargeValidListsAreGivenBack) {
    constexpr int Eintraege = 5000;
    const std::string protokoll(600, 'p');
    const auto auftraege = Liste<modell::Bauauftrag>(Eintraege, [&](int i) {
        return modell::Bauauftrag{.Nr = i + 1, .Projekt = "fremd/projekt", .VonRechner = "pc1", .AnRechner = "pc2",
                                  .Vorschrift = "linux", .Stand = "main", .Zustand = modell::BauZustand::Fertig,
                                  .Protokoll = protokoll};
    });
    const auto weitergaben = Liste<modell::Weitergabe>(Eintraege, [](int i) {
        return modell::Weitergabe{.Nr = i + 1, .Projekt = "fremd/projekt", .Schluessel = "s", .Datei = "d.bin",
                                  .Von = "pc1", .An = "pc1", .Groesse = 1, .Sha256 = std::string(64, 'a'),
                                  .Zustand = modell::WeitergabeZustand::Abgeholt};
    });
    const auto plaetze = Liste<modell::Platz>(Eintraege, [](int i) {
        return modell::Platz{.Id = "platz-" + std::to_string(i), .Rechner = "pc2", .Rolle = "zerleger", .Ki = "claude",
                             .Modell = "m", .Aufwand = "hoch", .Anzahl = 1};
    });
    const auto schluessel = Liste<modell::RechnerSchluessel>(Eintraege, [](int i) {
        return modell::RechnerSchluessel{.Rechner = "pc" + std::to_string(i + 2),
                                         .Verschluesseln = std::string(120, 'v'), .Signieren = std::string(120, 's')};
    });
    ASSERT_GT(auftraege.size(), 3'000'000u);

    std::atomic<int> gesendet{0};
    std::atomic<bool> an{false};
    const auto gross = [&](const std::string& liste) {
        if (an.load() && gesendet.fetch_add(1) < Antworten) return DienstAttrappe::Antwort::Json(liste);
        return DienstAttrappe::Antwort::Json("[]");
    };
    dienst.AntworteMit("GET", "/api/*", [](const DienstAttrappe::Anfrage&) { return DienstAttrappe::Antwort::Leer(404); });
    // The build orders this computer ordered elsewhere: finished, of a project it does not hold.
    dienst.AntworteMit("GET", "/api/bauauftraege", [&](const DienstAttrappe::Anfrage& anfrage) {
        if (anfrage.Abfrage.starts_with("von=")) return gross(auftraege);
        return DienstAttrappe::Antwort::Json("[]");
    });
    dienst.AntworteMit("GET", "/api/ablage/weitergaben", [&](const DienstAttrappe::Anfrage&) { return gross(weitergaben); });
    dienst.AntworteMit("GET", "/api/plaetze", [&](const DienstAttrappe::Anfrage&) { return gross(plaetze); });
    dienst.AntworteMit("GET", "/api/rechnerschluessel", [&](const DienstAttrappe::Anfrage&) { return gross(schluessel); });
    PruefeRueckgabe(gesendet, an);
}

// Plain text: blanks around it, which the answer loses; the cut falls inside a line.
TEST_F(HelferSpeicher, AHugeAnswerPassesThroughFiles) {
    const std::string text(Zeile.substr(0, Zeile.size() - 1));
    PruefeGrosseAntwort("copilot",
                        "printf '\\n  '; yes '" + text + "' | head -c " + std::to_string(Riesig) +
                            "; printf '  \\n'; exit 0\n",
                        Wiederholt(Riesig));
}

// One JSON result line of 50 MiB whose "result" holds the answer, its line feeds as escapes.
TEST_F(HelferSpeicher, AHugeJsonResultPassesThroughFiles) {
    const std::string text(Zeile.substr(0, Zeile.size() - 1));
    const std::size_t zeilen = Riesig / (Zeile.size() + 1);
    PruefeGrosseAntwort("claude",
                        R"(printf '{"type":"result","result":"'; yes ')" + text + R"(\n' | tr -d '\n' | head -c )" +
                            std::to_string(zeilen * (Zeile.size() + 1)) +
                            R"(; printf '","usage":{"input_tokens":10,"output_tokens":5}}\n'; exit 0)" + "\n",
                        Wiederholt(zeilen * Zeile.size()));
}

// Eight kinds of service faults in turn for a while, then an AI question: the helper's peak stays
// small and the question is answered. The while is ORVANE_STOERDAUER seconds, 100 when unset.
TEST_F(HelferSpeicher, AnOrderIsDoneAfterAWhileOfFaults) {
    using Antwort = DienstAttrappe::Antwort;
    const char* gesetzt = std::getenv("ORVANE_STOERDAUER");
    const auto dauer = std::chrono::seconds(gesetzt ? std::stoll(gesetzt) : 100);
    auto bin = ordner / "bin";
    attrappen::KiAttrappe(bin, "werkzeug", "copilot");

    std::atomic<bool> stoerung{true};
    std::atomic<int> fehler{0};
    const auto muell = Muell(0);
    const auto stoere = [&]() -> std::optional<Antwort> {
        if (!stoerung.load()) return std::nullopt;
        switch (fehler.fetch_add(1) % 8) {
            case 0: return Antwort::Leer(500);
            case 1: return Antwort::Leer(503).MitKopfzeile("Retry-After", "2");
            case 2: return Antwort::Leer(401);
            case 3: return Antwort::Json(R"([{"nr":1,"projekt":"p","vorschrift":"linux","stand":"main"}])").AbgebrochenNach(24);
            case 4: return Antwort::Json(R"({"nr":[1,2],"zustand":{"x":null},"liste":"kein Feld"})");
            case 5: return Antwort::Json("[]").MitVerzoegerung(5s);
            case 6: return Antwort::Verbindungsabbruch();
            default: return Antwort::Json(muell);
        }
    };
    // Every path of the service shares the faults; after them the scripts answer.
    const auto mit = [&](std::function<Antwort(const DienstAttrappe::Anfrage&)> sonst) {
        return [&stoere, sonst = std::move(sonst)](const DienstAttrappe::Anfrage& anfrage) {
            if (auto gestoert = stoere()) return *std::move(gestoert);
            return sonst(anfrage);
        };
    };
    dienst.AntworteMit("*", "/api/*", mit([](const auto&) { return Antwort::Leer(404); }));
    dienst.AntworteMit("POST", "/api/bauauftraege/*", mit([](const auto&) { return Antwort::Leer(204); }));
    dienst.AntworteMit("PUT", "/api/bauauftraege/*", mit([](const auto&) { return Antwort::Leer(204); }));
    dienst.AntworteMit("GET", "/api/bauauftraege/9/eingabe", mit([](const auto&) {
                           return Antwort::Text(R"({"art":"frage","auftrag":"Wie geht es?"})");
                       }));
    std::atomic<int> geholt{0};
    dienst.AntworteMit("GET", "/api/bauauftraege", mit([&geholt](const DienstAttrappe::Anfrage& anfrage) {
                           if (anfrage.Parameter("rechner") && geholt.fetch_add(1) == 0)
                               return Antwort::Json(R"([{"nr":9,"projekt":"proj","vorschrift":"ki-copilot","stand":"main"}])");
                           return Antwort::Json("[]");
                       }));

    auto helfer = Starte(bin);
    std::this_thread::sleep_for(dauer);
    stoerung = false;
    ASSERT_GE(fehler.load(), 8) << "Der Helfer fragte den Dienst kaum.";
    std::optional<std::string> schluss;
    for (int i = 0; i < 1800 && !schluss && helfer.Laeuft(); ++i) {
        schluss = fixtur::Schluss(dienst, 9);
        if (!schluss) std::this_thread::sleep_for(50ms);
    }
    const auto spitze = Hoechststand(helfer.Pid());
    ASSERT_TRUE(schluss) << "Der Auftrag nach den Störungen blieb liegen.";
    EXPECT_TRUE(schluss->starts_with("Fertig: ")) << *schluss;
    ASSERT_TRUE(spitze);
    if (ZaehltSpeicher) {
        EXPECT_LT(*spitze, Obergrenze) << "Spitze " << *spitze << " KiB";
    }
}

}  // namespace orvane::helfer
