#include "ui/elemente/Theme.h"

#include <mutex>

#include "ui/elemente/Style.h"

namespace orvane::ui {

namespace {
struct HellSlot {
    std::mutex Sperre;
    std::function<std::shared_ptr<Theme>()> Quelle;
    std::shared_ptr<Theme> Gebaut;
};
HellSlot& slot() {
    static HellSlot s;
    return s;
}
}  // namespace

Theme::Theme(std::string name) : name_(std::move(name)) {
    if (plattform::Text::IstLeer(name_)) throw plattform::ArgumentFehler("Ein Theme braucht einen Namen.", "name");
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
    ressourcen_.PruefeSchreiben(false);
    stil->Versiegle();
    stile_[typ] = std::move(stil);
}

std::shared_ptr<Style> Theme::StilFuer(const Typ* typ) const {
    if (typ == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "typ");
    for (const Typ* t = typ; t != nullptr && t->Basis != nullptr; t = t->Basis)
        if (auto it = stile_.find(t); it != stile_.end()) return it->second;
    return nullptr;
}

const std::shared_ptr<const RessourcenSchluessel<std::shared_ptr<Brush>>>& Theme::Textfarbe() {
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
    std::lock_guard lock(s.Sperre);
    if (!s.Gebaut) s.Gebaut = s.Quelle ? s.Quelle() : std::make_shared<Theme>("Hell");
    return s.Gebaut;
}

void Theme::SetzeHellQuelle(std::function<std::shared_ptr<Theme>()> quelle) {
    auto& s = slot();
    std::lock_guard lock(s.Sperre);
    s.Quelle = std::move(quelle);
    s.Gebaut.reset();
}

}  // namespace orvane::ui
