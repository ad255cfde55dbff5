#pragma once

// One watchdog per account: an exclusive lock on a file of that name in the watchdog's data
// folder (`plattform::Programmsperre`), which no environment variable such as XDG_RUNTIME_DIR or
// TMPDIR moves, and which no other account can write. The lock goes with the process, so a
// crashed watchdog never blocks the next one; the file names the holder's process id.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "plattform/Programmsperre.h"

namespace orvane::waechter {

class Einzig {
public:
    // None when another process holds the lock; `halter` then gets its process id when known.
    // A lock file that cannot be made raises EinAusgabeFehler with the cause.
    static std::unique_ptr<Einzig> Versuche(const std::filesystem::path& ordner, std::string_view name,
                                            std::optional<pid_t>* halter = nullptr);
    ~Einzig() = default;
    Einzig(const Einzig&) = delete;
    Einzig& operator=(const Einzig&) = delete;
    // Releases the lock; a second call does nothing.
    void Dispose() { sperre_->Gib(); }

private:
    explicit Einzig(std::unique_ptr<plattform::Programmsperre> sperre) : sperre_(std::move(sperre)) {}
    std::unique_ptr<plattform::Programmsperre> sperre_;
};

}  // namespace orvane::waechter
