#pragma once

// Agent events as they travel to the central service: one batch names where the events come from
// (computer, project, folder, branch, kind of source) and carries the events themselves, oldest
// first. The hook events of the event buffer and the desktop sessions' events both travel so.
//
// JSON: one object per record with exactly these member names in this order; nulls are written
// ("zweig" and "daten" stay present as null), `Folge` is a JSON number.

#include <cstdint>
#include <memory>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Json.h"

namespace orvane::kunde {

struct ZeichenAus {
    // Session id of the agent chat.
    std::string Sitzung{};
    // Sequence number set by the sender.
    std::int64_t Folge = 0;
    // Event name.
    std::string Art{};
    // Event data as received (a JSON object), none when there is none. Shared: equality compares
    // the instance.
    std::shared_ptr<const plattform::JsonWert> Daten{};

    ORVANE_DATENSATZ(ZeichenAus, Sitzung, Folge, Art, Daten)
};

struct StapelAus {
    // `RechnerName` of the sending computer.
    std::string Rechner{};
    std::string Projekt{};
    // Working folder of the agent (for desktop sessions the chat's title).
    std::string Ordner{};
    // Current git branch of the folder, none when unknown.
    std::optional<std::string> Zweig{};
    // Kind of source: the agent kind, or "gespraech" for desktop sessions.
    std::string Art{};
    modell::Liste<ZeichenAus> Zeichen{};

    ORVANE_DATENSATZ(StapelAus, Rechner, Projekt, Ordner, Zweig, Art, Zeichen)
};

}  // namespace orvane::kunde
