#pragma once

// The installer of one kind of developer tool: lists the versions this system installed, installs
// a requested version ("neueste" or a version text whose partial forms each way defines), removes
// one, and may name the newest version its source offers. Failures are exceptions with a German
// message; network errors, time-outs and cancellation pass through unchanged.

#include "modell/ressourcen/WerkzeugFassung.h"

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::werkzeugwege {

class IWerkzeugWeg {
public:
    virtual ~IWerkzeugWeg() = default;

    // Sorted ordinally; a missing tool folder gives an empty list.
    virtual std::vector<modell::WerkzeugFassung> Installiert() const = 0;
    // A one-line German report; "ist schon installiert" without any download is a success.
    virtual std::string InstallierenAsync(std::string_view fassung, std::stop_token stop) const = 0;
    virtual std::string Entfernen(std::string_view fassung) const = 0;
    virtual std::optional<std::string> NeuesteAsync(std::stop_token) const { return std::nullopt; }
};

}  // namespace orvane::werkzeugwege
