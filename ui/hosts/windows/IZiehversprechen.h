#pragma once

// Files a drag-out only promises: they are written once the drop folder is known. The drag
// offers an empty marker folder in their place; when the file manager's copy of it is found, the
// promise delivers into the folder that holds the copy. No part of this system makes one; a
// data object carries it under "Orvane.Versprechen" as a std::shared_ptr<IZiehversprechen>.

#include <memory>
#include <stop_token>
#include <string>

#include "plattform/windows/Win32Typen.h"

namespace orvane::ui {

class DataObject;

class IZiehversprechen {
public:
    static constexpr const char* Format = "Orvane.Versprechen";

    virtual ~IZiehversprechen() = default;
    // Writes the files into the folder; blocks until done.
    virtual void Liefere(const std::string& ordner, plattform::w32::DWORD wirkung, std::stop_token abbruch) = 0;
    // No folder was found.
    virtual void KeinOrdner() {}

    // The promise of a data object, or null.
    static std::shared_ptr<IZiehversprechen> Von(const DataObject& daten);
};

}  // namespace orvane::ui
