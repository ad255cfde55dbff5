/*
 * Checks how the chat's session id is found and how a tool call is announced to the local helper.
 * AndereKi asks the helper by folder and agent kind and falls back to an id of its own, while
 * Sitzungssuche chooses between such an agent link, the environment and the helper, in that order.
 * A silent or refusing helper must never stop a tool, so many cases use an address where no answer
 * is expected. The GUID forms are tested here too, since the environment's value counts only if it
 * is a GUID.
 */
#include "mcp/AndereKi.h"

#include <gtest/gtest.h>

#include "mcp/Guid.h"
#include "mcp/Sitzungssuche.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/FremderLauscher.h"
#include "tests/attrappen/ZweitesKonto.h"

namespace orvane::mcp {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;

// The limit of half a second keeps tests with an unreachable helper short.
std::shared_ptr<const plattform::Http> Helferclient(const std::string& adresse) {
    plattform::HttpOptionen optionen;
    optionen.Zeitlimit = std::chrono::milliseconds(500);
    return std::make_shared<plattform::Http>(adresse, optionen);
}

// A blank and an umlaut are in the path on purpose: they must arrive in the query as %20 and
// %C3%84, the UTF-8 bytes of Ä.
constexpr const char* Ordner = "/home/u/Mein Repo/Ärger";

TEST(AndereKi, SitzungVomHelferSonstDieEigene) {
    DienstAttrappe helfer;
    const auto andere = std::make_shared<AndereKi>("codex", Ordner, Helferclient(helfer.Adresse()));
    const auto ersatz = andere->Ersatzsitzung();
    EXPECT_TRUE(Guid::IstGuid(ersatz));
    // IstGuid also accepts the form with 32 digits, so the length pins the one with hyphens.
    EXPECT_EQ(ersatz.size(), 36u);

    // The answers are used up one per request: a refusal, then blanks only, then a usable id. The
    // first two lead to the fallback.
    helfer.AntworteNacheinander("GET", "/sitzung",
                                {Antwort::Leer(404), Antwort::Text(" \r\n"), Antwort::Text("  s-17 \n")});
    EXPECT_EQ(andere->SitzungAsync(), ersatz);
    EXPECT_EQ(andere->SitzungAsync(), ersatz);
    // The fallback is not held on to: the third call asks again and takes the helper's id,
    // trimmed.
    EXPECT_EQ(andere->SitzungAsync(), "s-17");
    const auto anfragen = helfer.Anfragen("GET", "/sitzung");
    ASSERT_EQ(anfragen.size(), 3u);
    EXPECT_EQ(anfragen[0].Abfrage, "ordner=%2Fhome%2Fu%2FMein%20Repo%2F%C3%84rger&art=codex");
}

TEST(AndereKi, ZeichenVorJedemWerkzeug) {
    DienstAttrappe helfer;
    helfer.Antworte("GET", "/sitzung", Antwort::Text(" s-9 \n"));
    helfer.Antworte("POST", "/hook/codex/mcp", Antwort::Json("{}"));
    const auto andere = std::make_shared<AndereKi>("codex", Ordner, Helferclient(helfer.Adresse()));
    std::vector<Werkzeug> werkzeuge{
        {.Name = "lage", .Lauf = [](const plattform::JsonWert&, std::stop_token) { return std::string("ok"); }, .ImmerGeladen = true},
        {.Name = "kaputt", .Lauf = [](const plattform::JsonWert&, std::stop_token) -> std::string {
             throw plattform::UngueltigeOperation("eigener Fehler");
         }}};
    // Wraps each tool so that a signal goes to the helper with its call. Name, ImmerGeladen and
    // the tool's own result or exception must come through unchanged.
    const auto mit = AndereKi::MitZeichen(andere, werkzeuge);
    ASSERT_EQ(mit.size(), 2u);
    EXPECT_EQ(mit[0].Name, "lage");
    EXPECT_TRUE(mit[0].ImmerGeladen);
    EXPECT_FALSE(mit[1].ImmerGeladen);
    EXPECT_EQ(mit[0].Lauf(plattform::JsonWert::object(), {}), "ok");
    EXPECT_THROW(mit[1].Lauf(plattform::JsonWert::object(), {}), plattform::UngueltigeOperation);

    const auto zeichen = helfer.Anfragen("POST", "/hook/codex/mcp");
    // Two signals for two calls: the tool that throws was announced as well.
    ASSERT_EQ(zeichen.size(), 2u);
    // The session id comes from the helper's answer, trimmed. The comparison is on text, so the
    // order of the two keys counts too.
    EXPECT_EQ(plattform::Json::Lies(zeichen[0].Inhalt).dump(), R"({"session_id":"s-9","cwd":"/home/u/Mein Repo/Ärger"})");
    EXPECT_NE(zeichen[0].Kopfzeilen.Wert("Content-Type").value_or("").find("application/json"), std::string::npos);
}

// With the helper gone, the session is the fallback id and the failed signal stays silent, so the
// actual tool call can go on.
TEST(AndereKi, OhneHelferGehtDerAufrufWeiter) {
    const auto andere = std::make_shared<AndereKi>("gemini", Ordner, Helferclient("http://127.0.0.1:9/"));
    EXPECT_EQ(andere->SitzungAsync(), andere->Ersatzsitzung());
    EXPECT_NO_THROW(andere->ZeichenAsync());
}

TEST(AndereKi, LehntUnbekannteArtenAb) {
    try {
        AndereKi("claude", Ordner, Helferclient("http://127.0.0.1:9/"));
        // Reached only if the constructor accepts the kind; the expected path leaves the block
        // through the exception.
        FAIL();
    } catch (const plattform::ArgumentFehler& f) {
        EXPECT_STREQ(f.what(), "art: codex, gemini, copilot");
    }
}

TEST(Sitzungssuche, UmgebungVorHelfer) {
    DienstAttrappe helfer;
    helfer.Antworte("GET", "/sitzung", Antwort::Text(" h-1\n"));
    const auto client = Helferclient(helfer.Adresse());
    std::optional<std::string> umgebung;
    // Captures umgebung by reference, so each assignment below changes what the next lookup sees.
    // Other variable names yield nothing.
    auto lies = [&](std::string_view name) { return name == "CLAUDE_CODE_SESSION_ID" ? umgebung : std::nullopt; };

    umgebung = "  0B6F3C1E-7D2A-4C55-9A7E-2F1D8C3B4A60 ";
    // The value is trimmed but keeps its upper case, and the helper is not asked at all.
    EXPECT_EQ(Sitzungssuche(nullptr, lies, client, Ordner).SitzungAsync(), "0B6F3C1E-7D2A-4C55-9A7E-2F1D8C3B4A60");
    EXPECT_EQ(helfer.Anzahl(), 0u);

    // A value that is no GUID is treated as if it were unset, and the helper decides.
    umgebung = "keine-guid";
    EXPECT_EQ(Sitzungssuche(nullptr, lies, client, Ordner).SitzungAsync(), "h-1");
    ASSERT_EQ(helfer.Anzahl(), 1u);
    // Unlike the query of AndereKi, this one carries no kind.
    EXPECT_EQ(helfer.Anfragen()[0].Abfrage, "ordner=%2Fhome%2Fu%2FMein%20Repo%2F%C3%84rger");

    helfer.Antworte("GET", "/sitzung", Antwort::Leer(404));
    // There is no fallback id here: a refusing or unreachable helper gives no session at all.
    EXPECT_EQ(Sitzungssuche(nullptr, lies, client, Ordner).SitzungAsync(), std::nullopt);
    EXPECT_EQ(Sitzungssuche(nullptr, lies, Helferclient("http://127.0.0.1:9/"), Ordner).SitzungAsync(), std::nullopt);

    // Another agent's link wins over the environment.
    umgebung = "0b6f3c1e-7d2a-4c55-9a7e-2f1d8c3b4a60";
    const auto andere = std::make_shared<AndereKi>("copilot", Ordner, Helferclient("http://127.0.0.1:9/"));
    // The result is the link's fallback id although the environment holds a valid GUID and client
    // would answer; the link decides alone.
    EXPECT_EQ(Sitzungssuche(andere, lies, client, Ordner).SitzungAsync(), andere->Ersatzsitzung());
}

// A listener of another account on the helper's port: neither lookup takes its session id.
TEST(Sitzungssuche, NimmtVonEinemFremdenKontoNichts) {
    // The test needs a second account on the machine; where that is not available it is skipped
    // with the reason.
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    attrappen::FremderLauscher fremd;
    ASSERT_NE(fremd.Port(), 0);
    plattform::HttpOptionen optionen;
    optionen.Zeitlimit = std::chrono::milliseconds(2000);
    // The option under test: the client may only talk to a listener that belongs to its own
    // account.
    optionen.NurEigenesKonto = true;
    const auto client =
        std::make_shared<plattform::Http>("http://127.0.0.1:" + std::to_string(fremd.Port()) + "/", optionen);
    const auto keine = [](std::string_view) { return std::optional<std::string>(); };
    EXPECT_EQ(Sitzungssuche(nullptr, keine, client, Ordner).SitzungAsync(), std::nullopt);
    const auto andere = std::make_shared<AndereKi>("codex", Ordner, client);
    EXPECT_EQ(andere->SitzungAsync(), andere->Ersatzsitzung());
    EXPECT_NO_THROW(andere->ZeichenAsync());
    // Ends the listener and reads its byte count, so it must come last. Zero means that not even a
    // request with the folder name went out, not merely that the answer was dropped.
    EXPECT_EQ(fremd.Beende().Bytes, 0u);
}

TEST(Guid, Formen) {
    for (const char* ja : {"0b6f3c1e7d2a4c559a7e2f1d8c3b4a60", "0B6F3C1E-7D2A-4C55-9A7E-2F1D8C3B4A60",
                           "{0b6f3c1e-7d2a-4c55-9a7e-2f1d8c3b4a60}", "(0b6f3c1e-7d2a-4c55-9a7e-2f1d8c3b4a60)"}) {
        EXPECT_TRUE(Guid::IstGuid(ja)) << ja;
    }
    // In turn: empty, one digit short, a letter beyond f, a brace closed by a parenthesis, and an
    // underscore in place of a hyphen.
    for (const char* nein : {"", "0b6f3c1e-7d2a-4c55-9a7e-2f1d8c3b4a6", "0b6f3c1e-7d2a-4c55-9a7e-2f1d8c3b4a6g",
                             "{0b6f3c1e-7d2a-4c55-9a7e-2f1d8c3b4a60)", "0b6f3c1e_7d2a-4c55-9a7e-2f1d8c3b4a60"}) {
        EXPECT_FALSE(Guid::IstGuid(nein)) << nein;
    }
    EXPECT_NE(Guid::Neu(), Guid::Neu());
}

}  // namespace
}  // namespace orvane::mcp
