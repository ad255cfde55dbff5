#pragma once

// The editable box for secrets: a TextBoxBase whose text is never shown, copied or kept in an
// undo history. The view lays out a mask of `PasswordChar`, one per UTF-16 unit, and the text
// leaves the box only through `Password`, as a `Geheimtext` that zeroes itself when it goes.

#include <memory>
#include <string>

#include "ui/controls/Geheimtext.h"
#include "ui/controls/TextBoxBase.h"

namespace orvane::ui {

class PasswordBox : public TextBoxBase {
    ORVANE_UI_TYP(PasswordBox, TextBoxBase)

public:
    PasswordBox();

    static const OrvanePropertyVon<char16_t>* PasswordCharProperty();
    static const RoutedEvent* PasswordChangedEvent();

    // A new copy of the secret; the caller's copy wipes itself.
    Geheimtext Password() const;
    void SetzePassword(const Geheimtext& wert);
    void SetzePassword(std::string_view wert) { SetzePassword(Geheimtext(wert)); }

    std::u16string_view AnzeigeEinheiten() override;
    void LiesAnzeige(std::int32_t von, std::int32_t n, char16_t* ziel) override;
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;

protected:
    void OnTextGeaendert() override;

private:
    std::unique_ptr<RoutedEventArgs> args_;
    std::u16string maske_;
};

}  // namespace orvane::ui
