#include "ui/eingabe/EventManager.h"

#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "plattform/Text.h"
#include "ui/kern/BereichsWertFehler.h"

namespace orvane::ui {

namespace {
struct Tafel {
    std::mutex Sperre;
    std::set<std::pair<const Typ*, std::string>> Namen;
    std::map<const RoutedEvent*, EventManager::Liste> Handler;
    const EventManager::Liste Leer = std::make_shared<const std::vector<KlassenHandler>>();
};
Tafel& reg() {
    static Tafel r;
    return r;
}
}  // namespace

std::string KlassenHandler::Text() const {
    std::ostringstream aus;
    aus << *this;
    return aus.str();
}

std::ostream& operator<<(std::ostream& aus, const KlassenHandler& h) {
    aus << "KlassenHandler { Klasse = ";
    if (h.Klasse) aus << h.Klasse->VollName;
    aus << ", Handler = ";
    if (h.Handler) aus << "RoutedEventHandler";
    return aus << ", AuchBehandelte = " << (h.AuchBehandelte ? "True" : "False") << " }";
}

void EventManager::PruefeUndTrageEin(const std::string& name, RoutingStrategy strategy, const Typ* owner) {
    if (plattform::Text::IstLeer(name))
        throw plattform::ArgumentFehler("Der Wert darf nicht leer sein.", "name");
    if (owner == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "owner");
    if (static_cast<unsigned>(strategy) > 2)
        throw BereichsWertFehler("Unbekannte Strategie.", "strategy", std::to_string(static_cast<unsigned>(strategy)));
    Tafel& r = reg();
    std::lock_guard lock(r.Sperre);
    if (!r.Namen.emplace(owner, name).second)
        throw plattform::ArgumentFehler("Das Ereignis „" + name + "“ ist für " + std::string(owner->KurzName) +
                                            " bereits registriert.",
                                        "name");
}

void EventManager::RegisterClassHandler(const Typ* classType, const RoutedEvent* routedEvent, const Handler& handler,
                                        bool handledEventsToo) {
    if (classType == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "classType");
    if (routedEvent == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "routedEvent");
    if (!handler) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "handler");
    // As for an element's own handlers: one of another argument type would fail at every call.
    if (!routedEvent->PasstHandler(handler))
        throw plattform::ArgumentFehler("Der Handler passt nicht zum Ereignis " + routedEvent->ToString() + ".",
                                        "handler");
    Tafel& r = reg();
    std::lock_guard lock(r.Sperre);
    auto& liste = r.Handler[routedEvent];
    auto neu = std::make_shared<std::vector<KlassenHandler>>();
    if (liste) {
        neu->reserve(liste->size() + 1);
        *neu = *liste;
    }
    neu->push_back(KlassenHandler{.Klasse = classType, .Handler = handler, .AuchBehandelte = handledEventsToo});
    liste = std::move(neu);
}

EventManager::Liste EventManager::KlassenHandlerVon(const RoutedEvent* routedEvent) {
    Tafel& r = reg();
    std::lock_guard lock(r.Sperre);
    auto it = r.Handler.find(routedEvent);
    return it == r.Handler.end() ? r.Leer : it->second;
}

}  // namespace orvane::ui
