#pragma once

// The setup program's entry, apart from what main must do before anything else: the application
// on the host of this process, and the way out. Whatever start-up throws (no usable host, for
// one) ends the program with one line on standard error and exit code 1.
//
// The way out, also when the window was closed while work was under way: the shared pool's
// background work is cancelled and joined while the UI thread's dispatcher still takes what it
// hands back, then that dispatcher ends on the UI thread, which drops the continuations that can
// no longer run there. So no background step touches a static that the exit already destroyed,
// and no UI object is released on a pool thread.

#include <string>
#include <string_view>
#include <vector>

namespace orvane::einrichtung {

class OrvaneEinstieg {
public:
    static constexpr std::string_view Programm = "orvane-steuerhof-einrichtung";

    // `argumente`: the command line, the program path first. The exit code.
    static int Main(const std::vector<std::string>& argumente);
};

}  // namespace orvane::einrichtung
