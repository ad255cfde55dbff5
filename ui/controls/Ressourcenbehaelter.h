#pragma once

// A module that carries named embedded resources (the program's own, or one a test fills).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/Ressourcenstrom.h"

namespace orvane::ui {

class Ressourcenbehaelter {
public:
    virtual ~Ressourcenbehaelter() = default;
    // The full display name; none when the module has none.
    virtual std::optional<std::string> VollerName() const = 0;
    virtual std::vector<std::string> Namen() const = 0;
    // None when there is no such resource.
    virtual std::unique_ptr<Ressourcenstrom> Oeffne(const std::string& name) const = 0;
};

}  // namespace orvane::ui
