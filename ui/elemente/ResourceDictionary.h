#pragma once

// A map from resource keys (by identity) to values. The first thread that writes owns it: the
// owner is claimed by compare-and-swap, so two threads racing for a fresh dictionary cannot both
// become its owner. A frozen dictionary refuses every write. Each entry keeps the comparison of
// its value type, so two dictionaries can be compared without knowing their keys.

#include <any>
#include <atomic>
#include <unordered_map>
#include <memory>
#include <type_traits>

#include "plattform/Datensatz.h"
#include "ui/elemente/RessourcenSchluessel.h"

namespace orvane::ui {

class Brush;

class ResourceDictionary {
public:
    template <class T>
    void Setze(const std::shared_ptr<const RessourcenSchluessel<T>>& schluessel, T wert);
    template <class T>
    bool TryGet(const std::shared_ptr<const RessourcenSchluessel<T>>& schluessel, T& wert) const;
    bool TryGetAllgemein(const RessourcenSchluesselBasis* schluessel, std::any& wert) const {
        const std::any* gefunden = Finde(schluessel);
        if (gefunden == nullptr) return false;
        wert = *gefunden;
        return true;
    }
    // The stored value or null, valid until the dictionary changes. Inline and without a copy:
    // the element lookup asks one dictionary per ancestor.
    const std::any* Finde(const RessourcenSchluesselBasis* schluessel) const {
        if (schluessel == nullptr) FehltSchluessel();
        auto it = eintraege_.find(schluessel);
        return it == eintraege_.end() ? nullptr : &it->second.Wert;
    }
    int FriereEin();
    bool Eingefroren() const { return eingefroren_.load(std::memory_order_acquire); }
    int Besitzerthread() const { return besitzer_.load(std::memory_order_acquire); }
    std::size_t Anzahl() const { return eintraege_.size(); }

    // Whether both hold the same keys with equal values, brushes and styles aside: a lookup of any
    // other key gives the same answer in either, so a switch between them changes no size that is
    // read from resources (a style acts only through the property values it sets).
    static bool GleichBisAufPinsel(const ResourceDictionary& a, const ResourceDictionary& b);
    // Whether a lookup of `schluessel` gives the same answer in both: absent in both, or equal.
    static bool GleichFuer(const ResourceDictionary& a, const ResourceDictionary& b,
                           const RessourcenSchluesselBasis* schluessel);

    // Owner check with or without the frozen test.
    void PruefeSchreiben(bool gefroren);

private:
    [[noreturn]] static void FehltSchluessel();
    void merkeImplizit(const RessourcenSchluesselBasis* schluessel);

    struct Eintrag {
        std::shared_ptr<const RessourcenSchluesselBasis> Schluessel;
        std::any Wert;
        // Equality of two values of the entry's type (the other may be of another type).
        bool (*Gleich)(const std::any&, const std::any&) = nullptr;
        bool Pinsel = false;
    };
    template <class T>
    static bool gleich(const std::any& a, const std::any& b) {
        const T* x = std::any_cast<T>(&a);
        const T* y = std::any_cast<T>(&b);
        return x != nullptr && y != nullptr && plattform::WertGleich(*x, *y);
    }

    // Hashed by identity: a theme switch looks up thousands of keys.
    std::unordered_map<const RessourcenSchluesselBasis*, Eintrag> eintraege_;
    std::atomic<int> besitzer_{0};
    std::atomic<bool> eingefroren_{false};
};

template <class T>
void ResourceDictionary::Setze(const std::shared_ptr<const RessourcenSchluessel<T>>& schluessel, T wert) {
    if (!schluessel) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "schluessel");
    PruefeSchreiben(true);
    auto it = eintraege_.find(schluessel.get());
    if (it != eintraege_.end())
        if (const T* alt = std::any_cast<T>(&it->second.Wert); alt != nullptr && plattform::WertGleich(*alt, wert))
            return;
    eintraege_[schluessel.get()] = {schluessel, std::any(std::move(wert)), &gleich<T>,
                                    std::is_same_v<T, std::shared_ptr<Brush>>};
    merkeImplizit(schluessel.get());
}

template <class T>
bool ResourceDictionary::TryGet(const std::shared_ptr<const RessourcenSchluessel<T>>& schluessel, T& wert) const {
    if (!schluessel) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "schluessel");
    auto it = eintraege_.find(schluessel.get());
    if (it != eintraege_.end())
        if (const T* w = std::any_cast<T>(&it->second.Wert)) {
            wert = *w;
            return true;
        }
    wert = T{};
    return false;
}

}  // namespace orvane::ui
