#include "einrichtung/SchrittListe.h"

#include <functional>

#include "einrichtung/Bausteine.h"
#include "ui/controls/TextBlock.h"
#include "ui/kern/DispatcherKontext.h"

namespace orvane::einrichtung {

SchrittListe::SchrittListe() {
    SetValue(OrientationProperty(), ui::Orientation::Vertical);
    SetValue(SpacingProperty(), 4.0);
}

std::string SchrittListe::Symbol(SchrittStand stand) {
    switch (stand) {
        case SchrittStand::Erledigt: return "✓";
        case SchrittStand::NichtsZuTun: return "–";
        case SchrittStand::Offen: return "○";
        default: return "✗";
    }
}

std::string SchrittListe::Zeile(const Schritt& schritt) {
    std::string zeile = Symbol(schritt.Stand) + " " + schritt.Name;
    if (schritt.Meldung && !schritt.Meldung->empty()) zeile += ": " + *schritt.Meldung;
    return zeile;
}

void SchrittListe::Zeige(const Schritt& schritt) { Children().Add(Bausteine::Text(Zeile(schritt))); }

Einrichter::Melder SchrittListe::Melder() {
    std::weak_ptr<SchrittListe> liste = std::static_pointer_cast<SchrittListe>(shared_from_this());
    std::shared_ptr<ui::DispatcherKontext> kontext = ui::DispatcherKontext::Aktuell();
    return [liste, kontext](const Schritt& schritt) {
        if (!kontext) return;
        static const ui::Arbeit zeige =
            ui::MacheRueckruf<void(const std::shared_ptr<void>&)>([](const std::shared_ptr<void>& z) {
                (*static_cast<std::function<void()>*>(z.get()))();
            });
        auto tun = std::make_shared<std::function<void()>>([liste, schritt] {
            if (auto l = liste.lock()) l->Zeige(schritt);
        });
        // A report after the UI thread has ended has nowhere to go.
        kontext->Post(zeige, std::move(tun));
    };
}

}  // namespace orvane::einrichtung
