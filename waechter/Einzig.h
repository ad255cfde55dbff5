#pragma once

// One watchdog per user logon: an exclusive lock on a file of that name in the user's runtime
// folder ($XDG_RUNTIME_DIR, which lives as long as the logon), else in the user's own temporary
// folder (`plattform::Privattemp`). The lock goes with the process, so a crashed watchdog never
// blocks the next one.

#include <memory>
#include <string_view>

namespace orvane::waechter {

class Einzig {
public:
    // None when another process holds the lock.
    static std::unique_ptr<Einzig> Versuche(std::string_view name);
    ~Einzig();
    Einzig(const Einzig&) = delete;
    Einzig& operator=(const Einzig&) = delete;
    // Releases the lock; a second call does nothing.
    void Dispose();

private:
    explicit Einzig(int datei) : datei_(datei) {}
    int datei_ = -1;
};

}  // namespace orvane::waechter
