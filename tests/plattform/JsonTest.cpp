#include "plattform/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "plattform/Base64.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/Rechenzeit.h"

namespace orvane::plattform {

TEST(Json, EscapesOutsidePrintableAsciiAndHtmlCharacters) {
    std::string aus;
    Json::SchreibeText(aus, "a\"b\\c<>&'+`\n\t\x01\x7F é€\U0001F600/");
    EXPECT_EQ(aus, R"("a\u0022b\\c\u003C\u003E\u0026\u0027\u002B\u0060\n\t\u0001\u007F \u00E9\u20AC\uD83D\uDE00/")");
    auto wert = Json::Lies(R"({"b":[1,-2,1.5,true,null],"a":"x"})");
    EXPECT_EQ(Json::Schreibe(wert), R"({"b":[1,-2,1.5,true,null],"a":"x"})");  // order kept
}

TEST(Json, ReadsStrictly) {
    EXPECT_THROW(Json::Lies("[1,]"), JsonFehler);
    EXPECT_THROW(Json::Lies("{\"a\":1,}"), JsonFehler);
    EXPECT_THROW(Json::Lies("/* x */ 1"), JsonFehler);
    EXPECT_THROW(Json::Lies("\"\xFF\""), JsonFehler);
    EXPECT_NO_THROW(Json::Lies(std::string(64, '[') + std::string(64, ']')));
    EXPECT_THROW(Json::Lies(std::string(65, '[') + std::string(65, ']')), JsonFehler);
    EXPECT_THROW(Json::Lies(std::string(100000, '[')), JsonFehler);
    // The parser takes a NUL for the end of the input: what follows one must not slip through.
    using namespace std::string_literals;
    EXPECT_THROW(Json::Lies("{\"a\":1}\0garbage}"s), JsonFehler);
    EXPECT_THROW(Json::Lies("{\"a\":\"x\0y\"}"s), JsonFehler);
    EXPECT_THROW(Json::LiesElemente("[1]\0[2"s, [](const JsonWert&) {}), JsonFehler);
}

TEST(Json, LenientReadingAndIndentedWriting) {
    auto wert = Json::LiesNachsichtig("{ // a\n \"u\": \"//keine/*\", /* b */ \"l\": [1, 2, ],\n}");
    EXPECT_EQ(Json::Schreibe(wert), R"({"u":"//keine/*","l":[1,2]})");
    EXPECT_THROW(Json::LiesNachsichtig("{} /* offen"), JsonFehler);
    EXPECT_THROW(Json::LiesNachsichtig("[1,,]"), JsonFehler);
    EXPECT_EQ(Json::SchreibeKonfiguration(Json::Lies(R"({"a":"ä<&>","b":[],"c":{"d":1}})")),
              "{\n  \"a\": \"ä<&>\",\n  \"b\": [],\n  \"c\": {\n    \"d\": 1\n  }\n}");
}

TEST(Base64, RoundTripAndStrictness) {
    EXPECT_EQ(Base64::Kodiere(std::string_view("")), "");
    EXPECT_EQ(Base64::Kodiere(std::string_view("f")), "Zg==");
    EXPECT_EQ(Base64::Kodiere(std::string_view("fo")), "Zm8=");
    EXPECT_EQ(Base64::Kodiere(std::string_view("foobar")), "Zm9vYmFy");
    auto bytes = Base64::Dekodiere("Zm9vYg==");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "foob");
    for (const char* falsch : {"Zg=", "Zg=a", "Z===", "Zm9v YmFy", "Zm9-"})
        EXPECT_THROW(Base64::Dekodiere(falsch), FormatFehler) << falsch;
}

}  // namespace orvane::plattform

namespace orvane::plattform {

TEST(Json, DepthCountsOnlyOutsideStringsAndReadsLargeArraysFast) {
    EXPECT_NO_THROW(Json::Lies("[\"" + std::string(100, '[') + "\\\"[\"]"));
    std::string gross = "[";
    for (int i = 0; i < 20000; ++i) gross += (i ? ",{\"a\":[1,2],\"b\":\"x\"}" : "{\"a\":[1,2],\"b\":\"x\"}");
    gross += "]";
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Json::Lies(gross).size(), 20000u);
    // Generous: a quadratic reader takes minutes here, a linear one milliseconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

namespace {

std::string ObjektMit(int mitglieder) {
    std::string text = "{";
    for (int i = 0; i < mitglieder; ++i) text += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

double SekundenJeMitglied(const std::string& text, int mitglieder) {
    return attrappen::KuerzesteRechenzeit(5, [&] {
               EXPECT_EQ(Json::Lies(text).size(), static_cast<std::size_t>(mitglieder));
           }) /
           mitglieder;
}

}  // namespace

// The parser looks every key up before adding it: a lookup that walks the members makes a large
// object quadratic, which 25 times the members shows as about 30 times the time per member.
// Read in linear time, the larger object costs at most three times as much per member even on a
// busy machine (its caches), far below the bound: CPU time leaves out the waits for a core.
TEST(Json, ObjectsOfManyMembersReadInLinearTime) {
    const double klein = SekundenJeMitglied(ObjektMit(2000), 2000);
    const double gross = SekundenJeMitglied(ObjektMit(50000), 50000);
    EXPECT_LT(gross, 10 * klein);
}

// Large objects keep their members in order, find every key, take a duplicate key's last value
// at its first place, and stay consistent after erasing and copying.
TEST(Json, LargeObjectsKeepOrderAndLookUpAfterChanges) {
    auto wert = Json::Lies(R"({"z":0,"a":1,"z":2})");
    EXPECT_EQ(Json::Schreibe(wert), R"({"z":2,"a":1})");
    JsonWert gross = JsonWert::object();
    for (int i = 99; i >= 0; --i) gross["k" + std::to_string(i)] = i;
    EXPECT_EQ(gross.begin().key(), "k99");
    EXPECT_EQ(gross.at("k0"), 0);
    gross.erase("k50");
    gross.erase(gross.find("k99"));
    EXPECT_EQ(gross.size(), 98u);
    EXPECT_FALSE(gross.contains("k50"));
    EXPECT_EQ(gross.begin().key(), "k98");
    for (int i = 0; i < 99; ++i) {
        if (i == 50) continue;
        EXPECT_EQ(gross.at("k" + std::to_string(i)), i) << i;
    }
    const JsonWert kopie = gross;
    EXPECT_EQ(kopie["k7"], 7);
    EXPECT_EQ(kopie, gross);
    gross["neu"] = 1;
    EXPECT_EQ(std::prev(gross.end()).key(), "neu");
    EXPECT_EQ(gross.value("neu", 0), 1);
}

}  // namespace orvane::plattform

namespace orvane::plattform {

// Elements come one by one as the document reader would give them; anything but an array gives
// none, and invalid text is refused before the first element.
TEST(Json, ReadsArraysElementByElement) {
    struct Fall {
        std::string_view Text;
        bool Feld;
        std::vector<std::string> Elemente;
    };
    const std::vector<Fall> faelle = {
        {" [ ] ", true, {}},
        {R"([1, "a,]\"", {"x":[1,{"y":"}"}]} ,null,-2.5,true])", true,
         {"1", R"("a,]\u0022")", R"({"x":[1,{"y":"}"}]})", "null", "-2.5", "true"}},
        {"[[],[[]]]", true, {"[]", "[[]]"}},
        {" null", false, {}},
        {R"({"a":[1]})", false, {}},
        {R"("x")", false, {}},
    };
    for (const auto& fall : faelle) {
        std::vector<std::string> gelesen;
        EXPECT_EQ(Json::LiesElemente(fall.Text, [&](const JsonWert& w) { gelesen.push_back(Json::Schreibe(w)); }),
                  fall.Feld)
            << fall.Text;
        EXPECT_EQ(gelesen, fall.Elemente) << fall.Text;
    }
    for (std::string_view kaputt : {"[1,", "[1] x", "[1,,2]", "[1 2]", "", "[{\"a\":}]"}) {
        int aufrufe = 0;
        EXPECT_THROW(Json::LiesElemente(kaputt, [&](const JsonWert&) { ++aufrufe; }), JsonFehler) << kaputt;
        EXPECT_EQ(aufrufe, 0) << kaputt;
    }
}

// A body of garbage does not end up whole in the error text, which is logged and kept.
TEST(Json, ErrorTextsKeepOnlyTheBeginningOfTheToken) {
    const std::string offen = "[\"" + std::string(1'000'000, 'x');
    for (const auto& lesen : {+[](std::string_view t) { (void)Json::Lies(t); },
                              +[](std::string_view t) { (void)Json::LiesElemente(t, [](const JsonWert&) {}); }}) {
        try {
            lesen(offen);
            ADD_FAILURE() << "kein Fehler";
        } catch (const JsonFehler& f) {
            EXPECT_TRUE(std::string_view(f.what()).starts_with("Ungültiges JSON: ")) << f.what();
            EXPECT_LT(std::string_view(f.what()).size(), 400u);
        }
    }
}

}  // namespace orvane::plattform
