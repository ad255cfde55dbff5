#pragma once

#include <memory>
#include <string>

#include "ui/controls/UserControl.h"

namespace orvane::einrichtung {

class Hauptfenster;

// Shown when the state could not be read or a page could not be built: the message and a button
// that loads again.
class FehlerSeite : public ui::UserControl {
    ORVANE_UI_TYP(FehlerSeite, ui::UserControl)

public:
    static constexpr const char* Kopf = "Der Stand liess sich nicht lesen";

    // A null window is an argument error naming "fenster".
    FehlerSeite(const std::shared_ptr<Hauptfenster>& fenster, const std::string& meldung);

    std::weak_ptr<Hauptfenster> Fenster;
};

}  // namespace orvane::einrichtung
