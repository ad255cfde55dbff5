#include "plattform/Json.h"

#include <gtest/gtest.h>

#include "plattform/Base64.h"
#include "plattform/Fehler.h"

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

}  // namespace orvane::plattform
