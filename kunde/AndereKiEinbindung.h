#pragma once

// Registers the system with the agent programs other than Claude Code (which gets its plugin):
// the Gemini command-line program, Antigravity and Codex. In their configuration files below the
// user's home folder it enters the MCP server with the agent kind as argument, gives Codex a
// `notify` command that posts each finished turn to the helper's local interface, removes the
// hooks older versions left in the Gemini settings, and keeps a block of working rules between
// two markers in the agents' instruction files.
//
// Every edit is idempotent: a file is written only when its content changes, and blocks of
// earlier versions (either marker style) are replaced, never doubled. Files are edited in place,
// UTF-8 without byte-order mark, as the one writer keeps a user's file (plattform::Datei). A file
// that does not parse or cannot be written is one failure of its own: the other files are edited
// all the same, and every failure is reported, each naming its file.
//
// The building blocks serve the setup program's removal as well, in their removing form.

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/Json.h"

namespace orvane::kunde {

class AndereKiEinbindung {
public:
    static constexpr std::string_view Servername = "steuerhof";
    static constexpr std::string_view Anfang = "steuerhof:anfang";
    static constexpr std::string_view Ende = "steuerhof:ende";
    static constexpr std::string_view CodexTabelle = "[mcp_servers.steuerhof]";
    static constexpr std::string_view GeminiHook = "/hook/gemini/";
    // The MCP program in the fixed program folder.
    static constexpr std::string_view McpProgramm = "orvane-steuerhof-mcp";
    // The rules block, 1,758 characters: a leading line feed, marker lines ending in a line feed,
    // the lines between them in CR LF.
    static const std::string Regelblock;

    using Geschrieben = std::vector<std::string>;

    // The program root above a release store (".../fassungen/<version>" gives "..."), else the
    // folder itself; trailing separators removed, made absolute.
    static std::filesystem::path FesterOrdner(const std::filesystem::path& programmordner);

    // The paths written, in the order of writing. Every file is handled: the failures of those
    // that could not be (each message names its file) go to `fehler`, in order.
    static Geschrieben Eintragen(const std::filesystem::path& heim, const std::string& mcpProgramm, int port,
                                 std::vector<std::exception_ptr>& fehler);
    // The same, raising the first failure once every file was handled.
    static Geschrieben Eintragen(const std::filesystem::path& heim, const std::string& mcpProgramm, int port);
    // Removes what the helper entered, for the uninstall: the server entry, the Gemini hooks and
    // the marked blocks. The paths changed or deleted, in the order handled; missing files are
    // skipped. Errors end the removal after the files before were changed.
    static Geschrieben Austragen(const std::filesystem::path& heim);

    static void Json(const std::filesystem::path& datei, bool anlegen,
                     const std::function<void(plattform::JsonWert& wurzel)>& aenderung, Geschrieben& geschrieben);
    static void Text(const std::filesystem::path& datei, const std::function<std::string(const std::string&)>& aenderung,
                     Geschrieben& geschrieben);
    static void Regeln(const std::filesystem::path& datei, bool hinzufuegen, Geschrieben& geschrieben);

    static void ServerSetzen(plattform::JsonWert& wurzel, const std::string& mcpProgramm, std::string_view art);
    static void ServerEntfernen(plattform::JsonWert& wurzel);
    static void HooksEntfernen(plattform::JsonWert& wurzel);
    static std::string CodexEintragen(const std::string& text, const std::string& mcpProgramm, int port);
    static std::string BloeckeEntfernen(std::string_view text);
    static std::vector<std::filesystem::path> AntigravityDateien(const std::filesystem::path& gemini);

    // The TOML form of a path: a literal string, or a basic string with escapes when the path
    // holds a quote or a control character that a literal string cannot carry.
    static std::string TomlText(std::string_view text);
};

}  // namespace orvane::kunde
