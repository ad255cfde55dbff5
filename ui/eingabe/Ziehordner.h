#pragma once

// Drag marker folders: a drop target of the host creates one, offers it as a dragged folder and
// learns from where it lands which folder a drag-out was dropped into. A marker is a direct child
// of the marker root named "Orvane.UI.Ziehen." plus 32 hexadecimal digits.
//
// The marker root is private to the user: "$XDG_RUNTIME_DIR/Orvane.UI/Ziehen", else
// "<temp>/Orvane.UI-<uid>/Ziehen", created with mode 0700; a folder of the path that is a link,
// not a folder or owned by someone else is refused, so another user can neither plant markers
// nor redirect them. `NeueMarke` removes the user's own markers that are more than a day old.

#include <optional>
#include <string>

namespace orvane::ui {

class Ziehordner {
public:
    static constexpr const char* Praefix = "Orvane.UI.Ziehen.";

    static std::string Marken();
    static std::string NeueMarke();
    static bool IstMarke(const std::string& pfad);
    static std::optional<std::string> Kennung(const std::string& pfad);
};

}  // namespace orvane::ui
