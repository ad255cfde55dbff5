#pragma once

// The system's keep-awake facility: while it is held, the computer does not fall asleep on its
// own. `Halte` is called on every tick while the service wants this computer awake and must be
// cheap when already held; `Gib` ends it.
//
// On Linux the facility is a logind inhibitor lock of the kind "sleep:idle" in block mode, held
// for as long as the lock's holder lives (`LogindRuhesperre`); without logind it does nothing.

#include <memory>

namespace orvane::helfer {

class Ruhesperre {
public:
    virtual ~Ruhesperre() = default;
    virtual void Halte() = 0;
    virtual void Gib() = 0;

    // The facility of the running system.
    static std::unique_ptr<Ruhesperre> FuerSystem();
};

}  // namespace orvane::helfer
