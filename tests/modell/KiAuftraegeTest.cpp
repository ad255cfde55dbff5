/*
 * Checks how orders to an AI are named, read, limited and written back. Eingabe builds a minimal
 * JSON text that is valid for a given kind, and the cases bend one member at a time, so a
 * rejection points at that member. The texts go through KiAuftraege::Lies, which yields no value
 * for input it refuses; the writing test sends the output of Schreibe back through Lies to compare
 * both directions. The tests share no state and can run in any order.
 */
#include "modell/bau/KiAuftraege.h"

#include <gtest/gtest.h>

#include "modell/bau/Faehigkeiten.h"
#include "plattform/Text.h"

namespace orvane::modell {

namespace {

// A valid input of the kind, with one member replaced or added as raw JSON.
std::string Eingabe(const std::string& art, const std::string& zusatz = "") {
    // The object stays open until the return adds the closing brace, so zusatz has to start with
    // its own comma. The cases that pass another "modell" leave the null one in place, so the key
    // appears twice and they count on the later value being judged.
    std::string text = R"({"art":")" + art + R"(","modell":null,"auftrag":"Was tut der Takt?")";
    if (art == "review") text += R"(,"review":{"arbeitslauf":12,"kennung":"6s.3","titel":"Takt"})";
    if (art == "zerlegen") text += R"(,"zerlegen":{"kennung":"Z.1","bereich":"helfer","etappe":"E6"})";
    if (art == "security") text += R"(,"security":{"kennung":"S.1","bereich":"kunde","pfade":["kunde/a.cpp"]})";
    if (art == "zweigreview") text += R"(,"zweig":{"kennung":"6s.3","zweig":"claude/abc/takt","runde":1})";
    return text + zusatz + "}";
}

// The parentheses matter: with braces the compiler would prefer the initializer-list constructor
// of std::string.
std::string Mal(char c, std::size_t n) { return std::string(n, c); }

// Each round adds one character of four UTF-8 bytes that takes two UTF-16 units. With n = 9'000
// the text has 36'000 bytes but 18'000 units, which separates a limit in units from one in bytes
// or characters.
std::string Emojis(std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += "\xF0\x9F\x98\x80";
    return text;
}

}  // namespace

TEST(KiAuftraege, OrderNames) {
    // The bare prefix is no order, because no name would be left after it. The prefix is also
    // compared with its case, so "KI-" fails below.
    EXPECT_FALSE(KiAuftraege::Ist("ki-"));
    EXPECT_TRUE(KiAuftraege::Ist("ki-frage"));
    EXPECT_EQ(KiAuftraege::Name("ki-frage"), "frage");
    EXPECT_FALSE(KiAuftraege::Ist("KI-frage"));
    EXPECT_FALSE(KiAuftraege::Ist(std::nullopt));
    EXPECT_FALSE(Faehigkeiten::Ist("faehigkeit-"));
    EXPECT_TRUE(Faehigkeiten::Ist("faehigkeit-text-lokal"));
    EXPECT_EQ(Faehigkeiten::Name("faehigkeit-text-lokal"), "text-lokal");
    EXPECT_FALSE(Faehigkeiten::Ist(std::nullopt));

    EXPECT_EQ(KiAuftraege::Antwort(42), "artefakte/steuerhof/42/antwort.md");
    EXPECT_EQ(KiAuftraege::Patch(42), "artefakte/steuerhof/42/aenderungen.patch");
    // This number does not fit in 32 bits, so a narrower type anywhere on the way to the path
    // would change it.
    EXPECT_EQ(Faehigkeiten::Antwort(9'000'000'000), "artefakte/steuerhof/9000000000/antwort.md");
}

TEST(KiAuftraege, ReadsAndChecksInputs) {
    // The text is optional so that a null input can be told apart from a blank one; both have to
    // be refused.
    struct Fall {
        const char* was;
        std::optional<std::string> text;
        bool gueltig;
    };
    // Limits come as pairs around the edge: an order of 18'000 units passes and one of 18'001
    // fails, a model name of 100 characters passes and one of 101 fails. A kind needs its own
    // block and tolerates no foreign one: even an empty "zerlegen" object spoils a question, while
    // a null "review" counts as absent and so spoils a review. A commit of seven hex digits passes
    // in capitals too, five are too few.
    const Fall faelle[] = {
        {"question", Eingabe("frage"), true},
        {"work", Eingabe("arbeit"), true},
        {"review", Eingabe("review"), true},
        {"decomposition", Eingabe("zerlegen"), true},
        {"security", Eingabe("security"), true},
        {"branch review", Eingabe("zweigreview"), true},
        {"kind with capital", Eingabe("Frage"), false},
        {"unknown kind", Eingabe("bauen"), false},
        {"review without its review", R"({"art":"review","auftrag":"x","review":null})", false},
        {"work with a review", Eingabe("arbeit", R"(,"review":{"kennung":"x"})"), false},
        {"question with a decomposition", Eingabe("frage", R"(,"zerlegen":{})"), false},
        {"order of 18000", R"({"art":"frage","auftrag":")" + Mal('a', 18'000) + R"("})", true},
        {"order of 18001", R"({"art":"frage","auftrag":")" + Mal('a', 18'001) + R"("})", false},
        // 9000 characters of two UTF-16 units each.
        {"order of 18000 units", R"({"art":"frage","auftrag":")" + Emojis(9'000) + R"("})", true},
        {"order of 18002 units", R"({"art":"frage","auftrag":")" + Emojis(9'001) + R"("})", false},
        {"order of blanks", R"({"art":"frage","auftrag":"   "})", false},
        {"no order", R"({"art":"frage"})", false},
        {"effort Hoch", Eingabe("frage", R"(,"aufwand":"Hoch")"), false},
        {"effort sehr-hoch", Eingabe("frage", R"(,"aufwand":"sehr-hoch")"), true},
        {"model of 100", Eingabe("frage", R"(,"modell":")" + Mal('m', 100) + R"(")"), true},
        {"model of 101", Eingabe("frage", R"(,"modell":")" + Mal('m', 101) + R"(")"), false},
        {"model with dash first", Eingabe("frage", R"(,"modell":"-rf")"), false},
        {"model with blank", Eingabe("frage", R"(,"modell":"gpt 5")"), false},
        {"model with umlaut", Eingabe("frage", R"(,"modell":"gpt-ä")"), false},
        {"model with every sign", Eingabe("frage", R"(,"modell":"openai/gpt-5.1:latest_x")"), true},
        {"invalid review branch", R"({"art":"zweigreview","auftrag":"x","zweig":{"zweig":"main"}})", false},
        {"branch with refs", R"({"art":"zweigreview","auftrag":"x","zweig":{"zweig":"refs/heads/x"}})", false},
        {"review commit too short", R"({"art":"zweigreview","auftrag":"x","zweig":{"zweig":"f/x","commit":"abc12"}})",
         false},
        {"review commit", R"({"art":"zweigreview","auftrag":"x","zweig":{"zweig":"f/x","commit":"ABCDEF1"}})", true},
        {"not JSON", "{art:frage}", false},
        {"JSON null", "null", false},
        {"JSON array", "[]", false},
        {"wrong kind of member", R"({"art":"frage","auftrag":"x","bilder":"1"})", false},
        {"blank text", "  \n", false},
        {"null text", std::nullopt, false},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(KiAuftraege::Lies(fall.text).has_value(), fall.gueltig) << fall.was;
}

TEST(KiAuftraege, SessionBeyondLimitIsDropped) {
    // A session that is too long does not spoil the order, unlike a model name that is too long:
    // Lies still returns a value and only Sitzung is left empty. At exactly 100 characters it is
    // kept.
    auto lang = KiAuftraege::Lies(Eingabe("frage", R"(,"sitzung":")" + Mal('s', 101) + R"(")"));
    ASSERT_TRUE(lang);
    EXPECT_EQ(lang->Sitzung, std::nullopt);
    auto genau = KiAuftraege::Lies(Eingabe("frage", R"(,"sitzung":")" + Mal('s', 100) + R"(")"));
    ASSERT_TRUE(genau);
    EXPECT_EQ(genau->Sitzung, Mal('s', 100));
}

TEST(KiAuftraege, WritesTheMembersInOrder) {
    KiEingabe eingabe{.Art = "arbeit", .Auftrag = "Baue den Takt.", .Aufwand = "hoch", .Sitzung = "abc"};
    auto text = KiAuftraege::Schreibe(eingabe);
    // Members without a value are written as null instead of being left out, and the text is
    // compared as a whole, so a new or moved member has to be entered here as well.
    EXPECT_EQ(text, R"({"art":"arbeit","modell":null,"auftrag":"Baue den Takt.","aufwand":"hoch","review":null,)"
                    R"("bilder":null,"sitzung":"abc","zerlegen":null,"security":null,"zweig":null})");
    auto gelesen = KiAuftraege::Lies(text);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(*gelesen, eingabe);

    // An image number may arrive as a number or as a string of digits: [3,"4"] becomes 3 and 4.
    // The list itself must be an array, as the case with "bilder":"1" above shows.
    auto mitBildern = KiAuftraege::Lies(Eingabe("review", R"(,"bilder":[3,"4"])"));
    ASSERT_TRUE(mitBildern);
    EXPECT_EQ(*mitBildern->Bilder, (std::vector<std::int64_t>{3, 4}));
    EXPECT_EQ(mitBildern->Review->Arbeitslauf, 12);
    // The input does not mention this member, so a missing flag has to read as false.
    EXPECT_FALSE(mitBildern->Review->SecurityFix);
}

}  // namespace orvane::modell
