#pragma once

// A new watchdog build in probe mode: started with "--probe --ort <folder> --eltern <pid>", it
// keeps replacing its heartbeat file while this process lives. The file goes through a ".neu"
// neighbour, so a half-written heartbeat is never read; `Starte` removes a stale one first.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "modell/ressourcen/Herzschlag.h"
#include "plattform/Prozess.h"
#include "waechter/INutzlast.h"

namespace orvane::waechter {

class StarterProbe final : public IStarterProbe {
public:
    StarterProbe(std::filesystem::path ort, std::string dateiname);
    ~StarterProbe() override;

    bool Laeuft() override;
    void Starte(const std::filesystem::path& programm) override;
    void Beende() override;
    std::optional<modell::Herzschlag> Herzschlag() override;

    static void Schlage(const std::filesystem::path& ordner, const modell::Herzschlag& h, const std::string& dateiname);
    // False for a process that has ended, also while it is a zombie, and for an unused id.
    static bool Lebt(long pid);

private:
    std::filesystem::path ort_;
    std::string dateiname_;
    std::unique_ptr<plattform::Prozess> prozess_;
};

}  // namespace orvane::waechter
