#pragma once

// The installer's side of admin mode: the scheduled task that the signed-in user may start on
// Windows (its definition, the command lines that create it and set its rights), reading an order
// file and the check every order passes before anything is installed or removed. The folders
// and the program name shared with the helper are modell::Adminmodus.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modell/ressourcen/AdminAuftrag.h"
#include "modell/ressourcen/Werkzeugkatalog.h"

namespace orvane::installierer {

struct Pruefung {
    // None: the order may be carried out.
    std::optional<std::string> Ablehnung{};
    // Set once the signed catalogue was read, also when a later step refuses.
    std::optional<modell::Werkzeugkatalog> Katalog{};
};

class Adminmodus {
public:
    static constexpr std::string_view Aufgabenname = "Orvane Steuerhof Installierer";
    static constexpr std::string_view Installieren = "werkzeug-installieren";
    static constexpr std::string_view Entfernen = "werkzeug-entfernen";
    // A refused value is echoed with at most this many characters.
    static constexpr std::size_t Echo = 200;

    // SDDL: full access for administrators and the system, read and execute (start) for the one
    // user. An invalid SID raises ArgumentFehler "Ungültige SID." for "benutzerSid".
    static std::string Sicherheitsbeschreibung(std::string_view benutzerSid);
    // The task definition text, lines joined with CR LF; written to disk as UTF-16LE with BOM.
    static std::string AufgabeXml(std::optional<std::string_view> programm, std::string_view benutzerSid);
    // Arguments of "schtasks" that create (or replace) the task from the definition file.
    static std::vector<std::string> AufgabeAnlegen(std::string_view xmlDatei);
    // Arguments of Windows PowerShell that store the descriptor on the registered task.
    static std::vector<std::string> AufgabeRechteSetzen(std::string_view benutzerSid);
    // "<system folder>\WindowsPowerShell\v1.0\powershell.exe".
    static std::string PowerShell(std::string_view systemordner);

    // The order of an order file; malformed JSON, JSON of another shape and `null` give none.
    static std::optional<modell::AdminAuftrag> Lies(std::string_view text);
    // The order check; never raises for bad content. `schluessel` is the catalogue key.
    static Pruefung Pruefe(const modell::AdminAuftrag& a, std::string_view schluessel);

    // UTF-8 to UTF-16 little-endian with byte-order mark.
    static std::string Utf16Le(std::string_view text);
};

}  // namespace orvane::installierer
