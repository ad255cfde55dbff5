#pragma once

// The editable text box whose text is also the `Text` property. After every edit the box writes
// a view of its buffer into `Text` (a `Textwert`, read as a string only when asked), so an edit
// never copies or converts the whole text; a value set from outside replaces the text, clears the
// undo history and puts the caret at 0.

#include <memory>
#include <string>

#include "ui/controls/TextBoxBase.h"
#include "ui/controls/Textwert.h"

namespace orvane::ui {

class TextBox : public TextBoxBase {
    ORVANE_UI_TYP(TextBox, TextBoxBase)

public:
    TextBox();
    ~TextBox() override;

    static const OrvanePropertyVon<Textwert>* TextProperty();
    std::string Text() const { return GetValue(TextProperty()).Text(); }
    void SetzeText(std::string_view text) { SetValue(TextProperty(), Textwert(text)); }

    bool IstTextBox() const override { return true; }
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;

protected:
    void NachTextaenderung() override;

private:
    void textGesetzt(const Textwert& neu);
    bool gleichPuffer(const Textwert& wert) const;
    void schreibePuffer(bool& merker);

    std::shared_ptr<Textwert::Quelle> quelle_;
    int textstufe_ = 0;
    bool schreibtText_ = false;
    bool gleichtAb_ = false;
};

}  // namespace orvane::ui
