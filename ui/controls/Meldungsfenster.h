#pragma once

// The window of a message: a dialog whose content is a message surface with one message card.
// A button of the card chooses the result; a close through the window frame chooses the cancel
// result where the button set has one and is refused otherwise, unless the owner is closing,
// which ends the message with `None`. Ctrl+C copies title, text and button labels as plain text.

#include <memory>
#include <string>

#include "ui/controls/MessageBoxButton.h"
#include "ui/controls/MessageBoxImage.h"
#include "ui/controls/MessageBoxResult.h"
#include "ui/controls/Window.h"

namespace orvane::ui {

class Meldungskarte;

class Meldungsfenster : public Window {
    ORVANE_UI_TYP(Meldungsfenster, Window)

public:
    static constexpr std::size_t Hoechstlaenge = 65536;
    static constexpr int Trennbreite = 27;

    Meldungsfenster(std::string text, std::string caption, MessageBoxButton knoepfe, MessageBoxImage symbol,
                    MessageBoxResult standard);

    const std::shared_ptr<Meldungskarte>& Karte() const { return karte_; }
    MessageBoxResult Abbruch() const { return abbruch_; }
    MessageBoxResult Ergebnis() const { return gewaehlt_; }

    // From the card: a result chosen before stays (true); a window that is not open refuses
    // (false); otherwise the result is kept unless the close that follows is refused.
    bool Waehle(MessageBoxResult ergebnis);
    using Window::Waehle;
    // After showing: the default button takes effect and the card's focus target gets focus.
    void Gezeigt();
    // Ends the window whatever its buttons are, with `None` unless a result was chosen.
    void Beende();

    // The text that Ctrl+C copies.
    std::string Kopie() const;

    void OnClosing(CancelEventArgs& e) override;
    void SchliessenVerweigert() override { gewaehlt_ = MessageBoxResult::None; }

private:
    void kopiere(KeyEventArgs& e);

    std::shared_ptr<Meldungskarte> karte_;
    MessageBoxResult abbruch_ = MessageBoxResult::None;
    MessageBoxResult gewaehlt_ = MessageBoxResult::None;
    bool erzwungen_ = false;
};

}  // namespace orvane::ui
