/*
 * Checks how Fremdbau::Waehle picks one computer from a list of offers, and how a FremdbauEingabe
 * is written to JSON and read back. The choice tests build offers and a request with Angebot and
 * Eingabe, then unwrap the returned pair with Gewaehlt or Grund, which also expect the other half
 * to be empty. No state passes between the tests: the offers, the wished-for name and the set of
 * busy computers are arguments of the call.
 */
#include "modell/bau/Fremdbau.h"

#include <gtest/gtest.h>

#include <set>

#include "modell/austausch/Ablageregeln.h"
#include "modell/ModellJson.h"
#include "plattform/Json.h"

namespace orvane::modell {

namespace {

RechnerAngebot Angebot(std::string rechner, std::string system, std::string architektur,
                       std::initializer_list<std::string> regeln) {
    return RechnerAngebot{.Rechner = std::move(rechner), .System = std::move(system),
                          .Architektur = std::move(architektur), .Vorschriften = TexteVon(regeln)};
}

FremdbauEingabe Eingabe(std::string ziel, bool aot = false) {
    return FremdbauEingabe{.Ziel = std::move(ziel), .Form = "zip", .Name = "app", .Aot = aot};
}

// The reason is streamed only when the expectation fails, so it is dereferenced only when present.
// A missing choice becomes an empty name, which lets the caller's comparison fail instead of
// reading an empty optional.
std::string Gewaehlt(const Fremdbau::Wahl& wahl) {
    EXPECT_FALSE(wahl.second) << *wahl.second;
    return wahl.first ? wahl.first->Rechner : "";
}

std::string Grund(const Fremdbau::Wahl& wahl) {
    EXPECT_FALSE(wahl.first);
    return wahl.second.value_or("");
}

}  // namespace

TEST(FremdbauWahl, ArchitekturNurWoSieZaehlt) {
    // mac-intel stands first in the list and also sorts before mac-m1 by name, so neither order
    // explains getting mac-m1 below; the architecture match does.
    std::vector<RechnerAngebot> angebote = {
        Angebot("mac-intel", "osx", "X64", {"fremdbau-dotnet"}),
        Angebot("mac-m1", "osx", "Arm64", {"fremdbau-dotnet"}),
        Angebot("win1", "windows", "X64", {"fremdbau-docker", "fremdbau-dotnet"}),
    };
    // Without AOT any Mac builds; the exact architecture comes first.
    EXPECT_EQ(Gewaehlt(Fremdbau::Waehle("dotnet", Eingabe("osx-arm64"), angebote, std::nullopt, {})), "mac-m1");
    EXPECT_EQ(Gewaehlt(Fremdbau::Waehle("dotnet", Eingabe("osx-arm64"), {angebote[0]}, std::nullopt, {})),
              "mac-intel");
    EXPECT_EQ(Gewaehlt(Fremdbau::Waehle("dotnet", Eingabe("osx-arm64", true), angebote, std::nullopt, {})), "mac-m1");
    // With AOT there is no fallback to mac-intel, because X64 is not Arm64. The message lists the
    // offers as name, system and architecture in the order given.
    EXPECT_EQ(Grund(Fremdbau::Waehle("dotnet", Eingabe("osx-arm64", true), {angebote[0], angebote[2]}, std::nullopt,
                                     {})),
              "Kein Rechner bietet fremdbau-dotnet für osx-arm64 an (genaue Architektur nötig). Angebote: "
              "mac-intel osx-X64, win1 windows-X64.");
    // Docker builds anywhere.
    EXPECT_EQ(Gewaehlt(Fremdbau::Waehle("docker", Eingabe("linux-x64"), angebote, std::nullopt, {})), "win1");
    // pc1 fits linux-x64, but its rule is dotnet and not fremdbau-cargo, so the list in the
    // message stays empty. The exact architecture is demanded here although Aot is false.
    EXPECT_EQ(Grund(Fremdbau::Waehle("cargo", Eingabe("linux-x64"), {Angebot("pc1", "linux", "X64", {"dotnet"})},
                                     std::nullopt, {})),
              "Kein Rechner bietet fremdbau-cargo für linux-x64 an (genaue Architektur nötig). Angebote: .");
}

TEST(FremdbauWahl, FreieRechnerVorBesetztenDannNachName) {
    std::vector<RechnerAngebot> angebote = {
        Angebot("pc2", "linux", "X64", {"fremdbau-cmake"}),
        Angebot("pc1", "linux", "X64", {"fremdbau-cmake"}),
        Angebot("PC9", "linux", "X64", {"fremdbau-cmake"}),
    };
    std::set<std::string> besetzt = {"PC9"};
    // PC9 is busy, so pc1 and pc2 remain, and the name decides between them, not the list order.
    EXPECT_EQ(Gewaehlt(Fremdbau::Waehle("cmake", Eingabe("linux-x64"), angebote, std::nullopt, besetzt)), "pc1");
    // Names compare with regard to case: capital P sorts before small p, so PC9 comes ahead of
    // pc1.
    EXPECT_EQ(Gewaehlt(Fremdbau::Waehle("cmake", Eingabe("linux-x64"), angebote, std::nullopt, {})), "PC9");
    // An asked-for computer is taken even when it is busy.
    EXPECT_EQ(Gewaehlt(Fremdbau::Waehle("cmake", Eingabe("linux-x64"), angebote, "PC9", besetzt)), "PC9");
}

TEST(FremdbauWahl, GewuenschterRechnerMitGrund) {
    std::vector<RechnerAngebot> angebote = {
        Angebot("mac1", "osx", "Arm64", {"fremdbau-dotnet"}),
        Angebot("lin1", "linux", "Arm64", {"fremdbau-cargo"}),
    };
    // mac1 matches osx-arm64, so the lacking rule is the reason given.
    EXPECT_EQ(Grund(Fremdbau::Waehle("cargo", Eingabe("osx-arm64"), angebote, "mac1", {})),
              "mac1 bietet fremdbau-cargo nicht an (Programm fehlt oder in steuerhof.json „bauen“ nicht "
              "freigeschaltet).");
    // lin1 has the rule and the right system; Arm64 against x64 is what rules it out.
    EXPECT_EQ(Grund(Fremdbau::Waehle("cargo", Eingabe("linux-x64"), angebote, "lin1", {})),
              "lin1 (linux, Arm64) passt nicht zu linux-x64.");
    EXPECT_EQ(Grund(Fremdbau::Waehle("cargo", Eingabe("linux-x64"), angebote, "pc7", {})),
              "pc7 meldet kein Angebot (Helfer läuft nicht?).");
}

TEST(FremdbauWahl, EingabeReistAlsJsonUndKommtGleichZurueck) {
    FremdbauEingabe e{.Ziel = "win-x64", .Form = "msi", .Name = "App", .Quelle = "fremdbau-0123456789abcdef",
                      .QuelleRechner = "pc1 @ab", .QuelleSha256 = std::string(64, 'c'), .QuelleGroesse = 900000000,
                      .Projekt = "src/App.csproj", .Aot = true, .Signieren = false, .Programm = "Orvane.App",
                      .ZeitlimitMinuten = 90, .Schluessel = "fremdbau-fedcba9876543210",
                      .SchluesselSha256 = std::string(64, 'd'), .SchluesselGroesse = 2048, .SchluesselArt = "pkcs12"};
    std::string text = Fremdbau::Schreibe(e);
    std::vector<std::string> namen;
    plattform::JsonWert json = plattform::Json::Lies(text);
    for (auto it = json.begin(); it != json.end(); ++it) namen.push_back(it.key());
    // The keys must come in exactly this order, and fields left unset in e, such as ausgabe, still
    // appear.
    EXPECT_EQ(namen, (std::vector<std::string>{
                         "ziel", "form", "name", "quelle", "quelleRechner", "quelleSha256", "quelleGroesse", "projekt",
                         "konfiguration", "aot", "einzeldatei", "ausgabe", "datei", "vorschrift", "signieren",
                         "programm", "zeitlimitMinuten", "schluessel", "schluesselSha256", "schluesselGroesse",
                         "schluesselArt", "fremderCode", "extern"}));
    EXPECT_NE(text.find("\"ausgabe\":null"), std::string::npos);
    EXPECT_NE(text.find("\"quelleGroesse\":900000000"), std::string::npos);
    EXPECT_EQ(ModellJson::Lies<FremdbauEingabe>(text), e);
    FremdbauEingabe einfach{.Ziel = "linux-x64", .Form = "zip", .Name = "app", .Quelle = "fremdbau-q1",
                            .QuelleRechner = "pc1", .QuelleSha256 = std::string(64, 'a'), .QuelleGroesse = 100};
    EXPECT_EQ(Fremdbau::Lies("cmake", Fremdbau::Schreibe(einfach)), einfach);
}

TEST(FremdbauWahl, QuellschluesselSindNeuUndGueltig) {
    std::string a = Fremdbau::NeuerQuellschluessel();
    std::string b = Fremdbau::NeuerQuellschluessel();
    EXPECT_NE(a, b);
    for (const std::string& s : {a, b}) {
        // The prefix has 9 characters and 16 hex digits follow: 9 + 16 = 25.
        EXPECT_EQ(s.size(), 25u);
        EXPECT_TRUE(s.starts_with("fremdbau-"));
        // The search starts behind the prefix, since letters such as r and m in it are not hex
        // digits.
        EXPECT_EQ(s.find_first_not_of("0123456789abcdef", 9), std::string::npos);
        EXPECT_TRUE(Ablageregeln::GueltigerSchluessel(s));
    }
}

}  // namespace orvane::modell
