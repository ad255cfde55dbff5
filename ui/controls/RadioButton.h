#pragma once

// A toggle button that a click always checks and that unchecks the rest of its group when it
// becomes checked. A group is named (every radio button of one element tree with the same
// effective name) or unnamed (the radio buttons without a name under one parent). The group
// also decides the keyboard: only a checked member is a tab stop (all are while none is), and
// the arrow keys move focus and check inside the group.
//
// Group walks are bounded: 1024 ancestor steps and the element limit of `Baumlauf`.

#include <functional>
#include <optional>
#include <string>

#include "ui/controls/ToggleButton.h"

namespace orvane::ui {

class RadioButton : public ToggleButton {
    ORVANE_UI_TYP(RadioButton, ToggleButton)

public:
    RadioButton();
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;

    static const OrvanePropertyVon<std::string>* GroupNameProperty();
    static const OrvanePropertyVon<Inhalt>* ValueProperty();

    std::string GroupName() const { return GetValue(GroupNameProperty()); }
    Inhalt Value() const { return GetValue(ValueProperty()); }
    // `GroupName`, else the group name a container gives through `RadioButtonGroup`.
    std::string WirksamerName() const;

    // A visitor answers false to end the walk.
    using Besucher = std::function<bool(RadioButton&)>;
    static void DurchlaufeGruppe(RadioButton& knopf, const Besucher& besucher);
    static void Durchlaufe(Visual* start, const std::string& name, const Besucher& besucher);
    static void AktualisiereTabHalte(RadioButton& knopf);
    static void AktualisiereGruppe(Visual* start, const std::string& name);
    // Run by the element tree after `entfernt` left `eltern`.
    static void NachEntfernen(Visual& entfernt, Visual& eltern);

protected:
    bool IstRadio() const override { return true; }
    void OnIsCheckedChanged(std::optional<bool> neu) override;
    Groesse ArrangeOverride(double width, double height) override;

private:
    struct Handler;
    void LeereGruppe();
    void NameGeaendert(const std::string& alt);
    void Pfeil(KeyEventArgs& e);

    Visual* oberster_ = nullptr;  // compared only, never followed
};

}  // namespace orvane::ui
