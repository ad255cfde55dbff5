#pragma once

// Stand-ins for the macOS signing and packaging tools (security, codesign, pkgbuild, xcrun, ...)
// as small shell programs in a folder of their own. Each logs one line per call to a shared log,
// "<name> <arguments joined by blanks>", followed by "  < <line>" for every line it read on
// standard input (only `security -i` reads it), and answers as scripted: the answer of the first
// argument that does not begin with "-" (for "-i": the first word read), else the empty text
// and exit code 0. A script for "<first>.<second>" word wins over one for the first word alone
// ("xcrun notarytool submit"). Without a script, an "--output" argument gets an empty file written.
//
//     Werkzeugattrappe w;
//     w.Antworte("security", "find-identity", "  1) ABC... \"Developer ID Application: X\"\n");
//     w.Finde("security")  → the stand-in's path

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/attrappen/TempOrdner.h"

namespace orvane::attrappen {

class Werkzeugattrappe {
public:
    Werkzeugattrappe();

    // Creates the stand-in `name` (also implied by Antworte).
    void Programm(std::string_view name);
    void Antworte(std::string_view name, std::string_view wort, std::string_view ausgabe, int code = 0);
    // The stand-in also prints what it read on standard input for `wort` (a tool that echoes).
    void Echo(std::string_view name, std::string_view wort);
    // The stand-in's path when there is one, else the name as it stands.
    std::string Finde(std::string_view name) const;
    std::string Protokoll() const;

private:
    TempOrdner ordner_;
};

}  // namespace orvane::attrappen
