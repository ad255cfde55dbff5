#pragma once

// The protocol core of the MCP server: JSON-RPC 2.0, one object per line, over a byte stream.
//
// It answers `initialize`, `ping`, `tools/list` and `tools/call` and knows nothing of the tools'
// meaning: it gets them as an ordered list. Messages are handled one at a time; the next line is
// read only after the answer to the previous one is written and flushed. There is no session
// state: `initialize` is not required first and always gets the same answer.
//
// A tool's failure is no protocol error: it becomes a `tools/call` result with `isError` true and
// the text "Fehler: " and the message. Protocol errors (bad JSON, no object, no method, unknown
// method or tool, a failure of the core itself) are error answers with the JSON-RPC codes.
// Cancellations and running out of memory are never turned into answers; they end the loop.
//
// Answers are compact JSON with minimal escaping: quotation mark, backslash and control
// characters are escaped, everything else (umlauts, <, >, &) is written as UTF-8.

#include <array>
#include <istream>
#include <optional>
#include <ostream>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "mcp/protokoll/Werkzeug.h"
#include "plattform/Json.h"

namespace orvane::mcp {

class McpServer {
public:
    // Newest first; the first is the answer to a version the server does not know.
    static constexpr std::array<std::string_view, 3> Protokollfassungen{"2025-06-18", "2025-03-26", "2024-11-05"};

    static constexpr int UngueltigesJson = -32700;
    static constexpr int UngueltigeAnfrage = -32600;
    static constexpr int UnbekannteMethode = -32601;
    static constexpr int UngueltigeParameter = -32602;
    static constexpr int InternerFehler = -32603;

    McpServer(std::vector<Werkzeug> werkzeuge, std::string name, std::string fassung,
              std::optional<std::string> anweisungen = std::nullopt);

    // Reads requests until the input ends and writes one answer line per request. A failed write
    // raises EinAusgabeFehler; cancellations escaping a tool pass on.
    void LaufeAsync(std::istream& ein, std::ostream& aus, std::stop_token stop = {}) const;

    // The answer line to one input line, or none when the message gets no answer.
    std::optional<std::string> VerarbeiteAsync(std::string_view zeile, std::stop_token stop = {}) const;

    // The `initialize` result; `params` may be absent.
    plattform::JsonWert Initialisiere(const plattform::JsonWert* params) const;
    // The answer line of a `tools/call`.
    std::string RufeAsync(const plattform::JsonWert& id, const plattform::JsonWert* params,
                          std::stop_token stop = {}) const;
    // The tool's entry in `tools/list`.
    static plattform::JsonWert Beschreibe(const Werkzeug& werkzeug);

    static std::string Ergebnis(const plattform::JsonWert& id, plattform::JsonWert ergebnis);
    static std::string Fehler(const plattform::JsonWert& id, int code, std::string_view meldung);

    const std::vector<Werkzeug>& Werkzeuge() const { return werkzeuge_; }

private:
    plattform::JsonWert Verzeichnis() const;

    std::vector<Werkzeug> werkzeuge_;
    std::string name_;
    std::string fassung_;
    std::optional<std::string> anweisungen_;
};

}  // namespace orvane::mcp
