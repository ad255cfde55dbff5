#include "einrichtung/AnmeldeSeite.h"

#include "einrichtung/Hauptfenster.h"

namespace orvane::einrichtung {

AnmeldeSeite::AnmeldeSeite(const std::shared_ptr<Hauptfenster>& fenster, const std::optional<Zustand>& bisher)
    : Fenster(fenster), Bisher(bisher) {}

ui::Erwartung<std::monostate> AnmeldeSeite::EinladungAsync(const std::optional<modell::EinladungDatei>&,
                                                           const std::optional<std::string>&) {
    return Hauptfenster::Erledigt();
}

}  // namespace orvane::einrichtung
