#pragma once

// A map shared between the request threads of the local interface and the tick loop. Each call
// takes the lock for itself alone; callers never hold it while they wait for anything.

#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plattform/Text.h"

namespace orvane::helfer {

// Keys compared ordinally, byte for byte.
struct Ordinal {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a < b; }
};

// Keys compared ordinally after invariant upper-casing, so "C:\\Work" and "c:\\work" are one key.
struct OhneFall {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return plattform::Text::VergleicheOhneFall(a, b) < 0;
    }
};

template <class Wert, class Vergleich>
class GeteilteTabelle {
public:
    // Sets or replaces the entry of `schluessel`. An existing entry keeps its key's spelling.
    void Setze(std::string_view schluessel, Wert wert) {
        std::unique_lock sperre(mutex_);
        auto it = eintraege_.find(schluessel);
        if (it != eintraege_.end()) it->second = std::move(wert);
        else eintraege_.emplace(std::string(schluessel), std::move(wert));
    }

    // Adds the entry only when the key is new; true when it was added.
    bool Fuege(std::string_view schluessel, Wert wert) {
        std::unique_lock sperre(mutex_);
        return eintraege_.emplace(std::string(schluessel), std::move(wert)).second;
    }

    std::optional<Wert> Finde(std::string_view schluessel) const {
        std::shared_lock sperre(mutex_);
        auto it = eintraege_.find(schluessel);
        if (it == eintraege_.end()) return std::nullopt;
        return it->second;
    }

    bool Entferne(std::string_view schluessel) {
        std::unique_lock sperre(mutex_);
        auto it = eintraege_.find(schluessel);
        if (it == eintraege_.end()) return false;
        eintraege_.erase(it);
        return true;
    }

    // A snapshot of all entries in key order.
    std::vector<std::pair<std::string, Wert>> Eintraege() const {
        std::shared_lock sperre(mutex_);
        return {eintraege_.begin(), eintraege_.end()};
    }

    std::size_t Anzahl() const {
        std::shared_lock sperre(mutex_);
        return eintraege_.size();
    }

private:
    mutable std::shared_mutex mutex_;
    std::map<std::string, Wert, Vergleich> eintraege_;
};

}  // namespace orvane::helfer
