#pragma once

// The user's PATH as Windows keeps it (HKCU\Environment, value "Path", REG_EXPAND_SZ) and the
// announcement of a changed environment to the running programs (WM_SETTINGCHANGE with
// "Environment"). This machine has no registry: the stand-in keeps the value in memory for the
// process and counts the announcements, so the Windows form of tool activation runs here.

#include <cstddef>
#include <string>

namespace orvane::plattform::windows {

class BenutzerPfad {
public:
    // The raw value, references not expanded; empty when it is not set.
    static std::string Lesen();
    // Stores the value and tells the running programs.
    static void Schreiben(const std::string& text);
    static std::size_t Bekanntgaben();
};

}  // namespace orvane::plattform::windows
