/*
 * Turns this machine's system and processor, or named ones, into the platform words used in
 * archive names. The system is fixed when the program is built, the processor is asked at run
 * time, and Rid and Node feed both into the matching "Fuer" form.
 */
#include "helfer/werkzeugwege/Werkzeugplattform.h"

#include <sys/utsname.h>

namespace orvane::werkzeugwege {

std::string Werkzeugplattform::Arch() {
    utsname name{};
    // A failed uname and any machine name not listed below end as x64.
    if (::uname(&name) != 0) return "x64";
    const std::string_view maschine = name.machine;
    if (maschine == "aarch64" || maschine == "arm64") return "arm64";
    if (maschine == "i386" || maschine == "i486" || maschine == "i586" || maschine == "i686") return "x86";
    return "x64";
}

std::string Werkzeugplattform::System() {
#if defined(__APPLE__)
    return "macos";
#else
    return "linux";
#endif
}

// Differs from NodeFuer for macOS alone: "osx-arm64" here, "darwin-arm64" there. Any system word
// other than "windows" and "macos" counts as Linux.
std::string Werkzeugplattform::RidFuer(std::string_view system, std::string_view arch) {
    if (system == "windows") return "win-" + std::string(arch);
    if (system == "macos") return "osx-" + std::string(arch);
    return "linux-" + std::string(arch);
}

std::string Werkzeugplattform::NodeFuer(std::string_view system, std::string_view arch) {
    if (system == "windows") return "win-" + std::string(arch);
    if (system == "macos") return "darwin-" + std::string(arch);
    return "linux-" + std::string(arch);
}

std::string Werkzeugplattform::Rid() { return RidFuer(System(), Arch()); }

std::string Werkzeugplattform::Node() { return NodeFuer(System(), Arch()); }

}  // namespace orvane::werkzeugwege
