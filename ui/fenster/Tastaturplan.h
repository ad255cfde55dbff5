#pragma once

// Plans the on-screen keyboard of one window from the text-input states the window is told.
// It never hides the keyboard by itself: focus leaving a text field only marks a hide as
// pending, so that a field taking the focus right after keeps the keyboard up.

#include "ui/eingabe/TexteingabeZustand.h"

namespace orvane::ui {

class Tastaturplan {
public:
    static constexpr int NichtsZuTun = 0;
    static constexpr int Zeigen = 1;
    static constexpr int Geaendert = 2;

    static bool WillTastatur(const TexteingabeZustand& z);
    int Melde(const TexteingabeZustand& z);
    // The host clears both flags when the window closes.
    void Vergiss() { verbergenOffen_ = false; gezeigt_ = false; }

    bool Gezeigt() const { return gezeigt_; }
    bool VerbergenOffen() const { return verbergenOffen_; }
    const TexteingabeZustand& Zuletzt() const { return zuletzt_; }

private:
    bool verbergenOffen_ = false;
    bool gezeigt_ = false;
    TexteingabeZustand geplant_;
    TexteingabeZustand zuletzt_;
};

}  // namespace orvane::ui
