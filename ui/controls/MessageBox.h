#pragma once

// Modal messages over an open window: `ZeigeAsync` checks its arguments, opens a message window
// as a dialog of the topmost open dialog in the owner's chain, and returns a task that ends on
// the UI thread with the button the user chose (`None` when the message ended without one).

#include <memory>
#include <string>

#include "ui/controls/MessageBoxButton.h"
#include "ui/controls/MessageBoxImage.h"
#include "ui/controls/MessageBoxResult.h"
#include "ui/kern/Erwartung.h"

namespace orvane::ui {

class IOrvaneHost;
class Meldungsfenster;
class Window;

class MessageBox {
public:
    static Erwartung<MessageBoxResult> ZeigeAsync(const std::shared_ptr<Window>& owner, std::string text,
                                                  std::string caption = {}, MessageBoxButton knoepfe = MessageBoxButton::OK,
                                                  MessageBoxImage symbol = MessageBoxImage::None,
                                                  MessageBoxResult standard = MessageBoxResult::None);
    // Range errors for a button set, symbol or default result that does not exist.
    static void Pruefe(MessageBoxButton knoepfe, MessageBoxImage symbol, MessageBoxResult standard);
    // The last open dialog among the window's owned windows, followed down at most 1,024 times.
    static std::shared_ptr<Window> Oberster(const std::shared_ptr<Window>& fenster);
    // Sizes and shows a message window as a dialog; a failure closes it again.
    static Erwartung<MessageBoxResult> Zeige(const std::shared_ptr<Meldungsfenster>& fenster, IOrvaneHost& host);
};

}  // namespace orvane::ui
