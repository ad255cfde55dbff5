/*
 * Feeds sample agent output to KiAbo and checks what it makes of it: the answer with its line of
 * details, the usage figures and the token count. Each table pairs an agent name with raw output,
 * because the same JSON is read differently per agent. Auswerten searches the whole output for the
 * result, while AgyFehler is also called directly with a parsed document or none. Nutzung and
 * Tokens read the same output separately and may disagree on whether there is anything to report.
 */
#include <gtest/gtest.h>

#include "ki/KiAbo.h"
#include "plattform/Fehler.h"

namespace orvane::ki {
namespace {

// The second line starts with a brace after blanks but is no JSON, so a reader that stopped at the
// first such line would miss the real result below it.
constexpr const char* kFortschritt = "Lade ...\n  {kaputt\n";

TEST(KiAboAuswertung, AntwortUndAngaben) {
    struct Fall {
        std::string name;
        std::string ausgabe;
        std::string antwort;
        std::string angaben;
    };
    // The result line is indented and has trailing blanks, so it must be found without standing
    // flush at either end of its line.
    const std::string claude = std::string(kFortschritt) +
                               R"(  {"result":"ok","usage":{"input_tokens":10,"output_tokens":5},"duration_seconds":41.6}  )";
    // Seconds are rounded with halves going up: 41.6 gives 42 and 2.5 gives 3. A total_tokens of 7
    // is shown instead of the sum 1 + 2. Among the refused actions display_name goes before
    // action, so the third entry is a second "Befehl" and is dropped, and the entries {} and 5 add
    // nothing. For agy, input_tokens without a total puts no token figure in the details.
    const std::vector<Fall> faelle{
        {"claude", claude, "ok", "X, 10 + 5 Tokens, 42 s"},
        {"claude", R"({"result":"","usage":{"total_tokens":7,"input_tokens":1,"output_tokens":2}})",
         "(Die KI hat keine Antwort geliefert.)", "X, 7 Tokens"},
        {"gemini", R"({"response":"gut","duration_seconds":2.5,"denied_actions":[{"display_name":"Befehl"},{"action":"run"},{"display_name":"Befehl","action":"x"},{},5]})",
         "gut", "X, 3 s, abgelehnt: Befehl, run"},
        {"agy", R"({"response":"ja","usage":{"input_tokens":3}})", "ja", "X"},
        // Plain-text agents, no result line, broken JSON, a missing answer, a value of the wrong
        // kind: the trimmed output with the label only.
        {"codex", "\n  codex fertig  \n", "codex fertig", "X"},
        {"copilot", R"({"result":"ok"})", R"({"result":"ok"})", "X"},
        {"claude", "nur Text ", "nur Text", "X"},
        {"claude", R"( {"result":"ok",} )", R"({"result":"ok",})", "X"},
        {"claude", R"({"response":"falsches Feld"})", R"({"response":"falsches Feld"})", "X"},
        {"claude", R"({"result":"ok","duration_seconds":"41"})", R"({"result":"ok","duration_seconds":"41"})", "X"},
        {"claude", R"({"result":"ok","usage":[1]})", R"({"result":"ok","usage":[1]})", "X"},
        {"claude", R"({"result":"ok","usage":{"total_tokens":"viel"}})", R"({"result":"ok","usage":{"total_tokens":"viel"}})", "X"},
        {"unbekannt", " x ", "x", "X"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.ausgabe);
        const auto ergebnis = KiAbo::Auswerten(fall.name, fall.ausgabe, "X");
        EXPECT_EQ(ergebnis.Antwort, fall.antwort);
        EXPECT_EQ(ergebnis.Angaben, fall.angaben);
    }
}

TEST(KiAboAuswertung, AgyFehlerWirdZurAusnahme) {
    struct Fall {
        std::string ausgabe;
        std::string meldung;
    };
    // An error status wins over a response that is present, as the "ja" in the second case shows.
    // A response of blanks counts as none, and an action refused twice is named once.
    const std::vector<Fall> faelle{
        {R"({"status":"ERROR","error":""})", "X meldet einen Fehler: ohne Angabe"},
        {R"({"status":"ERROR","error":"Kontingent erschöpft","response":"ja"})", "X meldet einen Fehler: Kontingent erschöpft"},
        {R"({"response":"  ","denied_actions":[{"display_name":"Befehl"},{"display_name":"Befehl"},{"action":"run"}]})",
         "X hat keine Antwort geliefert: es wollte ein Werkzeug benutzen, das ohne Rückfrage nicht erlaubt ist "
         "(Befehl, run), und hat abgebrochen."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.ausgabe);
        try {
            KiAbo::Auswerten("agy", fall.ausgabe, "X");
            // Reached when nothing was thrown. An exception of another type passes the handler
            // below and fails the test by itself.
            ADD_FAILURE() << "keine Ausnahme";
        } catch (const plattform::UngueltigeOperation& f) {
            EXPECT_EQ(f.Meldung(), fall.meldung);
        }
    }
    // The same result from another agent, a result with an answer, and no document raise nothing.
    EXPECT_NO_THROW(KiAbo::Auswerten("gemini", R"({"status":"ERROR"})", "X"));
    EXPECT_NO_THROW(KiAbo::AgyFehler(plattform::Json::Lies(R"({"response":"ja","denied_actions":[{"action":"a"}]})"), "X"));
    EXPECT_NO_THROW(KiAbo::AgyFehler(std::nullopt, "X"));
    // A status that is no text is no error, and an empty list of refusals does not count as a
    // refusal, even though there is no response here.
    EXPECT_NO_THROW(KiAbo::AgyFehler(plattform::Json::Lies(R"({"status":5,"denied_actions":[]})"), "X"));
}

TEST(KiAboAuswertung, NutzungUndTokens) {
    struct Fall {
        std::string name;
        std::string ausgabe;
        // Empty means no usable figures, which differs from a KiNutzung of zeros: claude with an
        // empty usage object yields the zeros.
        std::optional<KiNutzung> nutzung;
        KiTokens tokens;
    };
    // KiNutzung lists input, cache read, cache written, output and the estimate flag. Claude's
    // token count leaves the cache read out: 10 + 7 + 5 = 22, not 122. With a total, the input is
    // what remains: 20 - 5 = 15 for agy, while 100 - 30 - 80 would be -10 for gemini and is
    // expected as 0. In the last case taking 9 from the total leaves the 64-bit range, so there is
    // no usage, yet the total itself is still reported.
    const std::vector<Fall> faelle{
        {"claude",
         R"({"usage":{"input_tokens":10,"output_tokens":5,"cache_read_input_tokens":100,"cache_creation_input_tokens":7}})",
         KiNutzung{10, 100, 7, 5, false}, {true, 22}},
        {"claude", R"({"usage":{}})", KiNutzung{}, {true, 0}},
        {"gemini", R"({"usage":{"total_tokens":100,"output_tokens":30,"cache_read_tokens":80}})", KiNutzung{0, 80, 0, 30, false},
         {true, 100}},
        {"agy", R"({"usage":{"total_tokens":20,"output_tokens":5}})", KiNutzung{15, 0, 0, 5, false}, {true, 20}},
        {"agy", R"({"usage":{"input_tokens":4,"output_tokens":1}})", KiNutzung{4, 0, 0, 1, false}, {false, 0}},
        {"gemini", R"({"usage":{"total_tokens":0}})", std::nullopt, {true, 0}},
        {"claude", R"({"result":"ok"})", std::nullopt, {false, 0}},
        {"codex", R"({"usage":{"input_tokens":1}})", std::nullopt, {false, 0}},
        {"claude", R"({"usage":{"input_tokens":1.5}})", std::nullopt, {false, 0}},
        {"claude", R"({"usage":{"input_tokens":null}})", std::nullopt, {false, 0}},
        {"claude", R"({"usage":{"input_tokens":"1"}})", std::nullopt, {false, 0}},
        {"claude", R"({"usage":{"input_tokens":1)", std::nullopt, {false, 0}},
        // Figures from outside: a sum beyond 64 bits is a value of the wrong kind.
        {"claude", R"({"usage":{"input_tokens":9223372036854775807,"output_tokens":1}})", std::nullopt, {false, 0}},
        {"claude", R"({"usage":{"input_tokens":18446744073709551615}})", std::nullopt, {false, 0}},
        {"gemini", R"({"usage":{"total_tokens":-9223372036854775807,"output_tokens":9}})", std::nullopt, {true, -9223372036854775807}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name + " " + fall.ausgabe);
        EXPECT_EQ(KiAbo::Nutzung(fall.name, fall.ausgabe), fall.nutzung);
        const auto tokens = KiAbo::Tokens(fall.name, fall.ausgabe);
        // Gefunden is compared apart from Anzahl, since a reported total of 0 is found and a
        // missing one is not, with the same count of 0.
        EXPECT_EQ(tokens.Gefunden, fall.tokens.Gefunden);
        EXPECT_EQ(tokens.Anzahl, fall.tokens.Anzahl);
    }
}

TEST(KiAboAuswertung, SchaetzungUndSumme) {
    // Five characters at four to a token are 1.25, rounded up to 2. A missing answer adds no
    // output tokens, and the result is marked as estimated.
    const auto geschaetzt = KiAbo::Schaetzung("fünf!", std::nullopt);
    EXPECT_EQ(geschaetzt, (KiNutzung{2, 0, 0, 0, true}));
    EXPECT_EQ(geschaetzt.Summe(), 2);
    EXPECT_EQ(KiAbo::Schaetzung("12345678", "123456789").Ausgabe, 3);
    // The sum takes in both cache figures, 1 + 2 + 3 + 4 = 10, unlike the token count of a claude
    // result.
    EXPECT_EQ(modell::Gedruckt(KiNutzung{1, 2, 3, 4, false}),
              "KiNutzung { Eingabe = 1, CacheLesen = 2, CacheSchreiben = 3, Ausgabe = 4, Geschaetzt = False, Summe = 10 }");
}

}  // namespace
}  // namespace orvane::ki
