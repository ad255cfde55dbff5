#pragma once

// A map from resource keys (by identity) to values. The first thread that writes owns it: the
// owner is claimed by compare-and-swap, so two threads racing for a fresh dictionary cannot both
// become its owner. A frozen dictionary refuses every write.

#include <any>
#include <atomic>
#include <map>
#include <memory>

#include "plattform/Datensatz.h"
#include "ui/elemente/RessourcenSchluessel.h"

namespace orvane::ui {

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
        return it == eintraege_.end() ? nullptr : &it->second.second;
    }
    int FriereEin();
    bool Eingefroren() const { return eingefroren_.load(std::memory_order_acquire); }
    int Besitzerthread() const { return besitzer_.load(std::memory_order_acquire); }
    std::size_t Anzahl() const { return eintraege_.size(); }

    // Owner check with or without the frozen test.
    void PruefeSchreiben(bool gefroren);

private:
    [[noreturn]] static void FehltSchluessel();
    void merkeImplizit(const RessourcenSchluesselBasis* schluessel);

    std::map<const RessourcenSchluesselBasis*, std::pair<std::shared_ptr<const RessourcenSchluesselBasis>, std::any>>
        eintraege_;
    std::atomic<int> besitzer_{0};
    std::atomic<bool> eingefroren_{false};
};

template <class T>
void ResourceDictionary::Setze(const std::shared_ptr<const RessourcenSchluessel<T>>& schluessel, T wert) {
    if (!schluessel) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "schluessel");
    PruefeSchreiben(true);
    auto it = eintraege_.find(schluessel.get());
    if (it != eintraege_.end())
        if (const T* alt = std::any_cast<T>(&it->second.second); alt != nullptr && plattform::WertGleich(*alt, wert))
            return;
    eintraege_[schluessel.get()] = {schluessel, std::any(std::move(wert))};
    merkeImplizit(schluessel.get());
}

template <class T>
bool ResourceDictionary::TryGet(const std::shared_ptr<const RessourcenSchluessel<T>>& schluessel, T& wert) const {
    if (!schluessel) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "schluessel");
    auto it = eintraege_.find(schluessel.get());
    if (it != eintraege_.end())
        if (const T* w = std::any_cast<T>(&it->second.second)) {
            wert = *w;
            return true;
        }
    wert = T{};
    return false;
}

}  // namespace orvane::ui
