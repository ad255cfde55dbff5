#pragma once

// The stand-in for the Windows services: it records every command line, keeps a copy of every
// file that a command line names when the command runs (the task definition is deleted right
// after "schtasks /create"), and answers with scripted exit codes.

#include "plattform/windows/IWindows.h"

#include <map>
#include <mutex>

namespace orvane::plattform {

struct WindowsAufruf {
    std::string Programm{};
    std::vector<std::string> Argumente{};
    bool Erhoeht = false;
};

class WindowsAttrappe : public IWindows {
public:
    bool ErhoehtAntwort = true;
    std::optional<std::string> Sid = std::string("S-1-5-21-1000-2000-3000-1001");
    // Exit code of a raised start; none: no process started.
    std::optional<int> ErhoehtCode = 0;
    // Exit codes by program file name ("schtasks", "icacls", "powershell.exe"); others give 0.
    std::map<std::string, int> Codes{};
    // Program file names that do not start.
    std::vector<std::string> StartetNicht{};

    bool Erhoeht() const override { return ErhoehtAntwort; }
    std::optional<std::string> BenutzerSid() const override { return Sid; }
    std::optional<int> StarteErhoeht(const std::filesystem::path& programm,
                                     const std::vector<std::string>& argumente) override;
    int Laufe(const std::string& programm, const std::vector<std::string>& argumente, int sekunden) override;
    std::string Systemordner() const override { return "C:\\Windows\\System32"; }

    std::vector<WindowsAufruf> Aufrufe() const;
    // The content of a file that an argument named when its command ran (the last one).
    std::optional<std::string> Datei(const std::string& pfad) const;

private:
    mutable std::mutex sperre_;
    std::vector<WindowsAufruf> aufrufe_;
    std::map<std::string, std::string> dateien_;
};

}  // namespace orvane::plattform
