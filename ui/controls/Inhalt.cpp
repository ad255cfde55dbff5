/*
 * Implements value access and equality for contents.
 */
#include "ui/controls/Inhalt.h"

namespace orvane::ui {

const std::any& Inhalt::Wert() const {
    // One shared empty value lets a reference be returned even when nothing is stored.
    static const std::any leer;
    return wert_ ? *wert_ : leer;
}

bool Inhalt::operator==(const Inhalt& o) const {
    if (element_ != o.element_) return false;
    if (wert_ == o.wert_) return true;
    // Matching types keep the casts below from yielding null; int 1 and double 1.0 are therefore
    // unequal.
    if (!wert_ || !o.wert_ || wert_->type() != o.wert_->type()) return false;
    if (const auto* a = std::any_cast<std::string>(wert_.get())) return *a == *std::any_cast<std::string>(o.wert_.get());
    if (const auto* a = std::any_cast<int>(wert_.get())) return *a == *std::any_cast<int>(o.wert_.get());
    if (const auto* a = std::any_cast<double>(wert_.get())) return *a == *std::any_cast<double>(o.wert_.get());
    return false;
}

}  // namespace orvane::ui
