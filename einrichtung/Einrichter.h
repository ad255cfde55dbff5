#pragma once

// The install engine: the one part of the setup program that changes the computer. Each
// operation runs a fixed sequence of named steps, reports every finished step to the caller's
// sink and returns all of them. A step fails with the message of an I/O, access,
// invalid-operation or system error (file operations, registration commands and the engine's own
// checks raise these); any other error ends the whole operation.
//
// Operations run one at a time: a second caller waits until the first has finished, so two
// pages' buttons cannot race on the same program root.
//
// The program root after an installation:
//
//   <program>                fixed copies of helper, MCP server, watchdog and (not on macOS)
//                            this program; the paths registered with the system
//   <program>.alt-<ticks>    a copy that was in use when it was replaced; removed next time
//   plugin/                  the Claude Code plugin, a marketplace folder
//   fassungen/<number>/      the release: all programs of the package and its plugin
//   stand.json               the release state the watchdog reads and carries on, replaced
//                            through "stand.json.neu"

#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "einrichtung/Eingabe.h"
#include "einrichtung/Einstellungsdatei.h"
#include "einrichtung/IProzesse.h"
#include "einrichtung/ISystemdienste.h"
#include "einrichtung/Orte.h"
#include "einrichtung/Pruefung.h"
#include "einrichtung/Schritt.h"
#include "einrichtung/Zustand.h"
#include "plattform/Uhr.h"

namespace orvane::einrichtung {

class Einrichter {
public:
    // Gets each finished step on the engine's thread; the pages move it to the UI thread. It must
    // not call the engine: the operation that reports holds it.
    using Melder = std::function<void(const Schritt&)>;
    // True when the helper's local interface answers on "/zustand". Raises
    // `plattform::FremdesKonto` when another account holds the port; the step then fails with
    // its text.
    using Probe = std::function<bool(std::stop_token)>;
    using Schritte = std::vector<Schritt>;

    static constexpr std::string_view Helfer = "orvane-steuerhof-helfer";
    static constexpr std::string_view Mcp = "orvane-steuerhof-mcp";
    static constexpr std::string_view Waechter = "orvane-steuerhof-waechter";
    static constexpr std::string_view Einrichtung = "orvane-steuerhof-einrichtung";
    static constexpr std::string_view Installierer = "orvane-steuerhof-installierer";
    static constexpr std::string_view Plugin = "orvane-steuerhof@orvane-steuerhof";
    static constexpr std::string_view Marktplatz = "orvane-steuerhof";
    static constexpr std::string_view NichtEingerichtet = "Der Steuerhof ist auf diesem Rechner nicht eingerichtet.";
    // What a step yields to be listed as having nothing to do.
    static const std::string Ueberspringen;

    // The steps of one running operation.
    class Liste {
    public:
        explicit Liste(Melder melder) : melder_(std::move(melder)) {}

        // Appends, hands to the sink; false exactly for `Fehler`.
        bool Melde(std::string name, SchrittStand stand, std::optional<std::string> meldung);
        // Runs one step: its text becomes the detail, `Ueberspringen` gives `NichtsZuTun`, the
        // error kinds a step may fail with give `Fehler`. False when it failed.
        bool TueAsync(std::string name, const std::function<std::optional<std::string>()>& schritt);
        const Schritte& Ergebnis() const { return schritte_; }

    private:
        Melder melder_;
        Schritte schritte_{};
    };

    // `dienste`, `prozesse` and `pruefung` must outlive the engine.
    Einrichter(Orte orte, ISystemdienste& dienste, IProzesse& prozesse, const Pruefung& pruefung, std::string paket,
               Probe helferAntwortet, int systemart, plattform::Uhr& uhr = plattform::Uhr::System());

    Schritte InstallierenAsync(const Eingabe& e, const Melder& melder, std::stop_token abbruch = {});
    Schritte FortsetzenAsync(const Melder& melder, std::stop_token abbruch = {});
    Schritte SchluesselErsetzenAsync(const std::string& adresse, const std::string& schluessel, const Melder& melder,
                                     std::stop_token abbruch = {});
    Schritte AuswahlSpeichernAsync(const std::optional<std::string>& rechner,
                                   const modell::Tabelle<std::optional<std::string>>& repos,
                                   const modell::Liste<std::string>& bauen, const Melder& melder,
                                   bool alleBauen, std::stop_token abbruch = {});
    Zustand ZustandAsync(std::stop_token abbruch = {});
    Schritte DeinstallierenAsync(const Melder& melder, std::stop_token abbruch = {});

    const Orte& Ortsangaben() const { return orte_; }
    // The program's file name on this system ("<name>.exe" on Windows).
    std::string Dateiname(std::string_view programm) const;
    // The fixed copy in the program root.
    std::string Ziel(std::string_view programm) const;
    // A blank name gives the network name, others lose their outer white space.
    static std::string Rechnername(const std::optional<std::string>& text);

    // Placement of programs, plugin and release store; the root and its release number.
    std::string ProgrammeAblegenAsync(std::stop_token abbruch);
    // The release number that was recorded.
    std::string FassungAblegen();
    // "aktiv" of a "stand.json", or null.
    static std::optional<std::string> Fassung(const std::filesystem::path& stand);
    // The version built into this program, "0.0.0.0" without.
    static std::string EigeneFassung();
    // A data item of the package, or of a macOS bundle's resource folder.
    static std::string DatenIn(const std::string& paket, std::string_view name);
    // Copies over `ziel`; a target in use is moved to "<ziel>.alt-<ticks>" first.
    static void Ersetze(const std::filesystem::path& quelle, const std::filesystem::path& ziel);
    // Deletes the "*.alt-*" files below `ordner` that can go.
    static void AltesWegraeumen(const std::filesystem::path& ordner);
    // Watchdog, then helper, in the root and in every release folder.
    std::vector<std::string> LaufendeProgramme() const;
    // True when the folder is gone, false when a delayed process removes it (Windows only).
    bool OrdnerLeeren(const std::string& ordner);
    // The delayed removal's PowerShell command.
    static std::string LoeschBefehl(std::string_view ordner);

private:
    // The selection as the settings object holds it: the repositories (null folders kept), the
    // build-rule names of a "bauen" array (null gives "") and whether "bauen" is "alle".
    static modell::Tabelle<std::optional<std::string>> ReposVon(const plattform::JsonWert& einstellungen);
    static modell::Liste<std::string> BauenVon(const plattform::JsonWert& einstellungen);
    static bool AlleBauenVon(const plattform::JsonWert& einstellungen);
    // A member that is a text; missing, null or of another kind gives null.
    static std::optional<std::string> TextVon(const plattform::JsonWert& objekt, const char* name);

    Schritte Installieren(const Eingabe& e, const Melder& melder, std::stop_token abbruch);
    // The check of the package that runs before anything is stopped or touched.
    std::vector<std::string> Pflichtprogramme() const;
    void PaketPruefen() const;
    std::string FassungDesPakets() const;
    bool PruefeSchluessel(Liste& liste, std::string_view name, const std::string& adresse,
                          const std::string& schluessel, std::optional<std::string>& normal, std::stop_token abbruch);
    void ProbeAsync(Liste& liste, std::stop_token abbruch);
    void PluginEintragenAsync(Liste& liste, std::stop_token abbruch);
    void PluginAustragenAsync(Liste& liste, std::stop_token abbruch);

    Orte orte_;
    ISystemdienste& dienste_;
    IProzesse& prozesse_;
    const Pruefung& pruefung_;
    std::string paket_;
    Probe helferAntwortet_;
    int systemart_;
    plattform::Uhr& uhr_;
    std::mutex einzeln_;
};

}  // namespace orvane::einrichtung
