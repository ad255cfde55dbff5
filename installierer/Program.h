#pragma once

// The installer program: command line, set-up, one order or the whole orders folder, removal.
//
//   --einrichten [benutzer]                     set up (Windows: SID; Linux: user name)
//   --abmelden [--programm] [--werkzeuge]       remove the task (drop-in) and the named folders
//   --auftraege                                 process the orders folder (the scheduled task)
//   --auftrag <datei>                           process one order (sudo on Linux); the file
//                                               "bereit.json" is answered without reading it
//
// Exit codes: 0 success, 1 failure, 2 wrong usage or a refused argument. Results go to standard
// output, failures to standard error prefixed "Installierer: ".
//
// Everything the program touches of the machine is in `Rahmen`, so tests run it over a root
// folder of their own and a stand-in Windows. No option or environment variable moves the orders
// or the tools folder: sudo runs this program on the user's behalf.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stop_token>
#include <string>
#include <vector>

#include "helfer/werkzeugwege/Werkzeugwege.h"
#include "plattform/Http.h"
#include "plattform/windows/IWindows.h"

namespace orvane::installierer {

struct Rahmen {
    // "windows", "linux" or "osx".
    std::string System = "linux";
    // The machine's root; tests give a folder of their own.
    std::filesystem::path Wurzel = "/";
    bool Erhoeht = false;
    std::optional<std::filesystem::path> EigenerPfad{};
    // Needed for the system "windows".
    std::shared_ptr<plattform::IWindows> Windows{};
    // Base64 DER key that verifies the catalogue; the build's product key.
    std::string Schluessel{};
    plattform::HttpOptionen Http{};
    // Builds the ways over the tools folder; by default the system-wide ways.
    std::function<werkzeugwege::Werkzeugwege::Tabelle(std::shared_ptr<const plattform::WebHttp>,
                                                      const std::filesystem::path&)>
        Wege{};
    // Where the sudoers drop-in goes (Linux); below `Wurzel`.
    std::filesystem::path SudoersOrdner = "etc/sudoers.d";
    std::ostream* Aus = nullptr;
    std::ostream* Fehler = nullptr;
    // Called once a command line is valid, before anything is done: a run as root sets its umask
    // and limits here (Rootlauf); a text refuses the run with exit code 1.
    std::function<std::optional<std::string>()> Vorbereiten{};
};

class Program {
public:
    static constexpr const char* Aufruf =
        "Aufruf: orvane-steuerhof-installierer --einrichten [benutzer] | --abmelden [--programm] [--werkzeuge] | "
        "--auftraege | --auftrag <datei>";
    static constexpr const char* Kennung = "Orvane-Steuerhof-Installierer";
    static constexpr const char* Dropin = "orvane-steuerhof-installierer";

    explicit Program(Rahmen rahmen);

    // The machine as this process sees it: its system, whether it runs as root (then the run's
    // umask and limits are set before anything is done, Rootlauf), its own path and the catalogue
    // key `schluessel`.
    static Rahmen Systemrahmen(std::string schluessel);
    // Runs the command line `argv` over `rahmen`; failures of any kind end with one line on
    // standard error and exit code 1.
    static int Hauptprogramm(Rahmen rahmen, int argc, char** argv);

    // `argumente` without the program name.
    int Main(const std::vector<std::string>& argumente);

    // The machine's folders below `Wurzel`.
    std::filesystem::path ProgrammOrdner() const;
    std::filesystem::path AuftragsOrdner() const;
    std::filesystem::path WerkzeugOrdner() const;
    std::filesystem::path DotnetOrdner() const;

    // Runs a program with a limit of 120 seconds, reports a non-zero exit code on standard error
    // and returns it.
    int Laufe(const std::string& programm, const std::vector<std::string>& argumente);
    // Puts the program into its fixed place and returns that path.
    std::filesystem::path Kopieren();
    std::shared_ptr<const plattform::WebHttp> Http() const;

    // The name may be handed to the elevation tools and written into a sudoers line.
    static bool Sicher(std::string_view name);
    // The sudoers drop-in that lets `benutzer` alone run the installer on one order file.
    static std::string Sudoers(std::string_view benutzer, const std::filesystem::path& programm,
                               const std::filesystem::path& auftragsOrdner);

private:
    int Einrichten(const std::vector<std::string>& argumente);
    int EinrichtenWindows(std::optional<std::string> sid);
    int EinrichtenUnix(const std::optional<std::string>& benutzer);
    int Abmelden(const std::vector<std::string>& flags);
    int AuftraegeAsync();
    int AuftragAsync(const std::string& datei);
    std::filesystem::path Ort(const std::string& systemPfad) const;
    // The folder chain down to `ordner` is root's alone (Ordnerkette); returns where it really is.
    std::filesystem::path Sichere(const std::filesystem::path& ordner);
    // Where `ordner` really is for an order or the removal, its chain checked again (Ordnerkette).
    std::filesystem::path Echt(const std::filesystem::path& ordner) const;
    // The orders folder below its real parent: the user's folder itself is never a link.
    std::filesystem::path EchterAuftragsOrdner() const;
    class AdminLauf Lauf() const;

    Rahmen r_;
    std::ostream& aus_;
    std::ostream& fehler_;
    // Folders of the installer that set-up found writable by others and mended.
    std::vector<std::string> gesichert_;
};

}  // namespace orvane::installierer
