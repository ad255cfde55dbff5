// The model endpoints of the settings: which are offered and found, and how their key is read
// and where it may go.

#include <gtest/gtest.h>

#include "helfer/ki/Anschluesse.h"
#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;

// Fills nothing but the endpoint table, keyed by the name that Fuer looks up; the rest of the
// settings keeps its defaults.
kunde::HelferEinstellungen Mit(std::map<std::string, kunde::Anschluss> eintraege) {
    return {.Anschluesse = modell::TabelleVon<kunde::Anschluss>(std::move(eintraege))};
}

TEST(Anschluesse, OfferedAndFound) {
    // Only "gut-1" passes as an offer. "Gross" has a capital, "mit blank" a blank and "fremd"
    // another Art, while the 53 letters would come to 64 characters behind the 11 of the prefix
    // "faehigkeit-".
    kunde::HelferEinstellungen einstellungen = Mit({{"gut-1", {.Art = "openai"}},
                                                    {"Gross", {.Art = "openai"}},
                                                    {"mit blank", {.Art = "openai"}},
                                                    {"fremd", {.Art = "anthropic"}},
                                                    {std::string(53, 'a'), {.Art = "openai"}}});
    Anschluesse a(einstellungen);
    EXPECT_EQ(a.Angebot(), (std::vector<std::string>{"faehigkeit-gut-1"}));
    // Fuer is more lenient than Angebot: a name that cannot be offered is still found as long as
    // its Art is "openai". A wrong Art and an unknown name both give an empty result.
    EXPECT_TRUE(a.Fuer("Gross"));
    EXPECT_TRUE(a.Fuer("mit blank"));
    EXPECT_FALSE(a.Fuer("fremd"));
    EXPECT_FALSE(a.Fuer("fehlt"));
    EXPECT_TRUE(Anschluesse(kunde::HelferEinstellungen{}).Angebot().empty());
}

TEST(Anschluesse, KeyFile) {
    attrappen::TempOrdner profil;
    // While this object lives, "~" in a key file path stands for the temporary folder, so the test
    // does not read the real profile.
    plattform::Ordner::Umlenkung umlenkung{{.Profil = profil.Pfad()}};
    profil.Schreibe("k.txt", "  geheim\r\n");
    profil.Schreibe("leer.txt", "\n");
    EXPECT_EQ(Anschluesse::Schluessel({.SchluesselDatei = "~/k.txt"}), "geheim");
    EXPECT_EQ(Anschluesse::Schluessel({.SchluesselDatei = (profil / "k.txt").string()}), "geheim");
    // Three cases to keep apart: a file holding only white space and an empty path both mean "no
    // key", whereas a named file that is missing is an error whose message begins with a fixed
    // text.
    EXPECT_EQ(Anschluesse::Schluessel({.SchluesselDatei = "~/leer.txt"}), std::nullopt);
    EXPECT_EQ(Anschluesse::Schluessel({.SchluesselDatei = ""}), std::nullopt);
    EXPECT_TRUE(attrappen::Meldung([] { Anschluesse::Schluessel({.SchluesselDatei = "~/fehlt.txt"}); })
                    .starts_with("Schlüsseldatei des Anschlusses nicht lesbar: "));
}

TEST(Anschluesse, WhereAKeyMayGo) {
    for (auto [adresse, erlaubt] : {std::pair{"https://api.example.org/v1", true},
                                    std::pair{"HTTPS://api.example.org", true},
                                    std::pair{"http://127.0.0.1:1234/v1", true},
                                    std::pair{"http://localhost:11434/v1", true},
                                    std::pair{"http://[::1]:8080/v1", true},
                                    std::pair{"http://localhost.:11434/v1", true},
                                    std::pair{"http://127.0.0.1./v1", true},
                                    std::pair{"http://127.0.0.1..:1234/v1", false},
                                    std::pair{"http://api.example.org/v1", false},
                                    std::pair{"http://127.0.0.1.example.org/v1", false},
                                    std::pair{"http://user@127.0.0.1/v1", false},
                                    std::pair{"http://10.0.0.2:1234", false},
                                    std::pair{"ftp://127.0.0.1", false}})
        EXPECT_EQ(Anschluesse::SchluesselErlaubt(adresse), erlaubt) << adresse;
}

TEST(Anschluesse, AnEmptyKeyFileSendsNoCredential) {
    attrappen::TempOrdner profil;
    plattform::Ordner::Umlenkung umlenkung{{.Profil = profil.Pfad()}};
    profil.Schreibe("leer.txt", "");
    DienstAttrappe endpunkt;
    endpunkt.Antworte("POST", "/v1/chat/completions",
                      DienstAttrappe::Antwort::Json(R"({"choices":[{"message":{"content":"ok"}}]})"));
    // Adresse() ends in a slash, so adding "v1" gives the base under which the answer above is
    // registered.
    auto einstellungen = Mit({{"m", {.Art = "openai", .Adresse = endpunkt.Adresse() + "v1", .Modell = "m",
                                     .SchluesselDatei = "~/leer.txt"}}});
    Anschluesse a(einstellungen);
    EXPECT_EQ(a.FrageAsync(a.Fuer("m"), "Hallo", {}), "ok");
    // The request still goes out, but without the header: a configured file with nothing in it
    // counts as having no key.
    EXPECT_FALSE(endpunkt.Anfragen()[0].Kopfzeilen.Wert("Authorization"));
    EXPECT_EQ(attrappen::Meldung([&] { a.FrageAsync(kunde::Anschluss{.Art = "openai", .Modell = "m"}, "x", {}); }),
              "Anschluss ohne adresse oder modell in steuerhof.json.");
}

}  // namespace

}  // namespace orvane::helfer
