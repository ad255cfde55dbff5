#pragma once

// The bounded depth-first walk of the radio-button groups. All walks of one thread share one
// work list: a walk pushes above the size it found and pops back to it, so a walk nested in a
// visitor (a change handler that walks its own group) neither allocates anew nor disturbs the
// walk that started it.

#include <vector>

#include "ui/elemente/Visual.h"

namespace orvane::ui {

class Baumlauf {
public:
    static constexpr int Elementgrenze = 100000;

    // From `wurzel` in child order, at most Elementgrenze elements; `besuche(Visual&)` answers
    // false to end the walk.
    template <class F>
    static void Tiefe(Visual* wurzel, F&& besuche) {
        if (wurzel == nullptr) return;
        auto& arbeit = Arbeit();
        const std::size_t basis = arbeit.size();
        struct Zurueck {
            std::vector<Visual*>& A;
            std::size_t B;
            ~Zurueck() { A.resize(B); }
        } zurueck{arbeit, basis};
        arbeit.push_back(wurzel);
        int gesehen = 0;
        while (arbeit.size() > basis) {
            Visual* v = arbeit.back();
            arbeit.pop_back();
            if (++gesehen > Elementgrenze || !besuche(*v)) break;
            for (int i = v->VisualChildrenCount(); i-- > 0;) arbeit.push_back(v->GetVisualChild(i));
        }
    }

private:
    static std::vector<Visual*>& Arbeit() {
        thread_local std::vector<Visual*> liste;
        return liste;
    }
};

}  // namespace orvane::ui
