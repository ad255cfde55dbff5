#include "ui/elemente/DefinitionBase.h"

#include <cmath>

#include "ui/elemente/Grid.h"

namespace orvane::ui {

void DefinitionBase::aendere() {
    if (besitzer_ != nullptr) besitzer_->InvalidateMeasure();
}

void DefinitionBase::Setze(const GridLength& laenge) {
    if (besitzer_ != nullptr) besitzer_->PruefeZugriff();
    if (laenge_.Gleich(laenge)) return;
    laenge_ = laenge;
    aendere();
}

void DefinitionBase::SetzeMinimum(double wert) {
    if (besitzer_ != nullptr) besitzer_->PruefeZugriff();
    GridLength::Pruefe(wert, "wert");
    if (minimum_ == wert) return;
    minimum_ = wert;
    aendere();
}

void DefinitionBase::SetzeMaximum(double wert) {
    if (besitzer_ != nullptr) besitzer_->PruefeZugriff();
    if (std::isnan(wert) || wert < 0) GridLength::Pruefe(wert, "wert");
    if (maximum_ == wert) return;
    maximum_ = wert;
    aendere();
}

}  // namespace orvane::ui
