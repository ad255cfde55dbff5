#include "ui/hosts/windows/Importbindung.h"

#include <atomic>

#include "plattform/Bibliothek.h"

namespace orvane::ui {

namespace {
std::atomic<plattform::ISystembibliotheken*> systemZeiger{nullptr};
// Starts at 1 so that a binding made before any system was set is never current.
std::atomic<std::uint64_t> systemStand{1};
}  // namespace

Importbindung::Importbindung(std::string bibliothek, std::initializer_list<std::string_view> einspruenge)
    : bibliothek_(std::move(bibliothek)) {
    for (auto e : einspruenge) einspruenge_.emplace_back(e);
}

void Importbindung::SetzeSystem(plattform::ISystembibliotheken* system) {
    systemZeiger.store(system);
    systemStand.fetch_add(1);
}

plattform::ISystembibliotheken* Importbindung::System() { return systemZeiger.load(); }

std::uint64_t Importbindung::Systemstand() { return systemStand.load(); }

void* Importbindung::Binde() {
    std::lock_guard schloss(sperre_);
    const auto stand = systemStand.load();
    if (stand_ == stand && ziel_ != nullptr) return ziel_;
    ziel_ = nullptr;
    auto* system = systemZeiger.load();
    void* bibliothek = system != nullptr ? system->LadeSystembibliothek(bibliothek_) : nullptr;
    if (bibliothek == nullptr) throw plattform::BibliothekFehlt(bibliothek_ + " ist nicht im Systemordner.");
    void* erstes = nullptr;
    for (const auto& e : einspruenge_) {
        void* adresse = system->Einsprung(bibliothek, e);
        if (adresse == nullptr) throw plattform::EinsprungFehlt(bibliothek_ + " hat keinen Einsprung " + e + ".");
        if (erstes == nullptr) erstes = adresse;
    }
    ziel_ = erstes;
    stand_ = stand;
    return ziel_;
}

}  // namespace orvane::ui
