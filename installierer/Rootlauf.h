#pragma once

// What a run as root sets before it touches anything: the caller's umask and resource limits
// reach a program that sudo or pkexec starts, and would otherwise shape root's files (a umask of
// 077 leaves tools nobody else can run, 000 leaves folders anyone may write) or split its writes
// (a file-size limit kills the run between removing a tool and rewriting the record).

#include <optional>
#include <string>

namespace orvane::installierer {

class Rootlauf {
public:
    // umask 022, SIGXFSZ ignored (a write past a limit then fails with EFBIG and is cleaned up),
    // and the limits that can cut a run short raised to their hard maximum, or higher where root
    // may. Returns the German refusal when a limit stays too low, else none; nothing has been
    // written either way.
    static std::optional<std::string> Vorbereite();
    // The limits alone, as above.
    static std::optional<std::string> HebeGrenzen();
};

}  // namespace orvane::installierer
