#pragma once

// Process priority: the helper raises its own at start, so that its ticks keep their rhythm
// beside busy builds, and lowers that of build-step processes, so that a build never makes the
// computer sluggish for its operator.
//
// The classes are the system-neutral ones the programs speak of. On Linux they map onto nice
// values (Idle 19, BelowNormal 10, Normal 0, AboveNormal -5, High -10, RealTime -20, or a
// real-time scheduling policy); a nice value in between counts as the class it lies in. Linux
// keeps the nice value per thread, so a class is set on every thread of the process; threads
// started later inherit it.

#include <sys/types.h>

#include <optional>
#include <utility>

namespace orvane::plattform {
class Prozess;
}

namespace orvane::kunde {

enum class Vorrang { Idle, BelowNormal, Normal, AboveNormal, High, RealTime };

class Prozessvorrang {
public:
    using Ergebnis = std::pair<bool, std::optional<Vorrang>>;

    // Whether to raise from the current class, and to which: Idle, BelowNormal and Normal go to
    // AboveNormal; higher classes stay.
    static Ergebnis Ziel(Vorrang aktuell);
    // Raises this process to AboveNormal when `Ziel` says so: (true, AboveNormal). Otherwise, or
    // when the system refuses (a user may not lower a nice value), (false, none); never raises.
    static Ergebnis Heben();
    // Sets a process to BelowNormal; a process that has ended or that may not be changed is
    // left alone. A pid that names no process (0 or less) is an argument error.
    static void Senken(pid_t pid);
    static void Senken(const plattform::Prozess& prozess);

    // The class a process runs in now, none when it cannot be read.
    static std::optional<Vorrang> Klasse(pid_t pid);
};

}  // namespace orvane::kunde
