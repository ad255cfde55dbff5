#pragma once

// The one-line notes that platform code writes to standard error on its own (a file narrowed to
// the owner, the temporary folder taken instead of the usual one), with the prefix of the program
// they run in, as every other line of that program has it. Each program sets its prefix once at
// start; without one the line stands alone. Lines are written whole under a lock.

#include <string>
#include <string_view>

namespace orvane::plattform {

class Hinweiszeile {
public:
    // For example "Steuerhof-Helfer: ".
    static void SetzeVorsatz(std::string vorsatz);
    static void Schreibe(std::string_view text);
};

}  // namespace orvane::plattform
