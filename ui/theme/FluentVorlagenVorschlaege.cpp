// The suggestion and search field looks: the surface that frames a suggestion drop-down, the
// suggestion field around its text box and the search field's frame with its accent edge.

#include "ui/controls/AutoCompleteBox.h"
#include "ui/controls/Border.h"
#include "ui/controls/Popup.h"
#include "ui/controls/SearchBox.h"
#include "ui/controls/TextBox.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/Theme.h"
#include "ui/theme/FluentVorlagen.h"
#include "ui/theme/FluentVorlagen_Listen.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/Vorlagenwerte.h"

namespace orvane::ui {

namespace {

using F = ThemeFarben;
using M = ThemeMasse;
using W = Vorlagenwerte;
using fluentlisten::Binde;
using fluentlisten::Rechnung;
using fluentlisten::Thema;
using Pinsel = std::shared_ptr<Brush>;

// The drop-down of either field on a new surface, a little below the field whatever the theme.
std::shared_ptr<Popup> klappe(VorlagenKontext& k) {
    auto popup = AutoCompleteBox::Klappe(&k, FluentVorlagen::Vorschlagsflaeche(k));
    popup->SetValue(Popup::VerticalOffsetProperty(), 4.0);
    return popup;
}

// A brush of the theme under `schluessel`, looked up again on a theme change.
void farbe(VorlagenKontext& k, Border& ziel, const OrvanePropertyVon<Pinsel>* eigenschaft, const Pinselschluessel& schluessel) {
    Binde<Pinsel>(k, &ziel, eigenschaft, Rechnung<Pinsel>([schluessel](Control& c) { return W::Farbe(c, schluessel); }),
                  Thema());
}

std::shared_ptr<Style> versiegelt(std::shared_ptr<Style> s) {
    s->Versiegle();
    return s;
}

struct Stile {
    std::shared_ptr<Style> Vorschlag, Suche;
};

const Stile& stile() {
    static const Stile s = [] {
        Stile st;
        auto vorschlag = std::make_shared<Style>(&AutoCompleteBox::Klasse());
        vorschlag->Setze(Control::TemplateProperty(), FluentVorlagen::Vorlage(FluentVorlagen::Zeile::Vorschlagsfeld));
        st.Vorschlag = versiegelt(vorschlag);
        auto suche = std::make_shared<Style>(&SearchBox::Klasse());
        suche->Setze(Control::TemplateProperty(), FluentVorlagen::Vorlage(FluentVorlagen::Zeile::Suchfeld))
            .Setze(FrameworkElement::MinHeightProperty(), 32.0);
        st.Suche = versiegelt(suche);
        return st;
    }();
    return s;
}

}  // namespace

std::shared_ptr<Border> FluentVorlagen::Vorschlagsflaeche(VorlagenKontext& k) {
    auto f = std::make_shared<Border>();
    f->SetValue(Border::PaddingProperty(), Thickness{0, 2, 0, 2});
    Binde<ui::CornerRadius>(k, f.get(), Border::CornerRadiusProperty(), Rechnung<ui::CornerRadius>([](Control& c) {
                                return W::Radius(c, M::VorschlagEckenRadius(), ui::CornerRadius{8, 8, 8, 8});
                            }),
                            Thema());
    // The thicker bottom edge stands in for a shadow.
    Binde<Thickness>(k, f.get(), Border::BorderThicknessProperty(), Rechnung<Thickness>([](Control& c) {
                         return W::Flag(c, M::VorschlagSchatten(), true) ? Thickness{1, 1, 1, 2} : Thickness{1, 1, 1, 1};
                     }),
                     Thema());
    farbe(k, *f, Border::BackgroundProperty(), F::VorschlagFlaeche());
    farbe(k, *f, Border::BorderBrushProperty(), F::VorschlagRand());
    return f;
}

// The text box brings its own field look and shows the focus, so there is no focus frame.
std::shared_ptr<FrameworkElement> FluentVorlagen::Vorschlagsfeld(VorlagenKontext& k) {
    auto wurzel = std::make_shared<Grid>();
    wurzel->FuegeHinzu(k.Teil("PART_TextBox", std::make_shared<TextBox>()));
    wurzel->FuegeHinzu(klappe(k));
    return wurzel;
}

// The frame's accent edge shows the focus, so there is no focus frame.
std::shared_ptr<FrameworkElement> FluentVorlagen::Suchfeld(VorlagenKontext& k) {
    auto rahmen = std::make_shared<Border>();
    rahmen->SetValue(Border::BorderThicknessProperty(), Thickness{1, 1, 1, 1});
    Binde<ui::CornerRadius>(k, rahmen.get(), Border::CornerRadiusProperty(), Rechnung<ui::CornerRadius>([](Control& c) {
                                return W::Radius(c, M::SuchfeldEckenRadius(), ui::CornerRadius{4, 4, 4, 4});
                            }),
                            Thema());
    farbe(k, *rahmen, Border::BackgroundProperty(), F::SuchfeldFlaeche());
    Binde<Pinsel>(k, rahmen.get(), Border::BorderBrushProperty(), Rechnung<Pinsel>([](Control& c) {
                      return W::Farbe(c, c.GetValue(SearchBox::FeldFokussiertProperty()) ? F::Akzent() : F::SuchfeldRand());
                  }),
                  std::make_tuple(SearchBox::FeldFokussiertProperty()));
    auto unten = klappe(k);
    return SearchBox::Baue(
        &k, rahmen, [](Control& c) { return W::Flag(c, M::SuchsymbolRechts()); },
        [](Control& c) { return W::Farbe(c, F::SuchsymbolFarbe()); }, unten);
}

void FluentVorlagen::TrageVorschlagStile(Theme& theme) {
    theme.SetzeStil(&AutoCompleteBox::Klasse(), stile().Vorschlag);
    theme.SetzeStil(&SearchBox::Klasse(), stile().Suche);
}

}  // namespace orvane::ui
