#include "einrichtung/StandSeite.h"

#include "einrichtung/Hauptfenster.h"

namespace orvane::einrichtung {

StandSeite::StandSeite(const std::shared_ptr<Hauptfenster>& fenster, const std::optional<einrichtung::Zustand>& z)
    : Fenster(fenster), Zustand(z.value_or(einrichtung::Zustand{})) {}

}  // namespace orvane::einrichtung
