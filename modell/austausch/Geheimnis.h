#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/GeheimnisZustand.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// One transfer of a security-relevant file between two computers through the central service.
// Id, Von, An, Ziel, Name and Ueberschreiben are bound into the sealed package
// (Geheimnisschutz::Zusatz); the other members are not.
struct Geheimnis {
    // 16 random bytes as 32 lower-case hexadecimal characters.
    std::string Id{};
    // The computer that holds the file.
    std::string Von{};
    // The receiving computer.
    std::string An{};
    // The target place on the receiver; "eingang" when the requester gave none.
    std::string Ziel{};
    std::string Name{};
    // Size of the plain file; 0 in a request.
    std::int64_t Groesse = 0;
    // An existing file at the target may be replaced (the old one is kept beside it as ".alt").
    bool Ueberschreiben = false;
    plattform::DatumZeit Zeit{};
    GeheimnisZustand Zustand{};
    // SHA-256 of the plain file in lower-case hexadecimal, once known.
    std::optional<std::string> Sha256{};
    // The reason of a refusal.
    std::optional<std::string> Grund{};
    // In a request: the place on the sending computer where the file lies.
    std::optional<std::string> Quelle{};
    // The operator must approve the delivery on the sending computer first.
    bool Rueckfrage = false;

    ORVANE_DATENSATZ(Geheimnis, Id, Von, An, Ziel, Name, Groesse, Ueberschreiben, Zeit, Zustand, Sha256, Grund, Quelle,
                     Rueckfrage)
};

}  // namespace orvane::modell
