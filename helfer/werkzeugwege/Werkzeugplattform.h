#pragma once

// The words for this computer's system and processor that the vendors put into their archive
// names. On Windows they are "win-" plus the processor; elsewhere the vendors' own words for the
// system ("linux-x64", "osx-arm64"), which never start with "win".

#include <string>
#include <string_view>

namespace orvane::werkzeugwege {

struct Werkzeugplattform {
    // "x86", "arm64" or "x64" for this machine's processor.
    static std::string Arch();
    // The .NET runtime identifier, also used by the PowerShell archives.
    static std::string Rid();
    // The Node.js distribution's platform word.
    static std::string Node();

    // The same for a named system ("windows", "linux", "macos") and processor word.
    static std::string RidFuer(std::string_view system, std::string_view arch);
    static std::string NodeFuer(std::string_view system, std::string_view arch);
    // This machine's system name: "windows", "macos" or "linux".
    static std::string System();
};

}  // namespace orvane::werkzeugwege
