#pragma once

// The framework's built-in texts in German, English, French and Italian; `Text` answers in the
// current language, which stays German unless a host switches it.

#include <string>

#include "ui/kern/Rueckruf.h"
#include "ui/kern/Standardtext.h"

namespace orvane::ui {

class Standardtexte {
public:
    // "" for numbers without a text (252 to 255).
    static std::string Text(Standardtext text);
    static std::string Sprache();
    static void SpracheGeaendert(const Rueckruf<void()>& handler);
};

}  // namespace orvane::ui
