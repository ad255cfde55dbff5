/*
 * Keeps a theme's default styles per type, its three shared resource keys and the slot behind the
 * light theme. The setters refuse changes once the resources are frozen, and a style is sealed
 * before it is stored, so lookups hand out sealed styles. Hell answers from the built-in theme or
 * from a replaceable source, whose result is cached until SetzeHellQuelle is called again.
 */
#include "ui/elemente/Theme.h"

#include <atomic>
#include <mutex>

#include "ui/elemente/Style.h"
#include "ui/theme/Fluent.h"

namespace orvane::ui {

namespace {
struct HellSlot {
    std::mutex Sperre;
    std::function<std::shared_ptr<Theme>()> Quelle;
    std::shared_ptr<Theme> Gebaut;
    // Read without the lock on every lookup that falls back to the light theme.
    std::atomic<bool> MitQuelle{false};
};
HellSlot& slot() {
    static HellSlot s;
    return s;
}
}  // namespace

Theme::Theme(std::string name) : name_(std::move(name)) {
    if (plattform::Text::IstLeer(name_)) throw plattform::ArgumentFehler("Ein Theme braucht einen Namen.", "name");
}

void Theme::SetzeArt(std::uint8_t art) {
    if (ressourcen_.Eingefroren())
        throw plattform::UngueltigeOperation("Das Theme ist eingefroren und kann nicht geändert werden.");
    art_ = art;
}

void Theme::SetzeDunkel(bool dunkel) {
    if (ressourcen_.Eingefroren())
        throw plattform::UngueltigeOperation("Das Theme ist eingefroren und kann nicht geändert werden.");
    dunkel_ = dunkel;
}

void Theme::SetzeStil(const Typ* typ, std::shared_ptr<Style> stil) {
    if (typ == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "typ");
    if (!stil) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "stil");
    if (ressourcen_.Eingefroren())
        throw plattform::UngueltigeOperation("Das Theme ist eingefroren und kann nicht geändert werden.");
    if (!typ->IstAbgeleitetVon(*stil->TargetType()))
        throw plattform::ArgumentFehler("Der Style für " + std::string(stil->TargetType()->KurzName) +
                                            " passt nicht auf " + std::string(typ->KurzName) + ".",
                                        "stil");
    // All checks come before Versiegle, so a rejected call leaves the style unsealed. If sealing
    // throws, the map keeps its former entry.
    ressourcen_.PruefeSchreiben(false);
    stil->Versiegle();
    stile_[typ] = std::move(stil);
}

std::shared_ptr<Style> Theme::StilFuer(const Typ* typ) const {
    if (typ == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "typ");
    // The nearest type wins: with styles for A and for B derived from A, a C derived from B gets
    // the one for B. The walk ends before the root type, the one without a Basis.
    for (const Typ* t = typ; t != nullptr && t->Basis != nullptr; t = t->Basis)
        if (auto it = stile_.find(t); it != stile_.end()) return it->second;
    return nullptr;
}

const std::shared_ptr<const RessourcenSchluessel<std::shared_ptr<Brush>>>& Theme::Textfarbe() {
    // Created once on the first call; every later call returns the same key object.
    static const auto s = RessourcenSchluessel<std::shared_ptr<Brush>>::Neu("Textfarbe");
    return s;
}
const std::shared_ptr<const RessourcenSchluessel<std::string>>& Theme::Schriftfamilie() {
    static const auto s = RessourcenSchluessel<std::string>::Neu("Schriftfamilie");
    return s;
}
const std::shared_ptr<const RessourcenSchluessel<double>>& Theme::Schriftgroesse() {
    static const auto s = RessourcenSchluessel<double>::Neu("Schriftgroesse");
    return s;
}

std::shared_ptr<Theme> Theme::Hell() {
    auto& s = slot();
    // The usual case without a source skips the mutex entirely.
    if (!s.MitQuelle.load(std::memory_order_acquire)) return Fluent::Hell();
    std::function<std::shared_ptr<Theme>()> quelle;
    {
        std::lock_guard lock(s.Sperre);
        if (s.Gebaut) return s.Gebaut;
        if (!s.Quelle) return Fluent::Hell();
        quelle = s.Quelle;
    }
    // Built outside the lock: a source that asks for a theme meets its own guard, not a deadlock.
    auto gebaut = quelle();
    std::lock_guard lock(s.Sperre);
    // Two threads may both have run the source. The first to store its theme wins, and the other
    // drops its own and returns the stored one.
    if (!s.Gebaut) s.Gebaut = std::move(gebaut);
    return s.Gebaut;
}

void Theme::SetzeHellQuelle(std::function<std::shared_ptr<Theme>()> quelle) {
    auto& s = slot();
    std::lock_guard lock(s.Sperre);
    s.Quelle = std::move(quelle);
    // Drops the theme of the former source, so the next Hell call builds from the new one. An
    // empty function switches back to the built-in theme through the flag below.
    s.Gebaut.reset();
    s.MitQuelle.store(static_cast<bool>(s.Quelle), std::memory_order_release);
}

}  // namespace orvane::ui
