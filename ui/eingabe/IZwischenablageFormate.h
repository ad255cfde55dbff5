#pragma once

// The format-aware side of a host window's clipboard: whole data objects (text, files,
// addresses) instead of plain text.

#include <memory>

namespace orvane::ui {

class DataObject;

class IZwischenablageFormate {
public:
    virtual ~IZwischenablageFormate() = default;
    // The clipboard's content in every format the host can read, or null when it is empty.
    virtual std::shared_ptr<DataObject> LeseDaten() = 0;
    // True when the clipboard took the data.
    virtual bool SchreibeDaten(const std::shared_ptr<DataObject>& daten) = 0;
};

}  // namespace orvane::ui
