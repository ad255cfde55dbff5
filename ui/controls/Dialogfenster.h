#pragma once

// Two operations for dialog windows: take over the owner's look (theme and text settings), and
// size a window to its content.

namespace orvane::ui {

class Window;

class Dialogfenster {
public:
    static constexpr double Hoechsthoehe = 600;

    // The dialog takes the owner's theme (the light theme when it has none) and follows the
    // owner's theme changes until the dialog closes; the owner's local font library, family and
    // size become the dialog's local values.
    static void UebernimmVon(Window& dialog, Window& owner);
    // Width and height from the content's wish at unbounded width, at most 600 high.
    static void Vermiss(Window& fenster);
};

}  // namespace orvane::ui
