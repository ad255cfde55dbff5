/*
 * Implements the menu source interface on plain public fields, so a test can build a tree of items
 * with Neu, change any field afterwards and read the counter once Betaetige has run.
 */
#pragma once

// A menu for the native menu tests: items with a header, a gesture, an enabled flag and children,
// counting their activations.

#include <memory>
#include <string>
#include <vector>

#include "ui/eingabe/IMenuequelle.h"

namespace orvane::ui::test {

struct Testmenue : IMenuequelle {
    std::string Kopf;
    std::string Geste;
    bool Aktiv = true;
    std::vector<std::shared_ptr<Testmenue>> Glieder;
    int Betaetigt = 0;

    static std::shared_ptr<Testmenue> Neu(std::string kopf, std::vector<std::shared_ptr<Testmenue>> glieder = {}) {
        auto m = std::make_shared<Testmenue>();
        m->Kopf = std::move(kopf);
        m->Glieder = std::move(glieder);
        return m;
    }
    int Anzahl() const override { return static_cast<int>(Glieder.size()); }
    // An index out of range throws std::out_of_range; a negative i turns into a huge size_t in the
    // cast and ends the same way.
    std::shared_ptr<IMenuequelle> Glied(int i) const override { return Glieder.at(static_cast<std::size_t>(i)); }
    // The header alone decides the kind: "-" is a separator, while any other text, even an empty
    // one, is an entry.
    Menueart Art() const override { return Kopf == "-" ? Menueart::Trenner : Menueart::Menueeintrag; }
    bool IstSichtbar() const override { return true; }
    std::optional<std::string> KopfText() const override { return Kopf; }
    std::string Textform() const override { return Kopf; }
    std::string InputGestureText() const override { return Geste; }
    bool IsEnabled() const override { return Aktiv; }
    bool IsCheckable() const override { return false; }
    bool IsChecked() const override { return false; }
    void Betaetige() override { ++Betaetigt; }
};

}  // namespace orvane::ui::test
