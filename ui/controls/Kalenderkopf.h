#pragma once

// The head of one weekday column of a calendar's day grid; its child is the name's text cell.

#include <memory>

#include "ui/controls/Border.h"

namespace orvane::ui {

class Calendar;
class Zelltext;

class Kalenderkopf : public Border {
    ORVANE_UI_TYP(Kalenderkopf, Border)

public:
    explicit Kalenderkopf(int spalte = 0);

    void Binde(Calendar* kalender) { kalender_ = kalender; }
    Calendar* Kalender() const { return kalender_; }
    int Spalte() const { return spalte_; }
    Zelltext& Text() const { return *text_; }
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
    Calendar* kalender_ = nullptr;
    int spalte_;
    Zelltext* text_ = nullptr;
};

}  // namespace orvane::ui
