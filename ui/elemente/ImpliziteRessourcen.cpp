/*
 * Creates the implicit keys on demand and remembers which kind each one is. Stil and Vorlage
 * return the same shared key for a type on every call, and one lock guards all three maps. Merke
 * finds the kind of a stored key and turns on the matching switch, which StileAn and VorlagenAn
 * read without the lock.
 */
#include "ui/elemente/ImpliziteRessourcen.h"

#include <atomic>
#include <map>
#include <mutex>

namespace orvane::ui {

namespace {

struct Tafel {
    std::mutex Sperre;
    std::map<const Typ*, std::shared_ptr<const RessourcenSchluessel<std::shared_ptr<Style>>>> Stile;
    std::map<const Typ*, std::shared_ptr<const RessourcenSchluessel<std::shared_ptr<void>>>> Vorlagen;
    // The raw pointers stay valid because the two maps above own the keys and no entry is removed.
    std::map<const RessourcenSchluesselBasis*, bool> Art;  // true: style key
};
Tafel& tafel() {
    static Tafel t;
    return t;
}
std::atomic<bool> stileAn{false};
std::atomic<bool> vorlagenAn{false};

}  // namespace

std::shared_ptr<const RessourcenSchluessel<std::shared_ptr<Style>>> ImpliziteRessourcen::Stil(const Typ* zieltyp) {
    if (zieltyp == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "zieltyp");
    auto& t = tafel();
    std::lock_guard lock(t.Sperre);
    // The first request inserts an empty pointer. Should creating the key throw, the entry stays
    // empty and the next call tries again.
    auto& s = t.Stile[zieltyp];
    if (!s) {
        s = RessourcenSchluessel<std::shared_ptr<Style>>::Neu("Style " + std::string(zieltyp->VollName));
        t.Art[s.get()] = true;
    }
    return s;
}

std::shared_ptr<const RessourcenSchluessel<std::shared_ptr<void>>> ImpliziteRessourcen::Vorlage(const Typ* datentyp) {
    if (datentyp == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "datentyp");
    auto& t = tafel();
    std::lock_guard lock(t.Sperre);
    auto& s = t.Vorlagen[datentyp];
    if (!s) {
        s = RessourcenSchluessel<std::shared_ptr<void>>::Neu("DataTemplate " + std::string(datentyp->VollName));
        t.Art[s.get()] = false;
    }
    return s;
}

bool ImpliziteRessourcen::StileAn() { return stileAn.load(std::memory_order_relaxed); }
bool ImpliziteRessourcen::VorlagenAn() { return vorlagenAn.load(std::memory_order_relaxed); }

void ImpliziteRessourcen::Merke(const RessourcenSchluesselBasis* schluessel) {
    auto& t = tafel();
    std::lock_guard lock(t.Sperre);
    auto it = t.Art.find(schluessel);
    // Keys that were not created here are ordinary ones and leave both switches alone.
    if (it == t.Art.end()) return;
    (it->second ? stileAn : vorlagenAn).store(true, std::memory_order_seq_cst);
}

}  // namespace orvane::ui
