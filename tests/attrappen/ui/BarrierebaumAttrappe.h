#pragma once

// A window's accessibility tree as the automation observer sees it, recording what it is asked.

#include <atomic>

#include "ui/barriere/AutomationBeobachtung.h"
#include "ui/barriere/IBarrierebaum.h"

namespace orvane::ui::test {

class BarrierebaumAttrappe : public IBarrierebaum {
public:
    std::int32_t Aktiv() const override { return aktiv_.load(); }
    void MarkiereNeuaufbau() override { Neuaufbau = true; }
    void FordereAn() override { ++Anforderungen; }
    // Activates the tree for a client, as the host does, counting it with the observer.
    void Aktiviere() {
        aktiv_ = 1;
        AutomationBeobachtung::Zaehle(1);
    }
    void Deaktiviere() {
        aktiv_ = 0;
        AutomationBeobachtung::Zaehle(-1);
    }
    bool Neuaufbau = false;
    int Anforderungen = 0;

private:
    std::atomic<std::int32_t> aktiv_{0};
};

}  // namespace orvane::ui::test
