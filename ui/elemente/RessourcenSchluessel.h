/*
 * Makes each resource key an object whose address is its identity, and ties it to a value type
 * through the template parameter.
 */
#pragma once

// Typed resource keys. Keys compare by identity, never by name; the text form is the name.

#include <memory>
#include <string>

#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::ui {

class RessourcenSchluesselBasis {
public:
    explicit RessourcenSchluesselBasis(std::string name) : name_(std::move(name)) {
        // Tests the member because the parameter has already been moved from.
        if (plattform::Text::IstLeer(name_)) throw plattform::ArgumentFehler("Ein Schlüssel braucht einen Namen.", "name");
    }
    virtual ~RessourcenSchluesselBasis() = default;
    // A copy would have another address and so be a different key under the same name.
    RessourcenSchluesselBasis(const RessourcenSchluesselBasis&) = delete;
    RessourcenSchluesselBasis& operator=(const RessourcenSchluesselBasis&) = delete;
    const std::string& Name() const { return name_; }
    std::string Text() const { return name_; }

private:
    std::string name_;
};

template <class T>
class RessourcenSchluessel final : public RessourcenSchluesselBasis {
public:
    using RessourcenSchluesselBasis::RessourcenSchluesselBasis;
    // Two calls with the same name give two different keys, so a key must be created once and
    // shared.
    static std::shared_ptr<const RessourcenSchluessel> Neu(std::string name) {
        return std::make_shared<const RessourcenSchluessel>(std::move(name));
    }
};

}  // namespace orvane::ui
