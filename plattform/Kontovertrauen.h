#pragma once

// Which accounts of this computer may listen on a loopback port that is given a prompt, an image
// or an access key: the process's own account, root, and the system accounts below the login
// range, as which packaged servers run (a model server's service account). Any other login
// account of the computer is a stranger, even on 127.0.0.1.
//
// The login range starts at UID_MIN of /etc/login.defs. That file belongs to root and is read as
// the account tools read it: "NAME value" lines, "#" comments, the last entry of a name counts,
// and a number may be decimal, octal (leading 0) or hexadecimal (0x). When the file, the line or
// a valid number is missing, the range starts where the system's tools start it by default.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace orvane::plattform {

class Kontovertrauen {
public:
    // The first uid of the login range when login.defs says nothing usable: 1000 on Linux, 500
    // on macOS (its first login account is 501).
    static const std::uint32_t Vorgabe;

    // Whether a listener of this account may be given what the operator sends.
    static bool Vertraut(std::uint32_t uid);
    // The first uid of the login range of this computer.
    static std::uint32_t Loginbeginn();

    // The same from a login.defs text or file; `Vorgabe` when it names no valid UID_MIN.
    static std::uint32_t LoginbeginnAus(std::string_view loginDefs);
    static std::uint32_t LoginbeginnAus(const std::filesystem::path& datei);
};

}  // namespace orvane::plattform
