/*
 * Translates the system and processor words into the spellings that individual vendors use for
 * their downloads. Unknown systems fall back to Linux, and any processor other than arm64 falls
 * back to 64-bit x86, so "x86" gets an x64 word too.
 */
#include "helfer/werkzeugwege/Werkzeugziel.h"

namespace orvane::werkzeugwege {

namespace {

bool Arm(std::string_view arch) { return arch == "arm64"; }

}  // namespace

std::string Werkzeugziel::AdoptiumOs(std::string_view system) {
    if (system == "windows") return "windows";
    if (system == "macos") return "mac";
    return "linux";
}

std::string Werkzeugziel::AdoptiumArch(std::string_view arch) { return Arm(arch) ? "aarch64" : "x64"; }

std::pair<std::string, std::string> Werkzeugziel::Go(std::string_view system, std::string_view arch) {
    const std::string os = system == "windows" ? "windows" : system == "macos" ? "darwin" : "linux";
    return {os, Arm(arch) ? "arm64" : "amd64"};
}

// Builds the target triple: "macos" with "arm64" gives "aarch64-apple-darwin".
std::string Werkzeugziel::Rust(std::string_view system, std::string_view arch) {
    const std::string cpu = Arm(arch) ? "aarch64" : "x86_64";
    if (system == "windows") return cpu + "-pc-windows-msvc";
    if (system == "macos") return cpu + "-apple-darwin";
    return cpu + "-unknown-linux-gnu";
}

std::string Werkzeugziel::CMake(std::string_view system, std::string_view arch) {
    if (system == "windows") return Arm(arch) ? "windows-arm64.zip" : "windows-x86_64.zip";
    // One universal archive covers both processors, so arch is ignored here.
    if (system == "macos") return "macos-universal.tar.gz";
    return Arm(arch) ? "linux-aarch64.tar.gz" : "linux-x86_64.tar.gz";
}

std::string Werkzeugziel::PythonZiel(std::string_view system, std::string_view arch) {
    if (system == "windows") return "";
    // Python builds are named by the same triples as Rust, so a change in Rust changes the Python
    // target as well.
    return Rust(system, arch);
}

}  // namespace orvane::werkzeugwege
