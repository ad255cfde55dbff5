#pragma once

// The peer of a text box: its text as a value and its selection as a text pattern. The checks
// before a value is set are shared with the password box peer.

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class TextBox;
class TextBoxBase;

class TextBoxAutomationPeer : public UIElementAutomationPeer, public IValueProvider, public ITextProvider {
public:
    explicit TextBoxAutomationPeer(TextBox* owner);
    std::string GetHelpText() const override;
    AutomationZustand GetZustand() const override;
    void* GetPattern(PatternInterface id) override;

    std::string Value() const override;
    bool IsReadOnly() const override;
    void SetValue(const std::string& wert) override;

    int TextLength() const override;
    int SelectionStart() const override;
    int SelectionLength() const override;
    void Select(int start, int laenge) override;

    // The help text of a text-entry peer: its own, else the box's placeholder.
    static std::string Hilfetext(const TextBoxBase& box, std::string eigener);
    static bool Schreibgeschuetzt(const TextBoxBase& box);
    // The checks before automation sets a value, in order; false when the box's acceptance hook
    // refuses the text.
    static bool PruefeSetzen(const TextBoxBase& box, const std::string& wert);

private:
    TextBox& Box() const;
};

}  // namespace orvane::ui
