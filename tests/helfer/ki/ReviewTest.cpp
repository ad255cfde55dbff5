// Reviews and security reviews through the executor: a real repository with origin, the worker's
// patch served by the stand-in service, stand-in `claude` and `dotnet`.

#include <gtest/gtest.h>

#include <future>

#include "plattform/Krypto.h"
#include "tests/helfer/ki/ReviewFixtur.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string Pem = "-----BEGIN PRIVATE KEY-----\nMIIEvQIBADANBgkqhkiG9w0BAQEFAASC\n-----END PRIVATE KEY-----";

class ReviewLaufTest : public fixtur::ReviewTest {
protected:
    ReviewLaufTest() { Anlegen({{"a.txt", "a\n"}}); }

    // The worker's change set of order 5, made against origin's main.
    void Patch(std::int64_t arbeit = 5) {
        plattform::Datei::Ersetze(repos.Quelle / "a.txt", "a\nb\n");
        auto patch = fixtur::Git(repos.Quelle, {"diff"});
        fixtur::Git(repos.Quelle, {"checkout", "-q", "--", "."});
        auto pfad = "/api/bauauftraege/" + std::to_string(arbeit) + "/ergebnisse/artefakte/steuerhof/" +
                    std::to_string(arbeit) + "/aenderungen.patch";
        dienst.Antworte("GET", pfad, Antwort::Text(patch).MitKopfzeile("X-Sha256", plattform::Sha256Hex(patch)));
    }
    plattform::JsonWert Review(bool sicherheit = false, const std::string& fertig = "") {
        plattform::JsonWert teil{{"arbeitslauf", 5}, {"kennung", "K-1"}, {"titel", "Titel"}, {"securityFix", sicherheit}};
        if (!fertig.empty()) teil["fertig"] = fertig;
        return {{"art", "review"}, {"auftrag", "Prüfe die Arbeit"}, {"review", teil}};
    }
    void SperreFrei() {
        dienst.Antworte("POST", "/api/merge/sperren", Antwort::Leer(200));
        dienst.Antworte("POST", "/api/merge/freigeben", Antwort::Leer(200));
    }
};

TEST_F(ReviewLaufTest, TheReviewedWorkGoesOntoMainUnderTheLock) {
    Patch();
    SperreFrei();
    Reviewer("Sieht gut aus.\nUrteil: übernommen\nBegründung: sauber\nBetreff: Fix");
    Eingabe(9, Review(false, "dotnet test src/A.Tests --filter Name=X"));
    MitKi().AusfuehrenAsync(Auftrag(9, "ki-claude"), {});

    auto meldungen = Meldungen(9);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].Protokoll, "Review K-1 mit claude (Vorgabemodell) auf pc1 …");
    EXPECT_EQ(meldungen[0].Minuten, 60);
    EXPECT_EQ(meldungen[1].Zustand, "Fertig");
    auto commit = OriginMain();
    EXPECT_TRUE(meldungen[1].Protokoll->starts_with("Sieht gut aus.\nUrteil: übernommen")) << *meldungen[1].Protokoll;
    EXPECT_TRUE(meldungen[1].Protokoll->ends_with("; Commit " + commit.substr(0, 10) +
                                                  " nach main gepusht · Urteil: übernommen – sauber"))
        << *meldungen[1].Protokoll;
    EXPECT_EQ(Nachricht(), "K-1: Fix\n\nReview: übernommen – sauber\nArbeit: Lauf 5 · Review: Lauf 9\n\n");
    EXPECT_EQ(fixtur::Git(repos.Origin, {"show", "main:a.txt"}), "a\nb\n");
    EXPECT_EQ(dienst.Anfragen("POST", "/api/merge/sperren").size(), 1u);
    EXPECT_EQ(dienst.Anfragen("POST", "/api/merge/freigeben").size(), 1u);
    EXPECT_EQ(Posts("/api/merge/sperren")[0], (plattform::JsonWert{{"projekt", "proj"}, {"sitzung", "review-9"}}));
    auto review = Posts("/api/bauauftraege/9/review");
    ASSERT_EQ(review.size(), 1u);
    EXPECT_EQ(review[0], (plattform::JsonWert{{"urteil", "übernommen"}, {"begruendung", "sauber"}, {"commit", commit}}));
    EXPECT_EQ(Hochgeladen(9).count("artefakte/steuerhof/9/antwort.md"), 1u);
    auto aufrufe = DotnetAufrufe();
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_TRUE(aufrufe[0].ends_with("|test Build/tests/Orvane.Build.Tests"));
    EXPECT_TRUE(aufrufe[1].ends_with("|test src/A.Tests --filter Name=X"));
    KeineOrdner(9);
}

TEST_F(ReviewLaufTest, AReviewerThatLinksItsFolderAwayWritesNothingOutside) {
    const fixtur::Draussen draussen;
    const auto ablage = (eigenerTemp / "steuerhof-review" / "9").string();
    Patch();
    SperreFrei();
    Reviewer("Urteil: übernommen\nBegründung: sauber",
             "rm -rf '" + ablage + "'; ln -s '" + draussen.Pfad() + "' '" + ablage + "'");
    Eingabe(9, Review());
    MitKi().AusfuehrenAsync(Auftrag(9, "ki-claude"), {});

    EXPECT_TRUE(draussen.Unveraendert());
    auto meldungen = Meldungen(9);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].Zustand, "Fertig") << *meldungen[1].Protokoll;
    EXPECT_EQ(Hochgeladen(9)["artefakte/steuerhof/9/antwort.md"], "Urteil: übernommen\nBegründung: sauber");
    EXPECT_EQ(Nachricht(), "K-1: Titel\n\nReview: übernommen – sauber\nArbeit: Lauf 5 · Review: Lauf 9\n\n");
    KeineOrdner(9);
}

TEST_F(ReviewLaufTest, NothingIsPushedWhenTheRoadToMainFails) {
    struct Fall {
        std::string Name;
        std::function<void()> Vorbereiten;
        std::string Schluss;
        std::size_t Freigaben;
    };
    const auto vorher = OriginMain();
    fristen.ReviewSperreWarten = 60ms;
    fristen.ReviewSperreTakt = 10ms;
    std::string rot;
    for (int i = 1; i <= 50; ++i) rot += "zeile " + std::to_string(i) + "\n";
    plattform::Datei::Ersetze(Bin / "rot.txt", rot);
    std::int64_t nr = 20;
    for (auto& fall : std::vector<Fall>{
             {"gesperrt", [&] { dienst.Antworte("POST", "/api/merge/sperren", Antwort::Json(R"({"kurz":"abc"})", 409)); },
              "[Steuerhof] main blieb gesperrt (Chat abc); nichts gepusht.", 0},
             {"rot", [&] { SperreFrei(); Dotnet("cat '" + (Bin / "rot.txt").string() + "'; exit 1\n"); },
              "[Steuerhof] dotnet test Build/tests/Orvane.Build.Tests endete mit 1; nichts gepusht.\nzeile 11\n", 1},
             {"konflikt",
              [&] {
                  SperreFrei();
                  fs::remove(Bin / "dotnet.lauf");
                  // Main moves on under the review with a change that collides with the worker's.
                  Reviewer("Urteil: übernommen", "cd '" + repos.Quelle.string() +
                                                     "' && printf 'x\\n' > a.txt && git -c user.name=T -c "
                                                     "user.email=t@e commit -qam x && git push -q origin HEAD; cd - >/dev/null");
              },
              "[Steuerhof] Konflikt mit origin/main beim Nachführen; nichts gepusht.\n", 1},
         }) {
        ++nr;
        dienst.Vergiss();
        Patch();
        if (fall.Name != "konflikt") Reviewer("Urteil: übernommen");
        fall.Vorbereiten();
        Eingabe(nr, Review());
        MitKi().AusfuehrenAsync(Auftrag(nr, "ki-claude"), {});
        auto meldungen = Meldungen(nr);
        ASSERT_EQ(meldungen.size(), 2u) << fall.Name;
        EXPECT_EQ(meldungen[1].Zustand, "Fehlgeschlagen") << fall.Name;
        EXPECT_TRUE(meldungen[1].Protokoll->starts_with(fall.Schluss)) << *meldungen[1].Protokoll;
        EXPECT_EQ(dienst.Anfragen("POST", "/api/merge/freigeben").size(), fall.Freigaben) << fall.Name;
        if (fall.Name == "rot") {
            EXPECT_TRUE(meldungen[1].Protokoll->ends_with("\nzeile 50")) << *meldungen[1].Protokoll;
        }
        if (fall.Name == "gesperrt") {
            EXPECT_GE(dienst.Anfragen("POST", "/api/merge/sperren").size(), 2u);
        }
        if (fall.Name != "konflikt") {
            EXPECT_EQ(OriginMain(), vorher) << fall.Name;
        }
        EXPECT_TRUE(Posts("/api/bauauftraege/" + std::to_string(nr) + "/review").empty());
        KeineOrdner(nr);
    }
}

TEST_F(ReviewLaufTest, AMissingPatchAsksForTheWorkAndNoChangeTakesNoLock) {
    dienst.Antworte("GET", "/api/bauauftraege/5/ergebnisse/*", Antwort::Leer(404));
    Reviewer("Nichts zu tun.\nUrteil: neu gemacht");
    Eingabe(30, Review());
    MitKi().AusfuehrenAsync(Auftrag(30, "ki-claude"), {});
    auto prompt = Argumente("claude").at(1);
    EXPECT_NE(prompt.find("Der Patch des Workers liess sich nicht anwenden (Lauf 5). Mach die Arbeit selbst "
                          "(Urteil: neu gemacht).\n\nPrüfe die Arbeit"),
              std::string::npos)
        << prompt;
    auto meldungen = Meldungen(30);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].Zustand, "Fertig");
    EXPECT_TRUE(meldungen[1].Protokoll->starts_with("Nichts zu tun.\n"));
    EXPECT_TRUE(meldungen[1].Protokoll->ends_with("; keine Änderungen, nichts committet · Urteil: neu gemacht."));
    EXPECT_TRUE(dienst.Anfragen("POST", "/api/merge/sperren").empty());
    EXPECT_EQ(Posts("/api/bauauftraege/30/review")[0]["commit"], nullptr);
    KeineOrdner(30);
}

TEST_F(ReviewLaufTest, ASecurityFixLetsNoSecretOut) {
    SperreFrei();
    Reviewer("Urteil: nachgebessert\nBegründung: password=hunter2hunter2\n" + Pem,
             "printf 'sicher\\n' > a.txt");
    Eingabe(40, Review(true));
    MitKi().AusfuehrenAsync(Auftrag(40, "ki-claude"), {});

    EXPECT_TRUE(dienst.Anfragen("GET", "/api/bauauftraege/5/ergebnisse/*").empty());
    auto antwort = Hochgeladen(40)["artefakte/steuerhof/40/antwort.md"];
    EXPECT_EQ(antwort.find("MIIEvQ"), std::string::npos) << antwort;
    EXPECT_NE(antwort.find("[geschwärzt]"), std::string::npos);
    auto review = Posts("/api/bauauftraege/40/review");
    ASSERT_EQ(review.size(), 1u);
    EXPECT_EQ(review[0]["urteil"], "nachgebessert");
    EXPECT_EQ(review[0]["begruendung"].get<std::string>().find("hunter2"), std::string::npos) << review[0].dump();
    EXPECT_EQ(Nachricht(), "K-1: Sicherheitskorrektur\n\nsecurity-fix · Lauf 40\n\n");
    auto meldungen = Meldungen(40);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_TRUE(meldungen[1].Protokoll->starts_with("[Steuerhof] ")) << *meldungen[1].Protokoll;
    EXPECT_TRUE(meldungen[1].Protokoll->ends_with(" nach main gepusht · Urteil: nachgebessert (security-fix)"));

    // A failure text is redacted too.
    Eingabe(41, Review(true));
    auto auftrag = Auftrag(41, "ki-claude");
    auftrag.Projekt = "ghp_" + std::string(36, 'a');
    ausfuehrer->AusfuehrenAsync(auftrag, {});
    EXPECT_EQ(Meldungen(41).back().Protokoll, "[Steuerhof] Kein lokaler Pfad für [geschwärzt] auf pc1.");
}

TEST_F(ReviewLaufTest, AHelperStopIsReportedAndFreesTheLock) {
    Patch();
    SperreFrei();
    Reviewer("Urteil: übernommen");
    Dotnet("sleep 20\n");
    Eingabe(50, Review());
    auto& a = MitKi();
    std::stop_source halt;
    auto lauf = std::async(std::launch::async, [&] { a.AusfuehrenAsync(Auftrag(50, "ki-claude"), halt.get_token()); });
    for (int i = 0; i < 400 && DotnetAufrufe().empty(); ++i) std::this_thread::sleep_for(10ms);
    halt.request_stop();
    EXPECT_THROW(lauf.get(), plattform::AbbruchFehler);
    auto meldungen = Meldungen(50);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].Zustand, "Fehlgeschlagen");
    EXPECT_EQ(dienst.Anfragen("POST", "/api/merge/freigeben").size(), 1u);
    KeineOrdner(50);
}

class SecurityLaufTest : public fixtur::ReviewTest {
protected:
    SecurityLaufTest() { Anlegen({{"src/a.txt", "a\n"}}); }
};

TEST_F(SecurityLaufTest, FindingsAreRedactedAndEditsDiscarded) {
    std::string antwort;
    for (int i = 1; i <= 12; ++i)
        antwort += "Befund: Lücke " + std::to_string(i) + "\nSchwere: hoch\nDateien: src/a.txt\nBeschreibung: " +
                   (i == 1 ? Pem : std::string("offen")) + "\n---\n";
    Reviewer(antwort, "printf 'x\\n' >> src/a.txt");
    dienst.Antworte("POST", "/api/bauauftraege/*", Antwort::Leer(204));
    Eingabe(60, plattform::JsonWert{{"art", "security"}, {"auftrag", "Prüfe"}, {"security", {{"kennung", "S1"}, {"bereich", "src"}}}});
    MitKi().AusfuehrenAsync(Auftrag(60, "ki-claude"), {});

    auto meldungen = Meldungen(60);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].Protokoll, "Sicherheitsprüfung S1 (src/) mit claude (Vorgabemodell) auf pc1 …");
    EXPECT_EQ(meldungen[0].Minuten, 45);
    auto commit = std::string(plattform::Text::Getrimmt(fixtur::Git(repos.Repo, {"rev-parse", "origin/main"})));
    EXPECT_TRUE(meldungen[1].Protokoll->ends_with("; Prüfung S1 auf " + commit.substr(0, 10) +
                                                  ": 10 Befunde gemeldet; Änderungen der KI im Ordner verworfen."))
        << *meldungen[1].Protokoll;
    auto befunde = Posts("/api/bauauftraege/60/befunde");
    ASSERT_EQ(befunde.size(), 1u);
    ASSERT_EQ(befunde[0]["befunde"].size(), 10u);
    EXPECT_EQ(befunde[0]["commit"], commit);
    auto erste = befunde[0]["befunde"][0]["beschreibung"].get<std::string>();
    EXPECT_TRUE(erste.starts_with("[geschwärzt]")) << erste;
    EXPECT_EQ(Hochgeladen(60)["artefakte/steuerhof/60/antwort.md"].find("MIIEvQ"), std::string::npos);
    EXPECT_EQ(plattform::Datei::LiesText(repos.Repo / "src/a.txt"), "a\n");
    KeineOrdner(60);
}

}  // namespace

}  // namespace orvane::helfer
