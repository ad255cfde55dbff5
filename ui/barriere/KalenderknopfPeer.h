#pragma once

// The peer of a calendar's navigation button, named by its role in the current view; the header
// button tells that it switches the view.

#include "ui/barriere/ButtonBaseAutomationPeer.h"

namespace orvane::ui {

class Kalenderknopf;

class KalenderknopfPeer : public ButtonBaseAutomationPeer {
public:
    explicit KalenderknopfPeer(Kalenderknopf* owner);
    std::string GetName() const override;
    std::string GetHelpText() const override;

private:
    const Kalenderknopf& Navigation() const;
};

}  // namespace orvane::ui
