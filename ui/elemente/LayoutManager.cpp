/*
 * Runs measure and arrange over a root in rounds until both report valid, and turns an exception
 * that the application has handled into a false result.
 */
#include "ui/elemente/LayoutManager.h"

#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/FrameworkElement.h"

namespace orvane::ui {

bool LayoutManager::Aktualisiere(UIElement* wurzel, double width, double height) {
    if (wurzel == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "wurzel");
    Signalbereich bereich;
    try {
        for (int runde = 0; runde < Rundengrenze; ++runde) {
            wurzel->Measure(width, height);
            wurzel->Arrange(0, 0, width, height);
            if (wurzel->IstFensterwurzel()) static_cast<Fensterwurzel*>(wurzel)->Nachlauf();
            FrameworkElement::LadeAusstehende(*wurzel);
            // The steps after Arrange can invalidate the layout again, so validity is read only
            // once the whole round is through.
            if (wurzel->IsMeasureValid() && wurzel->IsArrangeValid()) return true;
        }
        return false;
    } catch (...) {
        if (SignalArgs::MeldeEinmal(std::current_exception())) return false;
        throw;
    }
}

}  // namespace orvane::ui
