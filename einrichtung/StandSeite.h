#pragma once

#include <memory>
#include <optional>

#include "einrichtung/Zustand.h"
#include "ui/controls/UserControl.h"

namespace orvane::einrichtung {

class Hauptfenster;

// The page of a computer that is set up.
class StandSeite : public ui::UserControl {
    ORVANE_UI_TYP(StandSeite, ui::UserControl)

public:
    StandSeite(const std::shared_ptr<Hauptfenster>& fenster, const std::optional<einrichtung::Zustand>& z);

    std::weak_ptr<Hauptfenster> Fenster;
    einrichtung::Zustand Zustand{};
};

}  // namespace orvane::einrichtung
