#pragma once

// Programs that hold the computer's key to the service or the courier keys mark themselves not
// dumpable at their start: a crash then leaves no core file with the keys in it, and other
// processes of the same account (an agent among them) can neither attach a debugger nor read the
// process's memory. Programs started from such a process are dumpable again (the mark does not
// survive exec).
//
// For debugging, `ORVANE_KERNABBILD=1` in the environment leaves the program as it was; it says
// so in one line on standard error.

#include <string_view>

namespace orvane::plattform {

class Kernabbild {
public:
    static constexpr std::string_view Variable = "ORVANE_KERNABBILD";

    // Marks this process not dumpable, unless the variable is "1". True when marked. On systems
    // without such a mark nothing happens (false).
    static bool VerwehrenAbJetzt();
    // Whether this process is dumpable now (a system without the mark: true).
    static bool Abbildbar();
};

}  // namespace orvane::plattform
