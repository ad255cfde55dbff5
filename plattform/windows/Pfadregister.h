#pragma once

// The PATH values that Windows keeps in its registry: the machine's (HKLM\SYSTEM\...\Session
// Manager\Environment) and the user's (HKCU\Environment), read afresh on every call, so that
// programs installed after the process started are found. This machine has no registry: the
// interface is written from what the program search needs, and `SpeicherPfadregister` holds the
// values in memory for the Windows form of the search and its tests.

#include <mutex>
#include <optional>
#include <string>

namespace orvane::plattform::windows {

class Pfadregister {
public:
    virtual ~Pfadregister() = default;
    // The raw value, references like %NAME% not yet expanded; none when it is not set.
    virtual std::optional<std::string> MaschinenPfad() const = 0;
    virtual std::optional<std::string> BenutzerPfad() const = 0;
};

class SpeicherPfadregister final : public Pfadregister {
public:
    SpeicherPfadregister(std::optional<std::string> maschine = std::nullopt,
                         std::optional<std::string> benutzer = std::nullopt)
        : maschine_(std::move(maschine)), benutzer_(std::move(benutzer)) {}

    std::optional<std::string> MaschinenPfad() const override {
        std::lock_guard sperre(mutex_);
        return maschine_;
    }
    std::optional<std::string> BenutzerPfad() const override {
        std::lock_guard sperre(mutex_);
        return benutzer_;
    }
    void Setze(std::optional<std::string> maschine, std::optional<std::string> benutzer) {
        std::lock_guard sperre(mutex_);
        maschine_ = std::move(maschine);
        benutzer_ = std::move(benutzer);
    }

private:
    mutable std::mutex mutex_;
    std::optional<std::string> maschine_;
    std::optional<std::string> benutzer_;
};

}  // namespace orvane::plattform::windows
