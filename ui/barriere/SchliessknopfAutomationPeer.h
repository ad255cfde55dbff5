#pragma once

// The peer of a chip's close button. Without a name of its own it is called after what it
// removes: "Entfernen: " and the chip's name.

#include "ui/barriere/ButtonBaseAutomationPeer.h"

namespace orvane::ui {

class Schliessknopf;

class SchliessknopfAutomationPeer : public ButtonBaseAutomationPeer {
public:
    explicit SchliessknopfAutomationPeer(Schliessknopf* owner);
    std::string GetName() const override;
};

}  // namespace orvane::ui
