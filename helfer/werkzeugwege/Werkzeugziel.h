#pragma once

// The vendors' words for this computer's system and processor in archive names and indexes, for
// the folder-archive ways. Each has a form for a named system and processor ("windows", "linux",
// "macos"; "arm64" or any other), and one for this machine.

#include <string>
#include <string_view>
#include <utility>

namespace orvane::werkzeugwege {

struct Werkzeugziel {
    static std::string AdoptiumOs(std::string_view system);
    static std::string AdoptiumArch(std::string_view arch);
    static std::pair<std::string, std::string> Go(std::string_view system, std::string_view arch);
    static std::string Rust(std::string_view system, std::string_view arch);
    static std::string CMake(std::string_view system, std::string_view arch);
    // The standalone Python builds' target triple; none where Python comes from NuGet.
    static std::string PythonZiel(std::string_view system, std::string_view arch);
};

}  // namespace orvane::werkzeugwege
