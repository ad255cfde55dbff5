#pragma once

// A property with values of type T. Registration, defaults per type and the override list; the
// value operations live on OrvaneObject (OrvaneObject.h defines the members that reach it).

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/kern/OrvaneProperty.h"

namespace orvane::ui {

template <class T>
class OrvanePropertyVon final : public OrvaneProperty {
public:
    using Ueberschreibung = std::pair<const Typ*, T>;

    // Owner is the registering class. Without metadata all callbacks are absent and the default
    // is T{}.
    template <class Owner>
    static const OrvanePropertyVon* Register(const std::string& name, PropertyMetadata<T> metadata = {}) {
        return Neu(name, Owner::Klasse(), std::move(metadata), false, false);
    }
    template <class Owner>
    static const OrvanePropertyVon* RegisterAttached(const std::string& name, PropertyMetadata<T> metadata = {}) {
        return Neu(name, Owner::Klasse(), std::move(metadata), true, false);
    }
    template <class Owner>
    static OrvanePropertyKey<T> RegisterReadOnly(const std::string& name, PropertyMetadata<T> metadata = {}) {
        return {Neu(name, Owner::Klasse(), std::move(metadata), false, true)};
    }
    template <class Owner>
    static OrvanePropertyKey<T> RegisterAttachedReadOnly(const std::string& name, PropertyMetadata<T> metadata = {}) {
        return {Neu(name, Owner::Klasse(), std::move(metadata), true, true)};
    }

    const PropertyMetadata<T>& Metadata() const { return metadata_; }

    void OverrideMetadata(const Typ* forType, T defaultValue) const;
    T GetDefaultValue(const Typ* forType) const;
    // The default for an object of exact type `typ`.
    const T& StandardFuer(const Typ& typ) const;

    void LoescheStufe(OrvaneObject& objekt, Vorrang stufe, int tiefe) const override;
    void UebernimmVon(const OrvaneObject* eltern, OrvaneObject& kind, int tiefe) const override;

private:
    OrvanePropertyVon(std::string name, const Typ& besitzer, PropertyMetadata<T> metadata, bool angehaengt, bool nurLesbar)
        : OrvaneProperty(std::move(name), besitzer, metadata.Erbt, angehaengt, nurLesbar), metadata_(std::move(metadata)) {}

    static const OrvanePropertyVon* Neu(const std::string& name, const Typ& besitzer, PropertyMetadata<T> metadata,
                                        bool angehaengt, bool nurLesbar);

    PropertyMetadata<T> metadata_;
    mutable std::atomic<const std::vector<Ueberschreibung>*> ueberschreibungen_{nullptr};
};

}  // namespace orvane::ui
