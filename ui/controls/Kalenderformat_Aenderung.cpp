// The subscribers of `Kalenderformat::AktuellGeaendert`. A language change may come from any
// thread, but the handlers belong to controls with a UI thread of their own whose checks refuse
// foreign threads; each handler therefore remembers the dispatcher of the thread that subscribed
// and runs there. Handlers bound to a target are looked up through a weak reference, so a
// subscription neither keeps its target alive nor runs after the target is gone.

#include <algorithm>
#include <mutex>
#include <vector>

#include "ui/controls/Kalenderformat.h"
#include "ui/grafik/Argumente.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/Dispatcher.h"
#include "ui/kern/Standardtexte.h"

namespace orvane::ui {

namespace {

struct Abonnent {
    Kalenderformat::AenderungsHandler Handler;
    std::weak_ptr<Dispatcher> Faden;
    bool HatFaden = false;  // false: subscribed on a thread without dispatcher, runs on the raiser's
};

struct Ziel {
    std::weak_ptr<const void> Leben;
    std::vector<Abonnent> Handler;
};

struct Aufruf {
    Abonnent Wer;
    std::weak_ptr<const void> Ziel;
    bool Gebunden = false;
};

struct Abonnenten {
    std::mutex Sperre;
    std::vector<Abonnent> Statisch;
    std::vector<Ziel> Ziele;

    Abonnenten() {
        Standardtexte::SpracheGeaendert(MacheRueckruf<void()>([] { Kalenderformat::MeldeAenderung(); }));
    }

    void RaeumeAuf() {
        std::erase_if(Ziele, [](const Ziel& z) { return z.Leben.expired(); });
    }
};

Abonnenten& abonnenten() {
    static Abonnenten a;
    return a;
}

Abonnent abonnentHier(const Kalenderformat::AenderungsHandler& handler) {
    auto faden = Dispatcher::Aktuell();
    return {handler, faden, faden != nullptr};
}

bool gleichesZiel(const std::weak_ptr<const void>& a, const std::shared_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

void rufe(const Aufruf& aufruf) {
    std::shared_ptr<const void> halt;
    if (aufruf.Gebunden) {
        halt = aufruf.Ziel.lock();
        if (!halt) return;
    }
    try {
        (*aufruf.Wer.Handler)();
    } catch (...) {
        Anwendung::MeldeAusnahme(std::current_exception());
    }
}

}  // namespace

void Kalenderformat::FuegeAktuellGeaendertHinzu(const std::shared_ptr<const void>& ziel,
                                                const AenderungsHandler& handler) {
    if (!handler) FehltArgument("handler");
    if (!ziel) {
        FuegeAktuellGeaendertHinzu(handler);
        return;
    }
    auto& a = abonnenten();
    std::lock_guard sperre(a.Sperre);
    auto it = std::find_if(a.Ziele.begin(), a.Ziele.end(), [&](const Ziel& z) { return gleichesZiel(z.Leben, ziel); });
    if (it == a.Ziele.end() || it->Leben.expired()) {
        a.RaeumeAuf();
        a.Ziele.push_back(Ziel{ziel, {}});
        it = std::prev(a.Ziele.end());
    }
    it->Handler.push_back(abonnentHier(handler));
}

void Kalenderformat::FuegeAktuellGeaendertHinzu(const AenderungsHandler& handler) {
    if (!handler) FehltArgument("handler");
    auto& a = abonnenten();
    std::lock_guard sperre(a.Sperre);
    a.Statisch.push_back(abonnentHier(handler));
}

void Kalenderformat::MeldeAenderung() {
    auto& a = abonnenten();
    std::vector<Aufruf> aufrufe;
    {
        std::lock_guard sperre(a.Sperre);
        a.RaeumeAuf();
        for (const auto& s : a.Statisch) aufrufe.push_back({s, {}, false});
        for (const auto& z : a.Ziele)
            for (const auto& h : z.Handler) aufrufe.push_back({h, z.Leben, true});
    }
    const auto hier = Dispatcher::Aktuell();
    for (auto& aufruf : aufrufe) {
        if (!aufruf.Wer.HatFaden) {
            rufe(aufruf);
            continue;
        }
        const auto faden = aufruf.Wer.Faden.lock();
        if (!faden || faden->Beendet()) continue;  // the subscriber's UI thread is gone, and its controls with it
        if (faden == hier) {
            rufe(aufruf);
            continue;
        }
        try {
            faden->Post(DispatcherPrioritaet::Normal, [aufruf = std::move(aufruf)] { rufe(aufruf); });
        } catch (...) {
            Anwendung::MeldeAusnahme(std::current_exception());
        }
    }
}

}  // namespace orvane::ui
