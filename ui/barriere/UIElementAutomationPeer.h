#pragma once

// The generic peer of any element and the base of every control peer. Its data-driven patterns
// (Invoke, Toggle, ExpandCollapse) act through the owner's `AutomationDaten.Ausfuehren`.

#include <memory>

#include "ui/barriere/AutomationAktionen.h"
#include "ui/barriere/AutomationPeer.h"
#include "ui/barriere/Musteranbieter.h"

namespace orvane::ui {

class UIElementAutomationPeer : public AutomationPeer {
public:
    class DatenMuster final : public IInvokeProvider, public IToggleProvider, public IExpandCollapseProvider {
    public:
        explicit DatenMuster(UIElement* owner) : owner_(owner) {}
        void Invoke() override;
        ui::ToggleState ToggleState() const override;
        void Toggle() override;
        ui::ExpandCollapseState ExpandCollapseState() const override;
        void Expand() override;
        void Collapse() override;

    private:
        void fuehreAus(AutomationAktionen aktion, const char* name);
        UIElement* owner_;
    };

    using AutomationPeer::AutomationPeer;

    // Returns the provider as the interface the id belongs to (IInvokeProvider*, IToggleProvider*
    // or IExpandCollapseProvider* for the data-driven ids).
    void* GetPattern(PatternInterface id) override;
    DatenMuster* Datenmuster() const { return muster_.get(); }

    static AutomationPeer* CreatePeerForElement(UIElement* element);

private:
    std::unique_ptr<DatenMuster> muster_;
};

}  // namespace orvane::ui
