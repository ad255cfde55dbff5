/*
 * Gates change reports behind one process-wide atomic counter. While it is zero, a report ends
 * after a single load; otherwise it climbs to the window root and marks that window's tree before
 * requesting an update. Exceptions on that path go to Anwendung, so they do not reach the code
 * that changed a value.
 */
#include "ui/barriere/AutomationBeobachtung.h"

#include <atomic>

#include "plattform/Fehler.h"
#include "ui/barriere/IBarrierebaum.h"
#include "ui/elemente/UIElement.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

namespace {
std::atomic<std::int32_t> aktive{0};
}

void AutomationBeobachtung::Zaehle(std::int32_t delta) {
    std::int32_t alt = aktive.load(std::memory_order_acquire);
    std::int64_t summe;
    do {
        // Recomputed each round, since a failed exchange reloads alt. The 64-bit sum cannot
        // overflow before clamping: 0 with delta -1 gives -1, stores 0 and triggers the report
        // below.
        summe = static_cast<std::int64_t>(alt) + delta;
    } while (!aktive.compare_exchange_weak(alt, static_cast<std::int32_t>(std::clamp<std::int64_t>(summe, 0, INT32_MAX)),
                                           std::memory_order_acq_rel));
    if (summe < 0)
        Anwendung::MeldeAusnahme(std::make_exception_ptr(
            plattform::UngueltigeOperation("Ein Barrierebaum wurde abgemeldet, der nicht angemeldet war.")));
}

std::int32_t AutomationBeobachtung::Anzahl() { return aktive.load(std::memory_order_acquire); }

UIElement* AutomationBeobachtung::Wurzel(Visual* element) {
    if (element == nullptr) return nullptr;
    Visual* v = element;
    int n = 0;
    while (v->VisualParent() != nullptr) {
        // Bounds the climb, so even a cycle in the parent links ends with null.
        if (++n > Visual::Tiefengrenze) return nullptr;
        v = v->VisualParent();
    }
    UIElement* e = v->AlsUIElement();
    return e != nullptr && e->IstFensterwurzel() ? e : nullptr;
}

void AutomationBeobachtung::Geaendert(UIElement* element) {
    if (aktive.load(std::memory_order_acquire) <= 0 || element == nullptr) return;
    try {
        UIElement* wurzel = Wurzel(element);
        IBarrierebaum* baum = wurzel != nullptr ? wurzel->Beobachter() : nullptr;
        if (baum == nullptr || baum->Aktiv() == 0) return;
        baum->MarkiereNeuaufbau();
        baum->FordereAn();
    } catch (...) {
        Anwendung::MeldeAusnahme(std::current_exception());
    }
}

}  // namespace orvane::ui
