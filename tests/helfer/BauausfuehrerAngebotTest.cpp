// The offer and branch reports against the stand-in service and a real repository.

#include <gtest/gtest.h>

#include "tests/helfer/BauausfuehrerFixtur.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using fixtur::Git;
using namespace std::chrono_literals;

// Sets up a repository with four rules and two branches and lets the service accept both reports.
class AngebotTest : public fixtur::AusfuehrerTest {
protected:
    AngebotTest() {
        // Two rules are there to be left out: "nicht-erlaubt" is missing from the Bauen list in
        // MitPaaren, and "fenster" is on that list but asks for another system.
        repos.Anlegen({{"steuerhof-vorschriften.json",
                        fixtur::Vorschriftendatei({
                            fixtur::Regel("bauen", R"(["true"])", R"(["x"])"),
                            fixtur::Regel("zz-letzte", R"(["true"])", R"(["x"])"),
                            fixtur::Regel("nicht-erlaubt", R"(["true"])", R"(["x"])"),
                            R"({"name":"fenster","system":"windows","befehl":["true"],"ergebnisse":["x"],"zeitlimit_minuten":1})",
                        })}});
        // The branch is made in the source, pushed and then fetched, so the working repository
        // knows it only as a branch of origin. The report has to name it all the same.
        Git(repos.Quelle, {"branch", "feat/a"});
        Git(repos.Quelle, {"push", "-q", "origin", "feat/a"});
        Git(repos.Repo, {"fetch", "-q", "origin"});
        dienst.Antworte("PUT", "/api/angebote/pc1", DienstAttrappe::Antwort::Leer(204));
        dienst.Antworte("PUT", "/api/zweige/pc1", DienstAttrappe::Antwort::Leer(204));
    }

    // Two settings entries name one repository; the executor lists it twice.
    Bauausfuehrer& MitPaaren() {
        auto repo = repos.Repo.string();
        ausfuehrer = std::make_unique<Bauausfuehrer>(
            kunde, kunde, starter,
            kunde::HelferEinstellungen{.Rechner = "pc1", .Bauen = plattform::JsonWert::array({"bauen", "zz-letzte", "fenster"})},
            [repo](std::string_view) -> std::optional<std::string> { return repo; },
            [repo] { return std::vector<std::string>{repo, repo}; },
            [repo] {
                // One repository under two project names must be reported for both. The third pair
                // repeats "proj" with a folder that does not exist, and this must not wipe out the
                // branches already found.
                return std::vector<std::pair<std::string, std::string>>{{"proj", repo}, {"zwei", repo}, {"proj", "/gibtsnicht"}};
            },
            BauausfuehrerOptionen{.Fristen = fristen});
        return *ausfuehrer;
    }

    // Expects exactly one report, so recorded requests must be forgotten before a second one is
    // read. If none came, an empty value is returned and the comparisons fail instead of reading
    // past an empty list.
    plattform::JsonWert Gesendet(std::string_view pfad) const {
        auto anfragen = dienst.Anfragen("PUT", pfad);
        EXPECT_EQ(anfragen.size(), 1u) << pfad;
        return anfragen.empty() ? plattform::JsonWert() : plattform::Json::Lies(anfragen.back().Inhalt);
    }
};

TEST_F(AngebotTest, OfferListsAllowedRulesAndOrderKindsOrdinally) {
    auto& ausfuehrer = MitPaaren();
    ausfuehrer.AngebotMeldenAsync({}, false);
    auto angebot = Gesendet("/api/angebote/pc1");
    EXPECT_EQ(angebot["rechner"], "pc1");
    EXPECT_EQ(angebot["system"], "linux");
    EXPECT_EQ(angebot["architektur"], Bauausfuehrer::Architektur());
    // Allowed rules for this system and the built-in "zweig-senden" are merged, freed of
    // duplicates and sorted by character: "zw" comes before "zz", so the built-in kind is not
    // simply appended.
    EXPECT_EQ(angebot["vorschriften"], plattform::JsonWert::array({"bauen", "zweig-senden", "zz-letzte"}));

    auto zweige = Gesendet("/api/zweige/pc1");
    EXPECT_EQ(zweige["rechner"], "pc1");
    // Both lists are the same and sorted, although "main" and "feat/a" come from different places.
    EXPECT_EQ(zweige["zweige"], (plattform::JsonWert{{"proj", {"feat/a", "main"}}, {"zwei", {"feat/a", "main"}}}));

    // With a clean-up executor the offer takes clean-up orders too.
    dienst.Vergiss();
    // Adding this object is enough to change the offer: "reinigen" is sorted in at its place.
    ausfuehrer.SetzeReiniger(std::make_shared<Reiniger>(
        kunde, "pc1", [](std::string_view) { return std::optional<std::string>(); },
        [] { return std::vector<std::string>{}; }, nullptr, repos.Ordner / "reinigung"));
    ausfuehrer.AngebotMeldenAsync({}, false);
    EXPECT_EQ(Gesendet("/api/angebote/pc1")["vorschriften"],
              plattform::JsonWert::array({"bauen", "reinigen", "zweig-senden", "zz-letzte"}));
}

TEST_F(AngebotTest, RenewalOnlyWhenTheServiceSaysJa) {
    auto& ausfuehrer = MitPaaren();
    // The answer is trimmed but its case counts: " ja\n" renews, "Ja" does not.
    for (auto [antwort, erneuert] : std::vector<std::pair<std::string, bool>>{{" ja\n", true}, {"Ja", false}, {"nein", false}}) {
        dienst.Vergiss();
        dienst.Antworte("GET", "/api/angebote/pc1/erneuern", DienstAttrappe::Antwort::Text(antwort));
        EXPECT_EQ(ausfuehrer.AngebotAuffrischenAsync({}), erneuert) << antwort;
        // The result and the actual sending are checked together: a renewal sends the whole offer
        // once, a refusal sends nothing.
        EXPECT_EQ(dienst.Anfragen("PUT", "/api/angebote/pc1").size(), erneuert ? 1u : 0u) << antwort;
    }
}

TEST_F(AngebotTest, ArchitectureFromTheMachineName) {
    // Two machine names lead to Arm64, as systems name the same architecture differently.
    for (auto [maschine, name] : std::vector<std::pair<std::string, std::string>>{
             {"x86_64", "X64"}, {"aarch64", "Arm64"}, {"arm64", "Arm64"}, {"i686", "X86"}})
        EXPECT_EQ(Bauausfuehrer::Architektur(maschine), name);
}

}  // namespace

}  // namespace orvane::helfer
