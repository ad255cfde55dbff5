#pragma once

// File and folder entries offered through a data object (immutable).

#include <memory>
#include <string>

namespace orvane::ui {

class Datei {
public:
    virtual ~Datei() = default;
    // The full path, when the entry has one.
    virtual const std::string* Pfad() const { return nullptr; }
    virtual std::string ToString() const = 0;
};

class Ordner {
public:
    virtual ~Ordner() = default;
    virtual std::string Name() const = 0;
    std::string ToString() const { return Name(); }
};

}  // namespace orvane::ui
