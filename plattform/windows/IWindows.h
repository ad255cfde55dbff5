#pragma once

// The few Windows services the privileged installer needs: whether the process holds raised
// rights, the signed-in user's security identifier, a raised start through the shell's "runas"
// verb, and running the system's own tools (schtasks, icacls, Windows PowerShell) with a time
// limit. This Linux build has no Windows; `WindowsAttrappe` stands in for it and records what
// was asked.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane::plattform {

class IWindows {
public:
    virtual ~IWindows() = default;

    // The process token is elevated.
    virtual bool Erhoeht() const = 0;
    // The SID of the user running the process; none when it cannot be told.
    virtual std::optional<std::string> BenutzerSid() const = 0;
    // Starts `programm` through the shell with the elevation verb and waits for it; none when no
    // process was started (declined prompt, missing file).
    virtual std::optional<int> StarteErhoeht(const std::filesystem::path& programm,
                                             const std::vector<std::string>& argumente) = 0;
    // Runs a program directly (no shell), its output on the caller's console, and returns its exit
    // code. A program that does not start raises EinAusgabeFehler "<programm> liess sich nicht
    // starten."; one that runs longer than `sekunden` is ended with its tree and raises
    // AbbruchFehler "<datei> antwortete nicht innert <sekunden> s.".
    virtual int Laufe(const std::string& programm, const std::vector<std::string>& argumente, int sekunden) = 0;
    // The system folder ("C:\Windows\System32").
    virtual std::string Systemordner() const = 0;
};

}  // namespace orvane::plattform
