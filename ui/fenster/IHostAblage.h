#pragma once

// A window that accepts dropped data reads the drop effect the elements chose from the window's
// input manager.

namespace orvane::ui {

class EingabeVerwaltung;

class IHostAblage {
public:
    virtual ~IHostAblage() = default;
    // Null detaches it.
    virtual void SetzeEingabeverwaltung(EingabeVerwaltung* verwaltung) = 0;
};

}  // namespace orvane::ui
