#include "plattform/Fehler.h"
#include "plattform/WebHttp.h"
#include "tests/attrappen/HerstellerAttrappe.h"

#include <gtest/gtest.h>

namespace orvane::plattform {
namespace {

TEST(WebHttp, LoestVerweiseAuf) {
    // A path from the root drops the base's path and query, a bare name replaces only the last
    // segment, and "//" keeps just the scheme.
    for (const auto& [basis, ziel, ergebnis] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"https://a.example/x/y?q=1", "/z", "https://a.example/z"},
             {"https://a.example/x/y", "z", "https://a.example/x/z"},
             {"https://a.example/x/y", "https://b.example/w", "https://b.example/w"},
             {"https://a.example/x/y", "//c.example/v", "https://c.example/v"}})
        EXPECT_EQ(WebHttp::Aufgeloest(basis, ziel), ergebnis) << ziel;
    EXPECT_THROW(WebHttp::Aufgeloest("https://a.example/", "zeile\numbruch"), ArgumentFehler);
    EXPECT_EQ(WebHttp::Rechner("https://NodeJS.org:443/x"), "nodejs.org");
    // The origin spells out the default port, whereas the host above loses its port and its
    // capitals.
    EXPECT_EQ(WebHttp::Herkunft("https://nodejs.org/x"), "https://nodejs.org:443");
    EXPECT_EQ(WebHttp::Rechner("nodejs.org/x"), std::nullopt);
}

TEST(WebHttp, VertrautDerAttrappeNurMitIhrerCa) {
    attrappen::HerstellerAttrappe hersteller({"nodejs.org"});
    hersteller.Antworte("nodejs.org", "/a", {.Inhalt = "hallo"});
    hersteller.Antworte("nodejs.org", "/fehlt", {.Status = 404, .Inhalt = "nicht da"});
    WebHttp http(hersteller.Optionen());
    EXPECT_EQ(http.Hole("https://nodejs.org/a").Inhalt, "hallo");
    std::string gestroemt;
    // The 404 body arrives in the answer and never reaches the callback, so a consumer writing
    // chunks to a file gets no error page.
    const auto antwort = http.HoleStrom("https://nodejs.org/fehlt", [&](std::string_view s) { gestroemt += s; });
    EXPECT_EQ(antwort.Status, 404);
    EXPECT_EQ(antwort.Inhalt, "nicht da");
    EXPECT_TRUE(gestroemt.empty());

    auto ohneCa = hersteller.Optionen();
    ohneCa.ZusatzCa.reset();
    WebHttp fremd(ohneCa);
    EXPECT_THROW(fremd.Hole("https://nodejs.org/a"), HttpFehler);
}

}  // namespace
}  // namespace orvane::plattform
