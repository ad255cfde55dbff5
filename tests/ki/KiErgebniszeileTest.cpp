// The result line read in pieces must judge and read every line as the document reader does.

#include "ki/KiErgebniszeile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "ki/KiAbo.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Text.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::ki {
namespace {

using plattform::JsonWert;

struct Fall {
    // Becomes the name of the test case, so it must stay unique after the name function below has
    // replaced its special characters.
    const char* was;
    std::string zeile;
};

// The object itself is the first level and the arrays supply the rest, so 64 levels are one brace
// and 63 brackets. Needs at least 2: with 1 the member would have no value, and below that the
// count turns negative before the cast.
std::string Tief(int ebenen) {
    return R"({"result":"x","tief":)" + std::string(static_cast<std::size_t>(ebenen - 1), '[') +
           std::string(static_cast<std::size_t>(ebenen - 1), ']') + "}";
}

// An answer of 3 MB whose escapes and characters of several bytes fall across the pieces.
std::string GrosseAntwort() {
    std::string zeile = R"({"type":"result","result":")";
    while (zeile.size() < 3'000'000) zeile += "ä\\n\\ud83d\\ude00 😀\\\"x\\u00fc ";
    return zeile + R"(","usage":{"input_tokens":3,"output_tokens":4}})";
}

class KiErgebniszeileTest : public ::testing::TestWithParam<Fall> {};

// Reads the same line in two ways, in pieces from a file and whole from memory, and compares them.
// The expected values come from the document reader, so the table holds no verdicts and a new case
// needs just its line.
TEST_P(KiErgebniszeileTest, ReadsAsTheDocumentReaderDoes) {
    attrappen::TempOrdner ordner;
    const auto& zeile = GetParam().zeile;
    // Text before and after the line shows that the reader keeps to the range it is given: the
    // line starts at byte 12, and "nach" must not count as text after the object.
    const std::string vorweg = "Fortschritt\n";
    // The line as the answer file holds it: never with a line feed inside.
    const auto datei = ordner.Schreibe("ausgabe", vorweg + zeile + "\nnach");
    const auto antwortdatei = ordner / "antwort";

    // Stays empty when the line is no valid JSON, and the reader in pieces must then refuse the
    // line too.
    std::optional<JsonWert> dokument;
    try {
        dokument = plattform::Json::Lies(zeile);
    } catch (const plattform::JsonFehler&) {
    }
    // Both agents read each line, although most lines carry the answer field of one of them. The
    // other pass covers the case of a missing answer.
    for (std::string_view name : {"claude", "gemini"}) {
        SCOPED_TRACE(name);
        const auto gelesen =
            KiErgebniszeile::Lies(datei, {vorweg.size(), zeile.size()}, KiAbo::Antwortfeld(name), antwortdatei);
        // Has to stop the test on a difference, because the code below uses both results without
        // asking again.
        ASSERT_EQ(gelesen.has_value(), dokument.has_value());
        if (!gelesen) continue;
        const auto feld = dokument->find(std::string(KiAbo::Antwortfeld(name)));
        // With a repeated name both readers must settle on the same value: in "text then number"
        // an answer already written must not be reported as text if the later 7 counts.
        const bool text = feld != dokument->end() && feld->is_string();
        ASSERT_EQ(gelesen->AntwortIstText, text);
        if (text) {
            const auto& erwartet = feld->get_ref<const std::string&>();
            // Compared as a plain truth value, so a difference in the large answer does not print
            // megabytes of text.
            EXPECT_TRUE(plattform::Datei::LiesText(antwortdatei) == erwartet);
            EXPECT_EQ(gelesen->AntwortLaenge, plattform::Text::Laenge(erwartet));
        }
        // Everything the readers take from the line.
        const auto stueck = KiAbo::AusDokument(name, gelesen->Dokument, "KI");
        const auto ganz = KiAbo::AusErgebniszeile(name, zeile, "KI");
        ASSERT_EQ(stueck.has_value(), ganz.has_value());
        if (stueck) {
            EXPECT_EQ(stueck->Angaben, ganz->Angaben);
            // The document read in pieces may hold a shortened answer, so just its being empty or
            // not is compared here. The full text was checked in the answer file above.
            EXPECT_EQ(stueck->Antwort.empty(), ganz->Antwort.empty());
        }
        // The left side takes the figures from the document read in pieces, the right side
        // searches the line again by itself.
        EXPECT_EQ(KiAbo::NutzungAus(name, gelesen->Dokument), KiAbo::Nutzung(name, zeile));
        const auto tokens = KiAbo::TokensAus(name, gelesen->Dokument);
        EXPECT_EQ(tokens.Gefunden, KiAbo::Tokens(name, zeile).Gefunden);
        EXPECT_EQ(tokens.Anzahl, KiAbo::Tokens(name, zeile).Anzahl);
    }
}

// The cases cover what a reader in pieces has to judge by itself: escapes and surrogate pairs,
// malformed UTF-8, repeated and escaped names, nesting depth, number syntax and range, and broken
// structure. For 64 and 65 levels or a number such as 1e400 no verdict is written down; what
// counts is that both readers agree.
INSTANTIATE_TEST_SUITE_P(
    Zeilen, KiErgebniszeileTest,
    ::testing::Values(
        Fall{"claude", R"({"type":"result","result":"ok","usage":{"input_tokens":10,"output_tokens":5},"duration_seconds":41.6})"},
        Fall{"gemini", R"({"response":"gut","usage":{"total_tokens":100,"output_tokens":30,"cache_read_tokens":80}})"},
        Fall{"escapes", R"({"result":"a\"b\\c\/d\b\f\n\r\t\u00e4\uD83D\uDE00 ü😀\u0000","response":"\u20ac"})"},
        Fall{"lone high surrogate", R"({"result":"\ud83d x"})"},
        Fall{"high surrogate before another", R"({"result":"\ud83d\u0041"})"},
        Fall{"lone low surrogate", R"({"result":"\ude00"})"},
        Fall{"bad escape", R"({"result":"\x"})"},
        Fall{"short hex", R"({"result":"\u12"})"},
        Fall{"raw control character", "{\"result\":\"a\x01\"}"},
        Fall{"overlong UTF-8", "{\"result\":\"\xC0\x80\"}"},
        Fall{"encoded surrogate", "{\"result\":\"\xED\xA0\x80\"}"},
        Fall{"beyond U+10FFFF", "{\"result\":\"\xF4\x90\x80\x80\"}"},
        Fall{"cut sequence", "{\"result\":\"\xE2\x82\"}"},
        Fall{"text then number", R"({"result":"erst","result":7})"},
        Fall{"number then text", R"({"result":7,"result":"dann"})"},
        Fall{"escaped name", R"({"res\u0075lt":"ja","usage":{"input_tokens":1}})"},
        Fall{"answer nested deeper", R"({"x":{"result":"nein"},"result":[1]})"},
        Fall{"empty answer", R"({"result":"","response":""})"},
        Fall{"blank answer", R"({"result":"   ","response":" \t "})"},
        Fall{"empty object", "{}"},
        Fall{"blanks between", "{ \"result\" :\t\"a\" ,\r \"usage\" : { \"input_tokens\" : 2 , \"output_tokens\" : 3 } }"},
        Fall{"64 levels", Tief(64)},
        Fall{"65 levels", Tief(65)},
        Fall{"number overflow", R"({"result":"x","n":1e400})"},
        Fall{"number underflow", R"({"result":"x","n":-1e-400})"},
        Fall{"long integer", R"({"result":"x","n":123456789012345678901234567890})"},
        Fall{"leading zero", R"({"result":"x","n":01})"},
        Fall{"bare minus", R"({"result":"x","n":-})"},
        Fall{"point without digits", R"({"result":"x","n":1.})"},
        Fall{"exponent without digits", R"({"result":"x","n":1e+})"},
        Fall{"literals", R"({"result":"x","a":[true,false,null,{}],"status":"OK","error":null})"},
        Fall{"bad literal", R"({"result":"x","a":tru})"},
        Fall{"trailing comma", R"({"result":"x",})"},
        Fall{"missing colon", R"({"result" "x"})"},
        Fall{"name not text", R"({result:"x"})"},
        Fall{"text after the object", R"({"result":"x"} {})"},
        Fall{"unclosed", R"({"result":"x")"},
        Fall{"usage of the wrong kind", R"({"result":"x","usage":{"input_tokens":"viele"},"duration_seconds":"lang"})"},
        Fall{"refused actions", R"({"response":"","denied_actions":[{"display_name":"Befehl"},{"action":"run"},{}]})"},
        Fall{"large answer", GrosseAntwort()}),
    [](const ::testing::TestParamInfo<Fall>& info) {
        std::string name;
        // Test names may hold letters, digits and underscores, so "beyond U+10FFFF" becomes
        // beyond_U_10FFFF. The cast is needed because isalnum is undefined for negative char
        // values.
        for (char c : std::string(info.param.was)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// The checks of an Antigravity result see through the shortened answer what the whole one says.
TEST(KiErgebniszeile, AgyChecksSeeTheWholeAnswer) {
    attrappen::TempOrdner ordner;
    const auto antwortdatei = ordner / "antwort";
    // Passes on the document as the reader in pieces leaves it, so that AgyFehler judges the
    // shortened answer and not the original line.
    const auto pruefe = [&](const std::string& zeile) {
        const auto datei = ordner.Schreibe("ausgabe", zeile);
        auto gelesen = KiErgebniszeile::Lies(datei, {0, zeile.size()}, "response", antwortdatei);
        EXPECT_TRUE(gelesen.has_value());
        return gelesen->Dokument;
    };
    // Blanks before a late word: the agent answered.
    const std::string spaet = R"({"response":")" + std::string(100'000, ' ') + R"(spät","denied_actions":[{"action":"run"}]})";
    // The refused action is there to make the difference: if the shortened answer looked blank,
    // AgyFehler would raise here.
    EXPECT_NO_THROW(KiAbo::AgyFehler(pruefe(spaet), "Agy"));
    // Only blanks: it did not.
    const std::string leer = R"({"response":")" + std::string(100'000, ' ') + R"(","denied_actions":[{"action":"run"}]})";
    EXPECT_THROW(KiAbo::AgyFehler(pruefe(leer), "Agy"), plattform::UngueltigeOperation);
}

// A member the readers keep is bounded; the answer is not.
TEST(KiErgebniszeile, KeptMembersAreBounded) {
    attrappen::TempOrdner ordner;
    // The value alone already has the length of the bound. The whole line is then refused, rather
    // than read without this member.
    const std::string zeile =
        R"({"result":"x","error":")" + std::string(KiErgebniszeile::GroessterMember, 'e') + R"("})";
    const auto datei = ordner.Schreibe("ausgabe", zeile);
    EXPECT_FALSE(KiErgebniszeile::Lies(datei, {0, zeile.size()}, "result", ordner / "antwort"));
    // The same kind of member at three times the bound is accepted because it is the answer, whose
    // text goes to the answer file.
    const std::string gross = R"({"result":")" + std::string(3 * KiErgebniszeile::GroessterMember, 'r') + R"("})";
    const auto zweite = ordner.Schreibe("ausgabe2", gross);
    const auto gelesen = KiErgebniszeile::Lies(zweite, {0, gross.size()}, "result", ordner / "antwort");
    ASSERT_TRUE(gelesen);
    // The answer is plain ASCII, so its length in characters equals its bytes.
    EXPECT_EQ(gelesen->AntwortLaenge, 3 * KiErgebniszeile::GroessterMember);
}

}  // namespace
}  // namespace orvane::ki
