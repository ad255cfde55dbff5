#include "ui/elemente/Animator.h"

#include "ui/kern/SignalArgs.h"

namespace orvane::ui {

void Animator::MeldeTeilbaumAb(Visual* element, EingabeVerwaltung* verwaltung) {
    if (element == nullptr || verwaltung == nullptr || !verwaltung->HatTaktTeilnehmer()) return;
    std::exception_ptr behalten;
    {
        Signalbereich bereich;
        std::vector<std::pair<Visual*, int>> offen{{element, 0}};
        while (!offen.empty()) {
            auto [v, tiefe] = offen.back();
            offen.pop_back();
            if (auto* e = v->AlsUIElement(); e != nullptr && e->HatAnimationslaeufe()) {
                auto laufend = e->Animationslaeufe().Laufend;  // a copy: ending edits the list
                for (auto& l : laufend) {
                    try {
                        l->Beende(true);
                    } catch (...) {
                        auto f = std::current_exception();
                        if (!SignalArgs::MeldeEinmal(f) && !behalten) behalten = f;
                    }
                }
            }
            if (tiefe + 1 > Visual::Tiefengrenze) continue;
            for (int i = v->VisualChildrenCount() - 1; i >= 0; --i) offen.emplace_back(v->GetVisualChild(i), tiefe + 1);
        }
        if (behalten) SignalArgs::MerkeUnbehandelt(behalten);
    }
    if (behalten) std::rethrow_exception(behalten);
}

void Animator::Stoppe(UIElement* element, const OrvaneProperty* eigenschaft) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    if (!element->HatAnimationslaeufe()) return;
    auto laufend = element->Animationslaeufe().Laufend;  // a copy: ending edits the list
    for (auto& l : laufend)
        if (l->Eigenschaft() == eigenschaft) l->Beende(true);
}

}  // namespace orvane::ui
