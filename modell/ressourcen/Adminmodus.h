#pragma once

// Admin mode: the installer program with raised rights takes tool orders as files in a fixed
// folder that ordinary users may write, and writes each result beside its order. This class
// names the program and the folders that the helper and the installer share, and checks the
// user identifier that the helper passes when it sets admin mode up.
//
// Paths are given for a system name ("windows", "osx", "linux"; by default the running one),
// joined with that system's separator and computed anew on each call.

#include <optional>
#include <string>
#include <string_view>

#include "modell/bau/Bauvorschriften.h"

namespace orvane::modell {

class Adminmodus {
public:
    // "orvane-steuerhof-installierer.exe" on Windows, without the ending elsewhere.
    static std::string Programmname(std::string_view system = Bauvorschriften::EigenesSystem());
    // Where the installer program lives: the program-files folder, "Orvane", "Steuerhof".
    static std::string ProgrammOrdner(std::string_view system = Bauvorschriften::EigenesSystem());
    // The order folder: the common application-data folder, "Orvane", "Steuerhof", "auftraege".
    static std::string AuftragsOrdner(std::string_view system = Bauvorschriften::EigenesSystem());
    // Where the installer puts tools for all users: the program-files folder, "Orvane", "Werkzeuge".
    static std::string WerkzeugOrdner(std::string_view system = Bauvorschriften::EigenesSystem());

    // The order file the installer answers at once, reading and writing nothing: run through
    // "sudo -n" as an order is, it proves that sudo runs the installer for the order command
    // without asking for a password. No order name has this form.
    static constexpr std::string_view Probeauftrag = "bereit.json";
    // The installer's answer to it, on standard output, with exit code 0.
    static constexpr std::string_view Probeantwort = "Installierer bereit.";

    // A new order name: 32 random lower-case hexadecimal digits.
    static std::string NeuerAuftragsname();
    static bool GueltigerAuftragsname(std::string_view name);
    // The order file "<name>.json" and its result file "<name>.ergebnis.json" in the order
    // folder; a name that NeuerAuftragsname could not have made raises ArgumentFehler.
    static std::string AuftragsDatei(std::string_view name,
                                     std::string_view system = Bauvorschriften::EigenesSystem());
    static std::string ErgebnisDatei(std::string_view name,
                                     std::string_view system = Bauvorschriften::EigenesSystem());

    // A Windows security identifier of a user: "S-1-" then digits and single dashes, 5 to 184
    // characters, not ending in a dash.
    static bool GueltigeSid(std::optional<std::string_view> sid);
};

}  // namespace orvane::modell
