#include "einrichtung/Pruefung.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/FreierPort.h"

namespace orvane::einrichtung {
namespace {

using namespace std::chrono_literals;
using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;

TEST(PruefungTest, NormalisiereBehaeltDasGetippteOderNenntDenGrund) {
    struct Fall {
        const char* text;
        std::optional<std::string> adresse;
        std::optional<std::string_view> meldung;
    };
    // gut and schlecht fill either the address or the message and leave the other empty, matching
    // the two outcomes of Normalisiere.
    const auto gut = [](const char* text, const char* adresse) { return Fall{text, adresse, std::nullopt}; };
    const auto schlecht = [](const char* text, std::string_view meldung) { return Fall{text, std::nullopt, meldung}; };
    for (const Fall& fall : {
             // Blanks around the text and trailing slashes go, while case and path stay as typed.
             // Plain http passes for loopback hosts alone, and 127.0.0.1.example.org merely begins
             // like one. In the last group %C2%85 decodes to a control character, and \xC3%A4
             // mixes a raw byte with an encoded one, so it is not valid UTF-8 as typed. The
             // literal after \x01 is split because b is a hex digit and would otherwise join the
             // escape.
             gut(" https://h/p/// ", "https://h/p"),
             gut("HTTPS://H", "HTTPS://H"),
             gut("https://Steuerhof.example:8443/Pre", "https://Steuerhof.example:8443/Pre"),
             gut("http://[::1]", "http://[::1]"),
             gut("http://localhost:8080/x/", "http://localhost:8080/x"),
             gut("http://127.0.0.2", "http://127.0.0.2"),
             schlecht("///", Pruefung::AdresseFehlt),
             schlecht(" \t", Pruefung::AdresseFehlt),
             schlecht("ftp://h", Pruefung::NurHttps),
             schlecht("steuerhof.example", Pruefung::NurHttps),
             schlecht("/etc/steuerhof", Pruefung::NurHttps),
             schlecht("https://", Pruefung::NurHttps),
             schlecht("http://example.org", Pruefung::NurLokalHttp),
             schlecht("http://127.0.0.1.example.org", Pruefung::NurLokalHttp),
             // Forms that two parsers could read different hosts from.
             schlecht("http://127.0.0.1\\@evil.example", Pruefung::NurHttps),
             schlecht("https://u:p@h", Pruefung::NurHttps),
             schlecht("https://h/p?x=1", Pruefung::NurHttps),
             schlecht("https://h/p#f", Pruefung::NurHttps),
             // Not clean text, as typed or once decoded: it would not be the address saved.
             gut("https://h/%C3%A4", "https://h/%C3%A4"),
             schlecht("https://h/a\x01" "b", Pruefung::NurHttps),
             schlecht("https://h/a%0Ab", Pruefung::NurHttps),
             schlecht("https://h/a%7f", Pruefung::NurHttps),
             schlecht("https://h/a%C2%85", Pruefung::NurHttps),
             schlecht("https://h/\xFF", Pruefung::NurHttps),
             schlecht("https://h/%FF", Pruefung::NurHttps),
             schlecht("https://h/\xC3%A4", Pruefung::NurHttps),
         }) {
        SCOPED_TRACE(fall.text);
        // Starts with an old message to show that a good address clears it.
        std::optional<std::string> meldung = "alt";
        EXPECT_EQ(Pruefung::Normalisiere(fall.text, meldung), fall.adresse);
        EXPECT_EQ(meldung, fall.meldung ? std::optional<std::string>(*fall.meldung) : std::nullopt);
    }
}

// dienst must stay declared before the two addresses, whose initialisers call it. adresse is what
// a user might type, normal what the results have to report for it.
class PruefungGegenDienst : public ::testing::Test {
protected:
    DienstAttrappe dienst;
    Pruefung pruefung;
    // The stand-in's address with a path prefix and trailing slashes.
    std::string adresse = dienst.Adresse() + "pre//";
    std::string normal = dienst.Adresse() + "pre";
};

TEST_F(PruefungGegenDienst, GueltigerSchluesselGehtGetrimmtAlsBearerUnterDenPfad) {
    // The answer is set below the prefix, so a request that dropped "/pre" would miss it.
    dienst.Antworte("GET", "/pre/api/ich",
                    Antwort::Json(R"({"besitzer":"ulbo","projekte":[{"projekt":"o/r","recht":"Schreiben"}]})"));
    const auto ergebnis = pruefung.PruefeAsync(adresse, " k ");
    ASSERT_TRUE(ergebnis.Gueltig) << modell::Gedruckt(ergebnis);
    EXPECT_EQ(ergebnis.Fehler, std::nullopt);
    EXPECT_EQ(ergebnis.Adresse, normal);
    ASSERT_TRUE(ergebnis.Ich);
    EXPECT_EQ(ergebnis.Ich->Besitzer, "ulbo");
    // Projekte is dereferenced here and below, so its size must be confirmed before the first
    // entry is read.
    ASSERT_EQ(ergebnis.Ich->Projekte->size(), 1u);
    EXPECT_EQ((*ergebnis.Ich->Projekte)[0].Recht, modell::Recht::Schreiben);
    const auto anfragen = dienst.Anfragen();
    ASSERT_EQ(anfragen.size(), 1u);
    EXPECT_EQ(anfragen[0].Ziel, "/pre/api/ich");
    EXPECT_EQ(anfragen[0].Kopfzeilen.Wert("Authorization"), "Bearer k");
}

TEST_F(PruefungGegenDienst, AntwortenOhneIdentitaetGebenDieMeldungDesFalls) {
    struct Fall {
        Antwort antwort;
        std::string meldung;
    };
    // 401 gets a message about the key, while 403 and 404 are reported by number. A 200 is not
    // enough: a login page, null, an array or an empty body all mean that no Steuerhof answered.
    for (const Fall& fall : std::vector<Fall>{
             {Antwort::Leer(401), "Schlüssel ungültig oder gesperrt."},
             {Antwort::Leer(403), "Der Steuerhof antwortet mit 403."},
             {Antwort::Leer(404), "Der Steuerhof antwortet mit 404."},
             {Antwort::Text("<html><body>Anmeldung</body></html>"), std::string(Pruefung::KeinSteuerhof)},
             {Antwort::Json("null"), std::string(Pruefung::KeinSteuerhof)},
             {Antwort::Json("[1]"), std::string(Pruefung::KeinSteuerhof)},
             {Antwort::Leer(200), std::string(Pruefung::KeinSteuerhof)},
         }) {
        SCOPED_TRACE(fall.meldung);
        dienst.Antworte("GET", "/pre/api/ich", fall.antwort);
        // The whole result is compared, so a failure must leave Ich empty and still report the
        // cleaned address.
        EXPECT_EQ(pruefung.PruefeAsync(adresse, "k"),
                  (Pruefergebnis{.Gueltig = false, .Fehler = fall.meldung, .Adresse = normal}));
    }
}

TEST_F(PruefungGegenDienst, OhneAdresseOderSchluesselGehtKeineAnfrage) {
    // The address is judged before the key: a blank key still returns the cleaned address, whereas
    // a refused address leaves that field empty. Both cases end before a request goes out, as the
    // count of zero shows.
    EXPECT_EQ(pruefung.PruefeAsync(adresse, " \t "),
              (Pruefergebnis{.Fehler = std::string(Pruefung::SchluesselFehlt), .Adresse = normal}));
    EXPECT_EQ(pruefung.PruefeAsync("http://example.org", "k"),
              (Pruefergebnis{.Fehler = std::string(Pruefung::NurLokalHttp)}));
    EXPECT_EQ(dienst.Anzahl(), 0u);
    EXPECT_EQ(modell::Gedruckt(Pruefergebnis{.Fehler = "x"}),
              "Pruefergebnis { Gueltig = False, Fehler = x, Adresse = , Ich =  }");
}

TEST_F(PruefungGegenDienst, SchweigenAbbruchUndVerweigerteVerbindungSindNichtErreichbar) {
    dienst.Antworte("GET", "/pre/api/ich", Antwort::Json("{}").MitVerzoegerung(5s));
    // Far below the 5 second delay of the answer, so the limit must strike first.
    pruefung.Zeitlimit = 300ms;
    const auto still = pruefung.PruefeAsync(adresse, "k");
    ASSERT_TRUE(still.Fehler);
    // rfind with position 0 tests for a prefix; what follows it may vary.
    EXPECT_EQ(still.Fehler->rfind("Steuerhof nicht erreichbar: Zeitüberschreitung", 0), 0u) << *still.Fehler;
    EXPECT_EQ(still.Adresse, normal);

    // Raised above the delay, so that the stop ends the second call and not the limit.
    pruefung.Zeitlimit = 10s;
    std::stop_source quelle;
    std::jthread abbrecher([&] {
        // The timed-out call was the first request. Waiting for the second makes the stop hit a
        // call that is already under way.
        dienst.WarteAuf(2);
        quelle.request_stop();
    });
    const auto abgebrochen = pruefung.PruefeAsync(adresse, "k", quelle.get_token());
    ASSERT_TRUE(abgebrochen.Fehler);
    EXPECT_EQ(abgebrochen.Fehler->rfind(Pruefung::Unerreichbar, 0), 0u);

    // Uses a free port, where no service is expected to listen, so the connection is refused at
    // once instead of timing out.
    const auto zu = "http://127.0.0.1:" + std::to_string(attrappen::FreierPort());
    const auto verweigert = pruefung.PruefeAsync(zu, "k");
    ASSERT_TRUE(verweigert.Fehler);
    EXPECT_EQ(verweigert.Fehler->rfind(Pruefung::Unerreichbar, 0), 0u);
    // The message must go on after the fixed prefix, so the cause is named too.
    EXPECT_GT(verweigert.Fehler->size(), Pruefung::Unerreichbar.size());
}

}  // namespace
}  // namespace orvane::einrichtung
