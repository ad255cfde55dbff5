#pragma once

// A window for the button tests: a vertical stack panel as root with its input manager, and
// buttons whose content is a 100 × 30 box, so that they take room and are hit.

#include <memory>

#include "tests/ui/controls/Steuerhilfen.h"
#include "tests/ui/eingabe/Eingabehilfen.h"
#include "ui/controls/ButtonBase.h"
#include "ui/elemente/StackPanel.h"

namespace orvane::ui::test {

template <class T>
std::shared_ptr<T> Knopf() {
    auto k = std::make_shared<T>();
    k->SetzeContent(Inhalt(std::make_shared<Kasten>(100, 30)));
    return k;
}

struct Knopffenster {
    std::shared_ptr<StackPanel> Wurzel = std::make_shared<StackPanel>();
    std::unique_ptr<EingabeVerwaltung> Verwaltung;

    Knopffenster() {
        Wurzel->SetValue(FrameworkElement::ThemeProperty(), LeeresTheme());
        Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    }
    ~Knopffenster() { Verwaltung.reset(); }
    template <class T>
    std::shared_ptr<T> Neu(Panel* in = nullptr) {
        auto k = Knopf<T>();
        (in != nullptr ? in : Wurzel.get())->FuegeHinzu(k);
        return k;
    }
    void Layout() {
        Wurzel->Measure(200, 400);
        Wurzel->Arrange(0, 0, 200, 400);
    }
    bool Sende(const EingabeEreignis& e) { return Verwaltung->Verarbeite(e); }
};

inline EingabeEreignis Loslassen(Key k) { return EingabeEreignis::Taste(false, k, ModifierKeys::None, false, 0, 0); }
inline EingabeEreignis Wiederhole(Key k) { return EingabeEreignis::Taste(true, k, ModifierKeys::None, true, 0, 0); }

}  // namespace orvane::ui::test
