/*
 * Keeps one process-wide table of properties keyed by owner type and name. TrageEin takes over the
 * heap object passed to it: success moves it into the table, a refusal deletes it. Vererbbare
 * reads the published list through an atomic pointer without the lock that writers hold.
 */
#include "ui/kern/OrvaneProperty.h"

#include <map>
#include <mutex>

#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::ui {

namespace {
struct Registratur {
    std::mutex Sperre;
    std::map<std::pair<const Typ*, std::string>, std::unique_ptr<OrvaneProperty>> Eigenschaften;
    std::atomic<const std::vector<const OrvaneProperty*>*> Vererbbare{nullptr};
    std::vector<std::shared_ptr<const void>> Bewahrt;
    std::int32_t Naechster = 0;
};
Registratur& registratur() {
    static Registratur r;
    return r;
}
const std::vector<const OrvaneProperty*> keine;
}  // namespace

void OrvaneProperty::TrageEin(OrvaneProperty& p) {
    if (plattform::Text::IstLeer(p.name_)) {
        delete &p;
        throw plattform::ArgumentFehler("Der Wert darf nicht leer sein.", "name");
    }
    Registratur& r = registratur();
    std::lock_guard lock(r.Sperre);
    auto schluessel = std::make_pair(p.besitzer_, p.name_);
    if (r.Eigenschaften.count(schluessel) != 0) {
        // Built before the delete, since it reads the name and owner out of p.
        const std::string meldung =
            "Die Eigenschaft „" + p.name_ + "“ ist für " + std::string(p.besitzer_->KurzName) + " bereits registriert.";
        delete &p;
        throw plattform::ArgumentFehler(meldung, "name");
    }
    // Taken after both checks, so a refused registration uses up no number: the first accepted
    // property gets 0, the next 1.
    p.index_ = r.Naechster++;
    r.Eigenschaften.emplace(std::move(schluessel), std::unique_ptr<OrvaneProperty>(&p));
    if (p.erbt_) {
        const auto* alt = r.Vererbbare.load(std::memory_order_acquire);
        // The published vector is never changed in place, because readers may be iterating over
        // it; the new property goes into a copy.
        auto neu = std::make_shared<std::vector<const OrvaneProperty*>>(alt ? *alt : keine);
        neu->push_back(&p);
        r.Vererbbare.store(neu.get(), std::memory_order_release);
        r.Bewahrt.push_back(std::move(neu));
    }
}

void OrvaneProperty::Bewahre(std::shared_ptr<const void> alt) {
    Registratur& r = registratur();
    std::lock_guard lock(r.Sperre);
    r.Bewahrt.push_back(std::move(alt));
}

const std::vector<const OrvaneProperty*>& OrvaneProperty::Vererbbare() {
    const auto* liste = registratur().Vererbbare.load(std::memory_order_acquire);
    return liste ? *liste : keine;
}

}  // namespace orvane::ui
