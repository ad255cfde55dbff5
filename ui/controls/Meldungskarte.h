#pragma once

// The card of a message window: title, symbol, text and one button per result of the button
// set, all fixed when the window builds it. Its template marks the default result's button as
// default and the cancel result's button as cancel, names the default button as the element to
// focus, and raises `Gewaehlt` when a button is clicked. The class's own template is the theme's
// message look, so a card outside any Fluent theme looks the same.

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/Dialogkarte.h"
#include "ui/controls/MessageBoxImage.h"
#include "ui/controls/MessageBoxResult.h"
#include "ui/eingabe/Ereignisliste.h"

namespace orvane::ui {

class Meldungskarte : public Dialogkarte {
    ORVANE_UI_TYP(Meldungskarte, Dialogkarte)

public:
    struct Angaben {
        MessageBoxImage Symbol = MessageBoxImage::None;
        MessageBoxResult Standard = MessageBoxResult::None;
        MessageBoxResult Abbruch = MessageBoxResult::None;
        std::string Titel{};
        std::string Text{};
        std::vector<MessageBoxResult> Knoepfe{};
    };

    explicit Meldungskarte(Angaben angaben);

    MessageBoxImage Symbol() const { return angaben_.Symbol; }
    MessageBoxResult Standard() const { return angaben_.Standard; }
    MessageBoxResult Abbruch() const { return angaben_.Abbruch; }
    const std::string& Titel() const { return angaben_.Titel; }
    const std::string& Text() const { return angaben_.Text; }
    const std::vector<MessageBoxResult>& Knoepfe() const { return angaben_.Knoepfe; }

    // The built-in label of a result; "Weiter" for any value without one of its own.
    static std::string Beschriftung(MessageBoxResult ergebnis);
    // The buttons in list order, reversed when the theme puts confirming last.
    std::vector<MessageBoxResult> SichtbareFolge() const;

    // The element to focus once the card is shown; the template names it.
    UIElement* Fokusziel() const { return fokusziel_.lock().get(); }
    void SetzeFokusziel(const std::shared_ptr<UIElement>& ziel) { fokusziel_ = ziel; }

    Ereignisliste<void(MessageBoxResult)> Gewaehlt;

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;

private:
    Angaben angaben_;
    std::weak_ptr<UIElement> fokusziel_;
};

}  // namespace orvane::ui
