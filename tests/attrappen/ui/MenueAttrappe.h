#pragma once

// A menu, menu item, separator or plain item as the menu controls will present themselves to the
// native menu bridge.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/eingabe/IMenuequelle.h"

namespace orvane::ui::test {

class MenueAttrappe : public IMenuequelle {
public:
    explicit MenueAttrappe(Menueart art = Menueart::Menueeintrag, std::optional<std::string> kopf = std::nullopt)
        : ArtWert(art), Kopf(std::move(kopf)) {}

    static std::shared_ptr<MenueAttrappe> Eintrag(std::string kopf) {
        return std::make_shared<MenueAttrappe>(Menueart::Menueeintrag, std::move(kopf));
    }
    static std::shared_ptr<MenueAttrappe> Trenner() { return std::make_shared<MenueAttrappe>(Menueart::Trenner); }
    std::shared_ptr<MenueAttrappe> Hinzu(std::shared_ptr<MenueAttrappe> kind) {
        Kinder.push_back(kind);
        return kind;
    }

    int Anzahl() const override { return static_cast<int>(Kinder.size()); }
    std::shared_ptr<IMenuequelle> Glied(int index) const override { return Kinder[static_cast<std::size_t>(index)]; }
    Menueart Art() const override { return ArtWert; }
    bool IstSichtbar() const override { return Sichtbar; }
    std::optional<std::string> KopfText() const override { return Kopf; }
    std::string Textform() const override { return Form; }
    std::string InputGestureText() const override { return Geste; }
    bool IsEnabled() const override { return Aktiv; }
    bool IsCheckable() const override { return Ankreuzbar; }
    bool IsChecked() const override { return Angekreuzt; }
    void Betaetige() override { ++Klicks; }

    Menueart ArtWert;
    std::optional<std::string> Kopf;  // a string header; none for another header object
    std::string Form;                 // the text form of a non-string header or plain item
    std::string Geste;
    bool Sichtbar = true;
    bool Aktiv = true;
    bool Ankreuzbar = false;
    bool Angekreuzt = false;
    int Klicks = 0;
    std::vector<std::shared_ptr<MenueAttrappe>> Kinder;
};

}  // namespace orvane::ui::test
