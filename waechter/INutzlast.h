#pragma once

#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "modell/ressourcen/Herzschlag.h"
#include "waechter/NutzlastMeldung.h"

namespace orvane::waechter {

// The supervised program (the helper).
class INutzlast {
public:
    virtual ~INutzlast() = default;
    virtual bool Laeuft() = 0;
    virtual void Starte(const std::filesystem::path& programm) = 0;
    // Stops the program; `grund`, when given, says in the log why the watchdog ends it.
    virtual void Halte(std::string_view grund = {}) = 0;
    // Its last output lines, joined with "\n".
    virtual std::string Protokoll(int zeilen) = 0;
    // Why the program does not start or its log cannot be written; none while all is well.
    virtual std::optional<std::string> Stoerung() { return std::nullopt; }
};

// The supervised program's state probe; none when it did not answer.
class INutzlastZustand {
public:
    virtual ~INutzlastZustand() = default;
    virtual std::optional<NutzlastMeldung> ZustandAsync(std::stop_token stop) = 0;
};

// A new build of the watchdog run in probe mode.
class IStarterProbe {
public:
    virtual ~IStarterProbe() = default;
    virtual bool Laeuft() = 0;
    virtual void Starte(const std::filesystem::path& programm) = 0;
    virtual void Beende() = 0;
    virtual std::optional<modell::Herzschlag> Herzschlag() = 0;
};

}  // namespace orvane::waechter
