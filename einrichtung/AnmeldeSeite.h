#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "einrichtung/Zustand.h"
#include "modell/austausch/EinladungDatei.h"
#include "ui/controls/UserControl.h"
#include "ui/kern/Erwartung.h"

namespace orvane::einrichtung {

class Hauptfenster;

// The page on which a computer gets its service address and key.
class AnmeldeSeite : public ui::UserControl {
    ORVANE_UI_TYP(AnmeldeSeite, ui::UserControl)

public:
    // `bisher` null: first sign-in; else the switch to another service.
    AnmeldeSeite(const std::shared_ptr<Hauptfenster>& fenster, const std::optional<Zustand>& bisher);

    // Takes over an invitation; `pfad` is its file, null for a pasted link.
    ui::Erwartung<std::monostate> EinladungAsync(const std::optional<modell::EinladungDatei>& d,
                                                 const std::optional<std::string>& pfad);

    std::weak_ptr<Hauptfenster> Fenster;
    std::optional<Zustand> Bisher;
};

}  // namespace orvane::einrichtung
