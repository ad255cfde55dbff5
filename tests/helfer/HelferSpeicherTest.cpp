// The real helper program's resident memory while the service sends its rounds large answers:
// what an answer took must be free again once the answer has been handled, whatever it was.

#include <gtest/gtest.h>

#include <atomic>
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
#include "plattform/Prozess.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/FreierPort.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using namespace std::chrono_literals;

#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_MIT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_MIT_ASAN 1
#endif
#endif
#ifdef ORVANE_MIT_ASAN
// AddressSanitizer's allocator holds freed memory in its quarantine: the resident set says
// nothing there, but the helper must still come through every answer.
constexpr bool ZaehltSpeicher = false;
#else
constexpr bool ZaehltSpeicher = true;
#endif

constexpr int Antworten = 20;
constexpr std::int64_t Spielraum = 8 * 1024;  // KiB

// VmRSS of /proc/<pid>/status in KiB; none when the process is gone.
std::optional<std::int64_t> Resident(pid_t pid) {
    std::ifstream datei("/proc/" + std::to_string(pid) + "/status");
    std::string zeile;
    while (std::getline(datei, zeile))
        if (zeile.starts_with("VmRSS:")) return std::stoll(zeile.substr(6));
    return std::nullopt;
}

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

    plattform::Prozess Starte() {
        dienst.Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json(R"({"name":"pc1"})"));
        auto datei = ordner.Schreibe("steuerhof.json", R"({"dienst":")" + dienst.Adresse() +
                                                           R"(","schluessel":"k","rechner":"pc1","port":)" +
                                                           std::to_string(port) + "}");
        plattform::ProzessAufruf aufruf{.Programm = ORVANE_HELFER_PROGRAMM,
                                        .Argumente = {"--einstellungen", datei.string()},
                                        .Umgebung = {{"HOME", ordner.Pfad().string()},
                                                     {"XDG_CONFIG_HOME", (ordner / "config").string()},
                                                     {"XDG_DATA_HOME", (ordner / "daten").string()}}};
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

}  // namespace orvane::helfer
