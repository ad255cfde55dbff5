#pragma once

// The peer of a password box. The secret never leaves the box through it: its value reads empty,
// and setting one replaces the password.

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class PasswordBox;

class PasswordBoxAutomationPeer : public UIElementAutomationPeer, public IValueProvider {
public:
    explicit PasswordBoxAutomationPeer(PasswordBox* owner);
    bool IsPassword() const override { return true; }
    std::string GetHelpText() const override;
    void* GetPattern(PatternInterface id) override;
    std::string Value() const override { return {}; }
    bool IsReadOnly() const override;
    void SetValue(const std::string& wert) override;

private:
    PasswordBox& Box() const;
};

}  // namespace orvane::ui
