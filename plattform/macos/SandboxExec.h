#pragma once

// The macOS sandbox tool as foreign builds call it: "sandbox-exec -p <profile> <program> <args…>"
// runs the program under the profile given as text. Linux has no counterpart; tests start a
// stand-in of the same call form that runs the program unsandboxed.

#include <string_view>

namespace orvane::plattform::macos {

struct SandboxExec {
    static constexpr std::string_view Programm = "/usr/bin/sandbox-exec";
};

}  // namespace orvane::plattform::macos
