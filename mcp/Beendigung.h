#pragma once

// How the MCP server ends when its agent program (or the closed terminal) asks it to: SIGTERM,
// SIGHUP and SIGINT end it alike. A step that must not be cut in two (handing in one journal entry
// and removing it from the journal) runs as an `Abschnitt`; an end asked for meanwhile waits until
// the step is through, at most `Frist`, and then ends the program with the signal it got. Outside
// such a step the program ends at once, as it always did.

#include <chrono>

namespace orvane::mcp {

class Beendigung {
public:
    // A service call's time limit with a margin: a step that hangs longer is cut all the same.
    static constexpr std::chrono::seconds Frist{20};

    // Blocks the three signals in the calling thread and every thread started after it, ignores
    // SIGPIPE (a closed standard output ends in a failed write, not in a signal) and starts the
    // thread that waits for them. Call first thing in main, before any other thread starts.
    static void Einrichten();

    // Whether an end was asked for: a loop of steps stops at the next boundary.
    static bool Angefordert();

    // One step that the end waits for. `Begonnen` is false when the end was asked for before: the
    // step is then not to begin.
    class Abschnitt {
    public:
        Abschnitt();
        ~Abschnitt();
        Abschnitt(const Abschnitt&) = delete;
        Abschnitt& operator=(const Abschnitt&) = delete;
        bool Begonnen() const { return begonnen_; }

    private:
        bool begonnen_ = false;
    };
};

}  // namespace orvane::mcp
