#include "ui/eingabe/Zwischenablageverlauf.h"

#include <cstring>
#include <mutex>

#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "ui/eingabe/Ereignisliste.h"

namespace orvane::ui {

namespace {

// Zeroes the text's whole buffer before it is freed; the write cannot be optimised away.
struct Ueberschreiber {
    void operator()(std::string* text) const {
        if (text == nullptr) return;
        volatile char* p = text->data();
        for (std::size_t i = 0; i < text->capacity(); ++i) p[i] = 0;
        delete text;
    }
};
using Eintrag = std::unique_ptr<std::string, Ueberschreiber>;

struct Verlauf {
    std::mutex Sperre;
    // Entries only ever move as pointers, so no copy of a text is left behind in the list's
    // storage.
    std::vector<Eintrag> Eintraege;
    Ereignisliste<void()> Geaendert;
};

Verlauf& verlauf() {
    static Verlauf v;
    return v;
}

void melde() {
    const auto liste = verlauf().Geaendert.Stand();
    if (!liste) return;
    for (const auto& handler : *liste) (*handler)();
}

}  // namespace

bool Zwischenablageverlauf::Huelle::SchreibeText(std::string_view text) {
    const bool genommen = innen_->SchreibeText(text);
    if (genommen) Merke(text);
    return genommen;
}

std::shared_ptr<IZwischenablage> Zwischenablageverlauf::Umhuelle(std::shared_ptr<IZwischenablage> innen) {
    if (!innen) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "innen");
    if (std::dynamic_pointer_cast<Huelle>(innen)) return innen;
    if (auto formate = std::dynamic_pointer_cast<IZwischenablageFormate>(innen))
        return std::make_shared<HuelleMitFormaten>(std::move(innen), std::move(formate));
    return std::make_shared<Huelle>(std::move(innen));
}

std::shared_ptr<IZwischenablage> Zwischenablageverlauf::Innen(const std::shared_ptr<IZwischenablage>& dienst) {
    if (auto* huelle = dynamic_cast<Huelle*>(dienst.get())) return huelle->Innen();
    return dienst;
}

void Zwischenablageverlauf::Merke(std::string_view text) {
    if (plattform::Text::IstLeer(text) || plattform::Text::Laenge(text) > Hoechstlaenge) return;
    Eintrag neu(new std::string(text));
    {
        auto& v = verlauf();
        std::lock_guard lock(v.Sperre);
        std::erase_if(v.Eintraege, [&](const Eintrag& e) { return *e == *neu; });
        v.Eintraege.insert(v.Eintraege.begin(), std::move(neu));
        if (v.Eintraege.size() > Hoechstzahl) v.Eintraege.resize(Hoechstzahl);
    }
    melde();
}

std::vector<std::string> Zwischenablageverlauf::Eintraege() {
    auto& v = verlauf();
    std::lock_guard lock(v.Sperre);
    std::vector<std::string> kopie;
    kopie.reserve(v.Eintraege.size());
    for (const auto& e : v.Eintraege) kopie.push_back(*e);
    return kopie;
}

void Zwischenablageverlauf::Leere() {
    {
        auto& v = verlauf();
        std::lock_guard lock(v.Sperre);
        v.Eintraege.clear();
    }
    melde();
}

void Zwischenablageverlauf::FuegeGeaendertHinzu(const Rueckruf<void()>& handler) { verlauf().Geaendert.Hinzu(handler); }

void Zwischenablageverlauf::EntferneGeaendert(const Rueckruf<void()>& handler) { verlauf().Geaendert.Entferne(handler); }

}  // namespace orvane::ui
