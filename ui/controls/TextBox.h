#pragma once

// The editable text box whose text is also the `Text` property. After every edit the box writes
// its text into `Text`; a value set from outside replaces the text, clears the undo history and
// puts the caret at 0.

#include <string>

#include "ui/controls/TextBoxBase.h"

namespace orvane::ui {

class TextBox : public TextBoxBase {
    ORVANE_UI_TYP(TextBox, TextBoxBase)

public:
    TextBox();

    static const OrvanePropertyVon<std::string>* TextProperty();
    std::string Text() const { return GetValue(TextProperty()); }
    void SetzeText(std::string text) { SetValue(TextProperty(), std::move(text)); }

    bool IstTextBox() const override { return true; }
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;

protected:
    void NachTextaenderung() override;

private:
    TextPuffer& puffer();
    void textGesetzt(const std::string& neu);
    bool gleichPuffer(const std::string& text) const;
    void schreibePuffer(bool& merker);

    int textstufe_ = 0;
    bool schreibtText_ = false;
    bool gleichtAb_ = false;
    // The UTF-8 form last written into Text and the buffer version it belongs to.
    std::string utf8_;
    std::int64_t utf8Version_ = -1;
};

}  // namespace orvane::ui
