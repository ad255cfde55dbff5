#pragma once

// The command-line mode: the MCP server's tools run from a shell, without the protocol.
//
//     orvane-steuerhof-mcp werkzeug                          lists the tools
//     orvane-steuerhof-mcp werkzeug <name> --hilfe           explains one
//     orvane-steuerhof-mcp werkzeug <name> schluessel=wert …  runs one and prints its answer
//
// An agent whose running server is older than the installed program reaches new tools this way.
// There is no required-argument check here: the tool gets the object as given.

#include <optional>
#include <ostream>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "mcp/protokoll/Werkzeug.h"
#include "plattform/Json.h"

namespace orvane::mcp {

class Befehlszeile {
public:
    // `rest` are the arguments after "werkzeug". Yields the exit code: 0, or 2 for an unknown
    // tool or malformed pairs.
    static int LaufeAsync(const std::vector<Werkzeug>& werkzeuge, const std::vector<std::string>& rest,
                          std::ostream& aus, std::stop_token stop = {});
    // The arguments object of key=value pairs, keys in the order of first appearance; a repeated
    // key collects its values in an array. None when a pair has no "=" or begins with one.
    static std::optional<plattform::JsonWert> Argumente(const std::vector<std::string>& paare);
    // "true" and "false" as booleans, a bracketed or braced text as the JSON it holds, everything
    // else as the string it is.
    static plattform::JsonWert Wert(std::string_view text);
    static std::string HilfeText(const Werkzeug& werkzeug);
    // The first sentence: up to a ". " after the first character.
    static std::string Kurz(std::string_view text);

    static bool IstHilfewort(std::string_view wort);
};

}  // namespace orvane::mcp
