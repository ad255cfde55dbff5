#pragma once

// The keep-awake facility on Linux: one inhibitor lock of logind, taken on the first `Halte` and
// dropped by `Gib`. The lock itself is reached through `Logind`, so that the logic is tested with
// a recording stand-in; the real one holds the lock through `systemd-inhibit`, whose child lives
// until it is ended.

#include <memory>
#include <mutex>
#include <string>

#include "helfer/Ruhesperre.h"

namespace orvane::helfer {

class Logind {
public:
    // A held lock; destroying it releases the lock.
    class Sperre {
    public:
        virtual ~Sperre() = default;
    };

    virtual ~Logind() = default;
    // Whether logind runs on this system at all.
    virtual bool Verfuegbar() = 0;
    // Takes a lock: `was` e.g. "sleep:idle", `modus` "block". None when it could not be taken.
    virtual std::unique_ptr<Sperre> Sperren(const std::string& was, const std::string& wer, const std::string& warum,
                                            const std::string& modus) = 0;

    // logind of this system, through `systemd-inhibit`.
    static std::unique_ptr<Logind> System();
};

class LogindRuhesperre final : public Ruhesperre {
public:
    static constexpr const char* Was = "sleep:idle";
    static constexpr const char* Modus = "block";
    static constexpr const char* Wer = "Steuerhof-Helfer";
    static constexpr const char* Warum = "Der Steuerhof braucht diesen Rechner wach.";

    explicit LogindRuhesperre(std::unique_ptr<Logind> logind);
    void Halte() override;
    void Gib() override;

private:
    std::unique_ptr<Logind> logind_;
    std::mutex mutex_;
    std::unique_ptr<Logind::Sperre> sperre_;
    bool verfuegbar_ = false;
};

}  // namespace orvane::helfer
