#pragma once

// The clipboard service of a host window, which the window binding installs (wrapped by the
// clipboard history) in the window's input manager for the text controls.

#include <optional>
#include <string>
#include <string_view>

namespace orvane::ui {

class IZwischenablage {
public:
    virtual ~IZwischenablage() = default;
    // The clipboard's text, or none.
    virtual std::optional<std::string> LeseText() = 0;
    // True when the clipboard took the text.
    virtual bool SchreibeText(std::string_view text) = 0;
    // A secret text (a password box's content): it reaches the clipboard like any other text
    // but must not be kept anywhere else, so the history never records it.
    virtual bool SchreibeGeheim(std::string_view text) { return SchreibeText(text); }
};

}  // namespace orvane::ui
