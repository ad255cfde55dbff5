/*
 * Checks the JSON-RPC server that offers tools to an agent, from single lines up to a running
 * server on pipes. Most tests pass one line to VerarbeiteAsync and compare the answer, or its
 * absence; the last two run the reading loop LaufeAsync on streams. All but a few use the same
 * three tools: one that echoes, one that throws and one that shows the arguments it was given.
 * Failures inside a tool come back as results marked as errors, while faults in the request itself
 * come back as protocol errors.
 */
#include "mcp/protokoll/McpServer.h"

#include <gtest/gtest.h>

#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "plattform/Fehler.h"
#include "plattform/Schwaerzung.h"

namespace orvane::mcp {
namespace {

using plattform::JsonWert;

// The 5 among the required names is no text and has to be skipped by the check, which the expected
// messages show by naming just "text". Without that check a missing text would make at() throw.
Werkzeug Echo() {
    return {.Name = "echo",
            .Beschreibung = "Gibt den Text zurück.",
            .Schema = JsonWert::parse(
                R"({"type":"object","properties":{"text":{"type":"string"},"art":{"type":"string"}},"required":["text",5]})"),
            .Lauf = [](const JsonWert& a, std::stop_token) { return a.at("text").get<std::string>(); }};
}

std::vector<Werkzeug> Probe(int* aufrufe = nullptr) {
    auto echo = Echo();
    if (aufrufe != nullptr) {
        // The old function is copied into the capture before the new one replaces it, so the
        // wrapper does not call itself. The counter is held by pointer and must outlive the tools.
        echo.Lauf = [aufrufe, lauf = echo.Lauf](const JsonWert& a, std::stop_token s) {
            ++*aufrufe;
            return lauf(a, s);
        };
    }
    Werkzeug kaputt{.Name = "kaputt",
                    .Beschreibung = "Scheitert.",
                    .Lauf = [](const JsonWert&, std::stop_token) -> std::string {
                        throw plattform::UngueltigeOperation("Das ging schief.");
                    }};
    Werkzeug leer{.Name = "leer", .Beschreibung = "Ohne Angaben.", .ImmerGeladen = true};
    // Returns its arguments as text, which makes visible what the server hands over when they are
    // missing or no object.
    leer.Lauf = [](const JsonWert& a, std::stop_token) { return a.dump(); };
    // The test of the tool list goes by position, so the order counts.
    return {echo, kaputt, leer};
}

McpServer Server(int* aufrufe = nullptr) { return McpServer(Probe(aufrufe), "steuerhof", "1.0.0", "Anleitung"); }

// Answers are compared as whole text, so the order of the fields and the escaping count as well as
// the content.
TEST(McpServer, AntwortetZeilenWieVorgesehen) {
    const auto server = Server();
    struct Fall {
        const char* zeile;
        const char* antwort;
    };
    // An id of null is still a request and gets an answer. If no id can be read, as in broken JSON
    // or an array, the answer carries null. Requests without "jsonrpc" are accepted. Tool names
    // are compared with case, so "Echo" is unknown. A null argument counts as missing, and
    // arguments that are no object count as an empty one: "x" reaches the tool as {}.
    const Fall faelle[] = {
        {R"({"jsonrpc":"2.0","id":7,"method":"ping"})", R"({"jsonrpc":"2.0","id":7,"result":{}})"},
        {R"({"jsonrpc":"2.0","id":"a","method":"ping"})", R"({"jsonrpc":"2.0","id":"a","result":{}})"},
        {R"({"jsonrpc":"2.0","id":null,"method":"ping"})", R"({"jsonrpc":"2.0","id":null,"result":{}})"},
        {"{kein json", R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,"message":"Ungueltiges JSON."}})"},
        {"[1]",
         R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Erwartet wird ein JSON-Objekt (Stapel sind seit 2025-06-18 nicht mehr vorgesehen)."}})"},
        {"42",
         R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Erwartet wird ein JSON-Objekt (Stapel sind seit 2025-06-18 nicht mehr vorgesehen)."}})"},
        {R"({"id":3})", R"({"jsonrpc":"2.0","id":3,"error":{"code":-32600,"message":"Feld 'method' fehlt."}})"},
        {R"({"id":3,"method":5})", R"({"jsonrpc":"2.0","id":3,"error":{"code":-32600,"message":"Feld 'method' fehlt."}})"},
        {R"({"id":4,"method":"resources/list"})",
         R"({"jsonrpc":"2.0","id":4,"error":{"code":-32601,"message":"Unbekannte Methode 'resources/list'."}})"},
        {R"({"id":5,"method":"tools/call"})",
         R"({"jsonrpc":"2.0","id":5,"error":{"code":-32602,"message":"Unbekanntes Werkzeug ''."}})"},
        {R"({"id":5,"method":"tools/call","params":{"name":"Echo"}})",
         R"({"jsonrpc":"2.0","id":5,"error":{"code":-32602,"message":"Unbekanntes Werkzeug 'Echo'."}})"},
        {R"({"id":6,"method":"tools/call","params":{"name":"echo","arguments":{"text":"grün <a&b>\n2"}}})",
         R"({"jsonrpc":"2.0","id":6,"result":{"content":[{"type":"text","text":"grün <a&b>\n2"}],"isError":false}})"},
        {R"({"id":6,"method":"tools/call","params":{"name":"echo","arguments":{"text":null}}})",
         R"({"jsonrpc":"2.0","id":6,"result":{"content":[{"type":"text","text":"Fehler: Angabe text fehlt (bekannt: text, art)."}],"isError":true}})"},
        {R"({"id":6,"method":"tools/call","params":{"name":"echo","arguments":["x"]}})",
         R"({"jsonrpc":"2.0","id":6,"result":{"content":[{"type":"text","text":"Fehler: Angabe text fehlt (bekannt: text, art)."}],"isError":true}})"},
        {R"({"id":8,"method":"tools/call","params":{"name":"kaputt"}})",
         R"({"jsonrpc":"2.0","id":8,"result":{"content":[{"type":"text","text":"Fehler: Das ging schief."}],"isError":true}})"},
        {R"({"id":9,"method":"tools/call","params":{"name":"leer","arguments":"x"}})",
         R"({"jsonrpc":"2.0","id":9,"result":{"content":[{"type":"text","text":"{}"}],"isError":false}})"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.zeile);
        // A missing answer becomes "(keine)", so it shows up as a plain mismatch instead of an
        // exception.
        EXPECT_EQ(server.VerarbeiteAsync(fall.zeile).value_or("(keine)"), fall.antwort);
    }
}

// Whatever path a key this program sends took into a tool's text, the agent gets it blacked out.
TEST(McpServer, EinGemerkterSchluesselGehtNieAnDenAgenten) {
    plattform::Schwaerzung::Merke("KANARIE-mcp-3e8d1f");
    const auto server = Server();
    const auto antwort = server.VerarbeiteAsync(
        R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"echo","arguments":{"text":"Bearer KANARIE-mcp-3e8d1f"}}})",
        {});
    ASSERT_TRUE(antwort);
    // The echo tool returns its text unchanged, so the replacement must happen on the way out. The
    // rest of the text stays.
    EXPECT_EQ(JsonWert::parse(*antwort)["result"]["content"][0]["text"], "Bearer [Schlüssel entfernt]");
}

TEST(McpServer, NachrichtenOhneIdBleibenOhneAntwortUndOhneWirkung) {
    int aufrufe = 0;
    const auto server = Server(&aufrufe);
    // The second line would be a valid call of echo and the last has no method at all: without an
    // id neither the tool runs nor an error is reported.
    for (const char* zeile : {R"({"jsonrpc":"2.0","method":"notifications/initialized"})",
                              R"({"method":"tools/call","params":{"name":"echo","arguments":{"text":"x"}}})",
                              R"({"method":"notifications/cancelled","params":{"requestId":1}})", R"({"params":{}})"}) {
        EXPECT_FALSE(server.VerarbeiteAsync(zeile)) << zeile;
    }
    EXPECT_EQ(aufrufe, 0);
}

TEST(McpServer, InitialisierungHandeltDieFassungAus) {
    const auto server = Server();
    struct Fall {
        const char* params;
        const char* fassung;
    };
    // A known version is handed back as asked, even an older one. An unknown one, a number instead
    // of text, or no parameters at all lead to 2025-06-18.
    for (const Fall fall : {Fall{R"({"protocolVersion":"2025-03-26"})", "2025-03-26"},
                            Fall{R"({"protocolVersion":"2024-11-05","capabilities":{}})", "2024-11-05"},
                            Fall{R"({"protocolVersion":"2030-01-01"})", "2025-06-18"},
                            Fall{R"({"protocolVersion":20250326})", "2025-06-18"}, Fall{"null", "2025-06-18"}}) {
        const auto antwort = JsonWert::parse(server.VerarbeiteAsync(std::string(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":)") + fall.params + "}").value());
        EXPECT_EQ(antwort["result"]["protocolVersion"], fall.fassung) << fall.params;
    }
    EXPECT_EQ(server.VerarbeiteAsync(R"({"id":1,"method":"initialize"})"),
              R"({"jsonrpc":"2.0","id":1,"result":{"protocolVersion":"2025-06-18","capabilities":{"tools":{}},"serverInfo":{"name":"steuerhof","version":"1.0.0"},"instructions":"Anleitung"}})");
    // Without instructions the field is left out, not sent empty.
    const McpServer ohne({}, "steuerhof", "1.0.0");
    EXPECT_FALSE(ohne.Initialisiere(nullptr).contains("instructions"));
}

TEST(McpServer, VerzeichnisMarktNurImmerGeladeneWerkzeuge) {
    const auto antwort = JsonWert::parse(Server().VerarbeiteAsync(R"({"id":2,"method":"tools/list"})").value());
    const auto& liste = antwort["result"]["tools"];
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(liste[0]["name"], "echo");
    // The schema goes out as the tool declares it, including the odd entry among the required
    // names.
    EXPECT_EQ(liste[0]["inputSchema"], Echo().Schema);
    EXPECT_FALSE(liste[0].contains("_meta"));
    EXPECT_FALSE(liste[1].contains("_meta"));
    // Its ImmerGeladen is set; the two tools before it have no "_meta" at all.
    EXPECT_EQ(liste[2]["_meta"].dump(), R"({"anthropic/alwaysLoad":true})");
}

TEST(McpServer, AbbruchAusEinemWerkzeugWirdKeineAntwort) {
    // Unlike the failing tool above, whose exception becomes an error result, an abort must pass
    // through to the caller.
    Werkzeug halt{.Name = "halt", .Lauf = [](const JsonWert&, std::stop_token) -> std::string {
                      throw plattform::AbbruchFehler();
                  }};
    const McpServer server({halt}, "steuerhof", "1.0.0");
    EXPECT_THROW(server.VerarbeiteAsync(R"({"id":1,"method":"tools/call","params":{"name":"halt"}})"),
                 plattform::AbbruchFehler);
}

TEST(McpServer, LeseschleifeKenntZeilenendenUndByteOrderMarks) {
    const auto server = Server();
    const std::string ping1 = R"({"id":1,"method":"ping"})";
    const std::string ping2 = R"({"id":2,"method":"ping"})";
    // The same output is expected for every input: UTF-8 without a mark, each answer ended by
    // "\n", whatever encoding and line ends came in.
    const std::string erwartet =
        R"({"jsonrpc":"2.0","id":1,"result":{}})" "\n" R"({"jsonrpc":"2.0","id":2,"result":{}})" "\n";
    // Adding a zero byte to each character gives valid UTF-16 just for ASCII, which is all the two
    // requests contain.
    auto utf16le = [](const std::string& text) {
        std::string aus = "\xFF\xFE";
        for (char c : text) aus += std::string{c, '\0'};
        return aus;
    };
    auto utf32be = [](const std::string& text) {
        // The length is given because the text begins with zero bytes; without it the string would
        // end before its first character.
        std::string aus("\0\0\xFE\xFF", 4);
        for (char c : text) aus += std::string{'\0', '\0', '\0', c};
        return aus;
    };
    // A lone "\r" ends a line like "\n" or "\r\n", lines of blanks give no answer, and a last line
    // without an end still counts.
    const std::string eingaben[] = {
        ping1 + "\n" + ping2 + "\n",
        ping1 + "\r\n   \r\n\n" + ping2,
        ping1 + "\r" + ping2 + "\r",
        "\xEF\xBB\xBF" + ping1 + "\n \t \n" + ping2 + "\n",
        utf16le(ping1 + "\r\n" + ping2 + "\n"),
        utf32be(ping1 + "\n" + ping2),
    };
    for (const auto& eingabe : eingaben) {
        std::istringstream ein(eingabe);
        std::ostringstream aus;
        server.LaufeAsync(ein, aus);
        EXPECT_EQ(aus.str(), erwartet);
    }
}

// The server on a thread, reading and writing real pipes.
class Rohrserver {
public:
    // hin_ carries requests to the server and her_ its answers back; index 0 is the reading end, 1
    // the writing end. The buffers in the thread own their ends and close them when the loop is
    // done, so the reader then sees the end of the answers. The server is held by reference and
    // must outlive this object.
    explicit Rohrserver(const McpServer& server) {
        if (::pipe2(hin_, O_CLOEXEC) != 0 || ::pipe2(her_, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        faden_ = std::thread([this, &server] {
            __gnu_cxx::stdio_filebuf<char> ein(hin_[0], std::ios::in);
            __gnu_cxx::stdio_filebuf<char> aus(her_[1], std::ios::out);
            std::istream e(&ein);
            std::ostream a(&aus);
            server.LaufeAsync(e, a);
        });
        antworten_ = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(her_[0], std::ios::in);
        leser_ = std::make_unique<std::istream>(antworten_.get());
    }
    // The writing end is closed first: that ends the server's input and lets its loop return.
    // Joining before that would wait forever.
    ~Rohrserver() {
        Schliesse();
        faden_.join();
    }
    // Written straight to the pipe with no buffer in between, so the server can see the bytes at
    // once.
    void Schreibe(std::string_view text) {
        ASSERT_EQ(::write(hin_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // Waits for a whole line, so an answer the server holds back makes the test hang, not fail. At
    // the end of the stream the result is empty.
    std::string Antwort() {
        std::string zeile;
        std::getline(*leser_, zeile);
        return zeile;
    }
    void Schliesse() {
        if (hin_[1] >= 0) ::close(hin_[1]);
        // The mark keeps the destructor from closing the number a second time, when it may already
        // belong to another file.
        hin_[1] = -1;
    }

private:
    int hin_[2]{-1, -1};
    int her_[2]{-1, -1};
    std::thread faden_;
    std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> antworten_;
    // Declared after the buffer it reads from, so it is destroyed before it.
    std::unique_ptr<std::istream> leser_;
};

TEST(McpServer, BeantwortetJedeZeileUeberRohreSofort) {
    const auto server = Server();
    Rohrserver rohr(server);
    // Each answer arrives before the next request is written: nothing waits for more input.
    rohr.Schreibe(R"({"jsonrpc":"2.0","id":7,"method":"ping"})" "\n");
    EXPECT_EQ(rohr.Antwort(), R"({"jsonrpc":"2.0","id":7,"result":{}})");
    // The line ends with "\r" alone. The answer has to come at once, without waiting to see
    // whether a "\n" follows.
    rohr.Schreibe(R"({"jsonrpc":"2.0","id":8,"method":"tools/call","params":{"name":"echo","arguments":{}}})" "\r");
    EXPECT_EQ(rohr.Antwort(),
              R"({"jsonrpc":"2.0","id":8,"result":{"content":[{"type":"text","text":"Fehler: Angabe text fehlt (bekannt: text, art)."}],"isError":true}})");
    // The "\n" in front completes the "\r" sent before and must not produce an answer of its own.
    rohr.Schreibe("\n" R"({"jsonrpc":"2.0","id":9,"method":"tools/call","params":{"name":"echo","arguments":{"text":"Größe"}}})" "\n");
    EXPECT_EQ(rohr.Antwort(),
              R"({"jsonrpc":"2.0","id":9,"result":{"content":[{"type":"text","text":"Größe"}],"isError":false}})");
    rohr.Schliesse();
    // After the input ends the server finishes without writing anything more.
    EXPECT_EQ(rohr.Antwort(), "");
}

}  // namespace
}  // namespace orvane::mcp
