#pragma once

// The peer of an expander: named by its header when its automation data gives no name; expands
// and collapses by setting `IsExpanded`, whatever the state was.

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class Expander;

class ExpanderAutomationPeer : public UIElementAutomationPeer, public IExpandCollapseProvider {
public:
    explicit ExpanderAutomationPeer(Expander* owner);
    std::string GetName() const override;
    void* GetPattern(PatternInterface id) override;
    ui::ExpandCollapseState ExpandCollapseState() const override;
    void Expand() override;
    void Collapse() override;

private:
    Expander& Klappe() const;
};

}  // namespace orvane::ui
