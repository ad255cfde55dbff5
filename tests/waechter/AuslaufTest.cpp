// Draining: a target that waits for a busy helper writes the drain mark once it has waited 30
// minutes, keeps it fresh every round and removes it after the switch. The helper's local state
// is played by a stand-in on 127.0.0.1; program, store, packages and mark are real.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "modell/ModellJson.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/waechter/Fassungsbau.h"
#include "waechter/HelferZustand.h"
#include "waechter/Kindprozess.h"
#include "waechter/Lager.h"
#include "waechter/WaechterAufsicht.h"
#include "waechter/WaechterDienst.h"

namespace orvane::waechter {

namespace {
namespace fs = std::filesystem;
using attrappen::DienstAttrappe;
using attrappen::TempOrdner;
using namespace std::chrono_literals;
}  // namespace

TEST(Auslauf, BusyHelperIsDrainedAfterThirtyMinutesAndTheMarkGoesWithTheSwitch) {
    TempOrdner ort;
    DienstAttrappe dienst;
    DienstAttrappe helferLokal;
    // The handler reads this flag by reference at request time, so flipping it between two rounds
    // changes the next answer; it is atomic because the reply may be built on another thread.
    std::atomic<bool> baut{true};
    helferLokal.AntworteMit("GET", "/zustand", [&](const DienstAttrappe::Anfrage&) {
        return DienstAttrappe::Antwort::Json(std::string(R"({"dienstErreicht":true,"baut":)") +
                                             (baut ? "true" : "false") + "}");
    });
    auto [p1, p2] = test::SchlafendeFassungen(ort);
    dienst.Antworte("GET", "/dateien/p2", DienstAttrappe::Antwort::Text(TempOrdner::Lies(p2)));
    // The signature covers release, platform and digest but not the URL, so an absolute address
    // can stand here without changing it.
    dienst.Antworte("GET", "/api/fassung",
                    DienstAttrappe::Antwort::Json(modell::ModellJson::Schreibe(
                        test::Auftrag("1.0.0.2", p2, "linux-x64", dienst.Adresse() + "dateien/p2"))));
    dienst.Antworte("POST", "/api/fassung/bericht", DienstAttrappe::Antwort::Leer(200));

    auto daten = ort / "daten";
    auto marke = daten / "auslaufen";
    Lager lager(daten, "linux-x64", test::OeffentlichSchluessel());
    WaechterDienst kunde(dienst.Adresse(), "k");
    ASSERT_EQ(test::Erstfassung(lager, p1, kunde), std::nullopt);
    Kindprozess kind(daten / "helfer.log", "Helfer", {});
    HelferZustand zustand(helferLokal.Port());
    auto teile = WaechterAufsicht::Erzeuge(lager, kind, zustand, kunde, "pc1", nullptr, std::nullopt, marke);
    auto& aufsicht = *teile.Aufsicht;
    auto berichte = [&] { return dienst.Anfragen("POST", "/api/fassung/bericht").size(); };

    auto t = plattform::DatumZeit::Aus(2026, 12, 19, 12);
    // The wait counts from the first round at t, which leaves 25 minutes still below the limit.
    for (auto nach : {0min, 10min, 25min}) {
        aufsicht.RundeAsync(t + nach, {});
        EXPECT_EQ(aufsicht.Meldung(), "Fassung 1.0.0.2 wartet, bis Helfer nicht mehr beschäftigt ist.");
        EXPECT_FALSE(fs::exists(marke));
    }
    auto vorher = berichte();
    // 30 - 0 = 30 minutes: reaching the limit exactly is enough to begin the drain.
    aufsicht.RundeAsync(t + 30min, {});
    EXPECT_EQ(aufsicht.Meldung(), "Fassung 1.0.0.2 wartet, bis Helfer nicht mehr beschäftigt ist; Helfer nimmt keine "
                                  "neue Arbeit mehr an.");
    EXPECT_TRUE(fs::exists(marke));
    EXPECT_EQ(berichte(), vorher + 1);
    // Deleting the mark by hand proves that the next round writes it again instead of merely
    // finding it.
    fs::remove(marke);
    aufsicht.RundeAsync(t + 33min, {});
    EXPECT_TRUE(fs::exists(marke));  // kept fresh in every round
    EXPECT_EQ(berichte(), vorher + 1);
    EXPECT_EQ(lager.LiesStand().Aktiv, "1.0.0.1");

    baut = false;
    aufsicht.RundeAsync(t + 40min, {});
    EXPECT_EQ(aufsicht.Meldung(), "Umgeschaltet von 1.0.0.1 auf 1.0.0.2, Probe läuft.");
    EXPECT_FALSE(fs::exists(marke));
    EXPECT_TRUE(kind.Laeuft());
    // The package came from an absolute address of the service, with the key.
    auto holen = dienst.Anfragen("GET", "/dateien/p2");
    // Six rounds made one download, so the waiting rounds work from the package already fetched.
    // The assert also guards the index below.
    ASSERT_EQ(holen.size(), 1u);
    EXPECT_EQ(holen[0].Kopfzeilen.Wert("Authorization"), "Bearer k");
    aufsicht.Anhalten();
}

// A failed fetch, target query or report comes back as a value, not as an exception. The scripted
// replies are used up in the order of the calls, so the target checks must not be reordered.
TEST(WaechterDienst, KeyGoesOnlyToTheServiceAndFailuresAreResults) {
    DienstAttrappe dienst;
    DienstAttrappe fremd;
    TempOrdner ort;
    fremd.Antworte("GET", "/paket", DienstAttrappe::Antwort::Text("inhalt"));
    dienst.Antworte("GET", "/leer", DienstAttrappe::Antwort::Text(""));
    dienst.AntworteNacheinander("GET", "/api/fassung",
                                {DienstAttrappe::Antwort::Leer(204), DienstAttrappe::Antwort::Leer(404),
                                 DienstAttrappe::Antwort::Json("{kaputt"), DienstAttrappe::Antwort::Json("null")});
    WaechterDienst kunde(dienst.Adresse(), "k");

    EXPECT_TRUE(kunde.PaketHolenAsync(fremd.Adresse() + "paket", ort / "a", {}));
    EXPECT_EQ(TempOrdner::Lies(ort / "a"), "inhalt");
    ASSERT_EQ(fremd.Anfragen().size(), 1u);
    EXPECT_FALSE(fremd.Anfragen()[0].Kopfzeilen.Hat("Authorization"));
    // A relative name is resolved against the service address, and an empty body still counts as a
    // fetched package of 0 bytes.
    EXPECT_TRUE(kunde.PaketHolenAsync("leer", ort / "b", {}));
    EXPECT_EQ(fs::file_size(ort / "b"), 0u);
    // The service has no reply set up for this path; a failed fetch leaves no file behind.
    EXPECT_FALSE(kunde.PaketHolenAsync("fehlt", ort / "c", {}));
    EXPECT_FALSE(fs::exists(ort / "c"));

    auto ziel = [&] { return kunde.ZielAsync("win-arm64", "PC 1", {}); };
    // 204 and, further down, a JSON null mean that the service answered but has no target, hence
    // true; 404 and broken JSON give false.
    EXPECT_EQ(ziel(), Zielantwort(std::nullopt, true));
    EXPECT_EQ(ziel(), Zielantwort(std::nullopt, false));
    EXPECT_EQ(ziel(), Zielantwort(std::nullopt, false));
    EXPECT_EQ(ziel(), Zielantwort(std::nullopt, true));
    EXPECT_EQ(dienst.Anfragen("GET", "/api/fassung")[0].Ziel, "/api/fassung?rid=win-arm64&rechner=PC%201");
    EXPECT_FALSE(kunde.BerichtAsync(modell::FassungsBericht{}, {}));
    dienst.Antworte("POST", "/api/fassung/bericht", DienstAttrappe::Antwort::Leer(202));
    EXPECT_TRUE(kunde.BerichtAsync(modell::FassungsBericht{.Rechner = "pc1"}, {}));
    auto text = dienst.Anfragen("POST", "/api/fassung/bericht").back().Inhalt;
    // The report left its time unset, and the default is written as year 1 rather than dropped.
    EXPECT_NE(text.find(R"("zeit":"0001-01-01T00:00:00+00:00")"), std::string::npos) << text;
    dienst.Stoppe();
    EXPECT_EQ(ziel(), Zielantwort(std::nullopt, false));
}

}  // namespace orvane::waechter

namespace orvane::waechter {

TEST(Aufsicht, ASickReleaseWithoutPreviousStaysSickUntilTheNextSwitch) {
    TempOrdner ort;
    DienstAttrappe dienst;
    DienstAttrappe helferLokal;
    helferLokal.Antworte("GET", "/zustand", DienstAttrappe::Antwort::Json(R"({"dienstErreicht":true,"baut":false})"));
    // The helper ends at once with code 3, so a start is soon followed by a crash.
    auto p1 = test::Paket(ort, "p1", {{"orvane-steuerhof-helfer", "#!/bin/sh\nexit 3\n"}, {"orvane-steuerhof-mcp", "m"}});
    dienst.Antworte("GET", "/dateien/p1", DienstAttrappe::Antwort::Text(TempOrdner::Lies(p1)));
    dienst.Antworte("GET", "/api/fassung",
                    DienstAttrappe::Antwort::Json(modell::ModellJson::Schreibe(
                        test::Auftrag("1.0.0.1", p1, "linux-x64", "dateien/p1"))));
    dienst.Antworte("POST", "/api/fassung/bericht", DienstAttrappe::Antwort::Leer(200));
    auto daten = ort / "daten";
    Lager lager(daten, "linux-x64", test::OeffentlichSchluessel());
    WaechterDienst kunde(dienst.Adresse(), "k");
    Kindprozess kind(daten / "helfer.log", "Helfer", {});
    HelferZustand zustand(helferLokal.Port());
    auto teile = WaechterAufsicht::Erzeuge(lager, kind, zustand, kunde, "pc1", nullptr, std::nullopt, std::nullopt);
    auto& aufsicht = *teile.Aufsicht;

    auto t = plattform::DatumZeit::Aus(2026, 12, 19, 12);
    // Nothing to start yet; the same round takes the first release in.
    aufsicht.RundeAsync(t + 1min, {});
    EXPECT_EQ(aufsicht.Meldung(), "Umgeschaltet von – auf 1.0.0.1, Probe läuft.");
    // A round has to find the process ended to count a crash, hence the wait of at most 200 * 20
    // ms = 4 s before it. The rounds run at 12:01:30, 12:02:00 and 12:02:30, and the third finds
    // the third crash.
    for (int runde = 1; runde <= 3; ++runde) {
        for (int i = 0; i < 200 && kind.Laeuft(); ++i) std::this_thread::sleep_for(20ms);
        aufsicht.RundeAsync(t + 1min + runde * 30s, {});
    }
    EXPECT_EQ(aufsicht.Meldung(),
              "Fassung 1.0.0.1 ist krank (Helfer 3-mal abgestürzt), aber keine vorige Fassung liegt bereit.");
    auto stand = lager.LiesStand();
    EXPECT_EQ(stand.Aktiv, "1.0.0.1");
    // With nothing to go back to, the sick release stays active but its trial is over.
    EXPECT_FALSE(stand.Probe);
    auto bericht = modell::ModellJson::Lies<modell::FassungsBericht>(
        dienst.Anfragen("POST", "/api/fassung/bericht").back().Inhalt);
    EXPECT_FALSE(bericht.Gesund);
    EXPECT_EQ(bericht.Aktiv, "1.0.0.1");
    EXPECT_TRUE(bericht.Protokoll);
    aufsicht.Anhalten();
}

}  // namespace orvane::waechter
