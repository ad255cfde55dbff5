#pragma once

// The table panel: children sit in cells of rows and columns and may span several. Measure runs
// the children in a fixed order of passes so that fixed and content-sized tracks are known
// before the star tracks share the rest.

#include <vector>

#include "ui/elemente/DefinitionCollection.h"
#include "ui/elemente/Grid_Achse.h"
#include "ui/elemente/Panel.h"

namespace orvane::ui {

class Grid : public Panel {
    ORVANE_UI_TYP(Grid, Panel)

public:
    bool TrefferInnen() const override { return IstGenau<Grid>(); }
    Grid();

    static const OrvanePropertyVon<int>* RowProperty();
    static const OrvanePropertyVon<int>* ColumnProperty();
    static const OrvanePropertyVon<int>* RowSpanProperty();
    static const OrvanePropertyVon<int>* ColumnSpanProperty();
    static int Lies(const UIElement* element, const OrvanePropertyVon<int>* eigenschaft);
    static void Setze(UIElement* element, const OrvanePropertyVon<int>* eigenschaft, int wert);

    DefinitionCollection<RowDefinition>& RowDefinitions() { return zeilen_; }
    DefinitionCollection<ColumnDefinition>& ColumnDefinitions() { return spalten_; }

    struct Zellbereich {
        int Spalte = 0;
        int Spalten = 1;
        int Zeile = 0;
        int Zeilen = 1;
    };
    // The child's cell clamped into the tracks that exist.
    Zellbereich Zelle(const UIElement* kind) const;

    const Grid_Achse& SpaltenAchse() const { return spaltenAchse_; }
    const Grid_Achse& ZeilenAchse() const { return zeilenAchse_; }

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;

private:
    struct Eintrag {
        UIElement* Kind;
        Zellbereich Zelle;
    };
    void messe(const Eintrag& e, double w, double h);
    void erweitereSpalten(const Eintrag& e);
    void erweitereZeilen(const Eintrag& e);

    DefinitionCollection<RowDefinition> zeilen_{*this};
    DefinitionCollection<ColumnDefinition> spalten_{*this};
    Grid_Achse spaltenAchse_;
    Grid_Achse zeilenAchse_;
    std::vector<Eintrag> kinder_;  // reused snapshot, so a steady layout does not allocate
};

template <class T>
void DefinitionCollection<T>::Add(const std::shared_ptr<T>& definition) {
    if (!definition) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "definition");
    grid_.PruefeZugriff();
    if (definition->besitzer_ != nullptr)
        throw plattform::UngueltigeOperation("Die Definition gehört schon zu einem Grid; zuerst dort entfernen.");
    definition->besitzer_ = &grid_;
    liste_.push_back(definition);
    ++stand_;
    grid_.InvalidateMeasure();
}

}  // namespace orvane::ui
