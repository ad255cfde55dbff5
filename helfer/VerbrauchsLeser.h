#pragma once

// The token usage of the AI chats on this computer, read from the session logs that Claude Code
// and Codex write, for the usage report of the tick loop.
//
// The logs are JSON lines that only grow. Each file keeps its read position (always the end of a
// complete line), so a round reads only the new bytes, in blocks of 256 KiB; bytes after the last
// line feed wait for the next round. Lines are filtered by byte search before any JSON parsing:
// only answer lines, tool results while a coordination call awaits its result, effort lines and
// the few Codex event kinds below are looked at, everything else is skipped unparsed.
//
// Claude Code writes one answer in several lines with the same message id and growing counts;
// they count once with the largest of each count. Codex writes one `token_count` event per
// answer. Answers are summed per (task, model, effort); the task is the one the chat took with
// the coordination tool `uebernehmen` and gave back with `fertig`, `freigeben` or `blockiert`,
// as their results in the log show.
//
// A report carries a file's full totals, so sending it again is harmless; only an accepted report
// clears the file's changed mark. File states live for the helper's run; a file that became
// shorter is read again from its start. Used by one round at a time, so it holds no lock.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modell/ressourcen/SitzungsVerbrauch.h"
#include "plattform/Uhr.h"

namespace orvane::helfer {

class VerbrauchsLeser {
public:
    static constexpr std::size_t Blockgroesse = 262'144;
    static constexpr std::size_t HoechstensPosten = 500;
    static constexpr std::size_t TextHoechstens = 100;
    static constexpr int AlterTage = 14;

    struct Ordnerlisten {
        std::vector<std::filesystem::path> Claude{};
        std::vector<std::filesystem::path> Codex{};
    };

    // Claude: "projects" beside Claude Code's sessions folder. Codex: "sessions" in `CODEX_HOME`
    // when set and not empty, else in the profile's ".codex".
    static Ordnerlisten Standardordner();

    // `uhr` none: the system clock.
    VerbrauchsLeser(std::string rechner, Ordnerlisten ordner, plattform::Uhr* uhr = nullptr);
    ~VerbrauchsLeser();
    VerbrauchsLeser(const VerbrauchsLeser&) = delete;
    VerbrauchsLeser& operator=(const VerbrauchsLeser&) = delete;

    // Reads what is new and returns the report of every changed file that has a session id.
    std::vector<modell::SitzungsVerbrauch> Lies();
    // The service accepted the report of this session.
    void Gemeldet(std::string_view sitzung);

    // The coordination tool behind a logged tool name: "uebernehmen", "abgeben" or empty.
    static std::string_view Werkzeugart(std::string_view name);

    struct Datei;

private:
    std::string rechner_;
    Ordnerlisten ordner_;
    plattform::Uhr& uhr_;
    std::map<std::string, std::unique_ptr<Datei>> dateien_;
};

}  // namespace orvane::helfer
