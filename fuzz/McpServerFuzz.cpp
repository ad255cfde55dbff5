// The MCP protocol core on whatever an agent might send: every input line gets no answer or
// exactly one line of JSON-RPC 2.0 with a result or an error, and nothing escapes the core.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "mcp/protokoll/McpServer.h"
#include "mcp/protokoll/Zeilenleser.h"
#include "plattform/Json.h"

using namespace orvane;

namespace {

const mcp::McpServer& Server() {
    static const mcp::McpServer server(
        {mcp::Werkzeug{
            .Name = "echo",
            .Beschreibung = "Gibt den Text zurück.",
            .Schema = plattform::Json::Lies(
                R"({"type":"object","properties":{"text":{"type":"string"}},"required":["text"]})"),
            .Lauf = [](const plattform::JsonWert& a, std::stop_token) { return a.at("text").get<std::string>(); },
            .ImmerGeladen = true}},
        "steuerhof", "1.0.0", "Anleitung");
    return server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
    std::istringstream ein(std::string(reinterpret_cast<const char*>(daten), laenge));
    mcp::Zeilenleser leser(ein);
    while (auto zeile = leser.Lies()) {
        const auto antwort = Server().VerarbeiteAsync(*zeile);
        if (!antwort) continue;
        if (antwort->find('\n') != std::string::npos) std::abort();
        const auto wert = plattform::Json::Lies(*antwort);
        if (!wert.is_object() || wert.value("jsonrpc", "") != "2.0" || !wert.contains("id")) std::abort();
        if (wert.contains("result") == wert.contains("error")) std::abort();
    }
    return 0;
}
