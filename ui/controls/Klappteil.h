#pragma once

// The mark that ties a flyout to the one button it belongs to: a flyout carries its owning
// button in `KlappknopfBesitzer`, and no other button may take it until that one lets it go.

#include <memory>

#include "ui/kern/OrvaneObject.h"

namespace orvane::ui {

class FlyoutBase;

class Klappteil {
public:
    static const Typ& Klasse();
    static const OrvanePropertyVon<OrvaneObject*>* KlappknopfBesitzerProperty();

    static OrvaneObject* GetKlappknopfBesitzer(const FlyoutBase* flyout);
    // The flyout unchanged, unless another button owns it.
    static std::shared_ptr<FlyoutBase> PruefeBesitz(const OrvaneObject* knopf, std::shared_ptr<FlyoutBase> flyout);
};

}  // namespace orvane::ui
