#pragma once

// Hash and identity of items, matching `Inhalt`'s equality: texts and numbers by value, elements
// and other values by instance.

#include <cstddef>
#include <functional>
#include <string>

#include "ui/controls/Inhalt.h"

namespace orvane::ui {

struct InhaltHash {
    std::size_t operator()(const Inhalt& i) const {
        if (i.Element()) return std::hash<const void*>()(i.Element().get());
        const std::any& w = i.Wert();
        if (const auto* s = std::any_cast<std::string>(&w)) return std::hash<std::string>()(*s);
        if (const auto* z = std::any_cast<int>(&w)) return std::hash<int>()(*z);
        if (const auto* d = std::any_cast<double>(&w)) return std::hash<double>()(*d);
        return std::hash<const void*>()(&w);
    }
};

// The same instance, not only an equal value.
inline bool Identisch(const Inhalt& a, const Inhalt& b) { return a.Element() == b.Element() && &a.Wert() == &b.Wert(); }

}  // namespace orvane::ui
