/*
 * Assembles the search box's visual tree and adds clearing and a second delay to the auto-complete
 * box. `Baue` makes the tree and is open to other templates, which can pass their own frame, icon
 * side, colour and popup; the standard template passes none of these. `OnApplyTemplate` then
 * connects the clear button found in that tree to `leere`, which resets selection and text and
 * returns the focus to the field. The button's visibility follows the text by binding, so no code
 * here has to switch it.
 */
#include "ui/controls/SearchBox.h"

#include <algorithm>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Border.h"
#include "ui/controls/ButtonBase.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/Popup.h"
#include "ui/controls/Symbole.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/Grid.h"

namespace orvane::ui {

namespace {
std::shared_ptr<PathIcon> Symbol(const Symbole::Geometrie& form, double groesse) {
    auto symbol = std::make_shared<PathIcon>();
    symbol->SetValue(PathIcon::DataProperty(), form);
    symbol->SetValue(FrameworkElement::WidthProperty(), groesse);
    symbol->SetValue(FrameworkElement::HeightProperty(), groesse);
    return symbol;
}

// Without a colour function the target's foreground stays unbound. With one, the colour depends on
// the control's foreground, the property named at the end of the call.
void Faerbe(VorlagenKontext* k, UIElement* ziel, const SearchBox::Farbwahl& farbe) {
    if (!farbe) return;
    k->Binde<std::shared_ptr<Brush>>(ziel, TextElement::ForegroundProperty(), farbe, nullptr, Control::ForegroundProperty());
}
}  // namespace

SearchBox::SearchBox() {
    AutomationDaten().SetzeRolle(AutomationRolle::Suchfeld);
    // Kept as a member because the same handler object is attached to each new clear button and
    // needed again to detach it.
    klickHandler_ = MacheHandler<RoutedEventArgs>([this](OrvaneObject*, RoutedEventArgs&) { leere(); });
}

SearchBox::~SearchBox() {
    // The handler captures `this`, and the shared button may outlive the box, so it must be
    // detached here.
    if (loeschknopf_) loeschknopf_->RemoveHandler(ButtonBase::ClickEvent(), klickHandler_);
}

const OrvanePropertyVon<std::int32_t>* SearchBox::SearchDelayProperty() {
    static const auto* p = OrvanePropertyVon<std::int32_t>::Register<SearchBox>(
        "SearchDelay", {.Begrenzung = [](OrvaneObject&, const std::int32_t& ms) {
                            return std::clamp<std::int32_t>(ms, 0, static_cast<std::int32_t>(HoechsteWartezeit));
                        },
                        .Standardwert = 150});
    return p;
}

// The key permits writing and stays private; outsiders get just the property from it and can read
// the state.
const OrvanePropertyKey<bool>& SearchBox::feldFokussiertKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<SearchBox>("FeldFokussiert");
    return k;
}

std::int64_t SearchBox::Wartezeit() const {
    // With the default `SearchDelay` of 150, a base delay of 0 gives 150 and one of 300 stays 300.
    return std::max<std::int64_t>(AutoCompleteBox::Wartezeit(), GetValue(SearchDelayProperty()));
}

void SearchBox::FokusGeaendert(bool innen) { SetValue(feldFokussiertKey(), innen); }

void SearchBox::leere() {
    // The selection goes first, so the text ends up empty even if dropping the selection changes
    // it.
    SetValue(SelectedItemProperty(), Inhalt{});
    SetzeText("");
    if (Textfeld() != nullptr) Textfeld()->Focus();
}

std::shared_ptr<FrameworkElement> SearchBox::Baue(VorlagenKontext* k, std::shared_ptr<Border> rahmen,
                                                  const Seitenwahl& symbolAmEnde, const Farbwahl& symbolFarbe,
                                                  std::shared_ptr<FrameworkElement> klappe) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    // A frame passed by the caller is used as it is; these four bindings to the control's own look
    // are made just for the frame created here.
    if (!rahmen) {
        rahmen = std::make_shared<Border>();
        k->Binde(rahmen.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
        k->Binde(rahmen.get(), Border::BorderBrushProperty(), Control::BorderBrushProperty());
        k->Binde(rahmen.get(), Border::BorderThicknessProperty(), Control::BorderThicknessProperty());
        k->Binde(rahmen.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
    }

    auto suchsymbol = k->Teil("PART_Suchsymbol", Symbol(Symbole::Suche(), 14));
    suchsymbol->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    suchsymbol->SetValue(Visual::IsHitTestVisibleProperty(), false);
    Faerbe(k, suchsymbol.get(), symbolFarbe);
    // Asked once while the tree is built and not bound, so a later change of the answer does not
    // move the icon. The wider margin of 10 lies at the outer edge and the 4 towards the text.
    const bool amEnde = symbolAmEnde && symbolAmEnde(k->TemplatedParent());
    suchsymbol->SetValue(FrameworkElement::MarginProperty(), amEnde ? Thickness{4, 0, 10, 0} : Thickness{10, 0, 4, 0});
    DockPanel::SetDock(suchsymbol.get(), amEnde ? Dock::Right : Dock::Left);

    auto knopf = k->Teil("PART_Loeschknopf", std::make_shared<ButtonBase>());
    knopf->SetzeContent(Inhalt(std::shared_ptr<UIElement>(Symbol(Symbole::Schliessen(), 10))));
    // The button stays out of focus and tab order, so typing continues in the field after a click.
    knopf->SetValue(UIElement::FocusableProperty(), false);
    knopf->SetValue(UIElement::IsTabStopProperty(), false);
    knopf->SetValue(Control::PaddingProperty(), Thickness{6, 6, 6, 6});
    knopf->SetValue(Control::BackgroundProperty(), std::shared_ptr<Brush>{});
    knopf->SetValue(Control::BorderThicknessProperty(), Thickness{0, 0, 0, 0});
    knopf->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    knopf->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 0, 4, 0});
    Faerbe(k, knopf.get(), symbolFarbe);
    // Collapsed, not merely hidden, so an empty box gives the button's space to the field.
    k->Binde<ui::Visibility>(
        knopf.get(), Visual::VisibilityProperty(),
        [](Control& c) { return c.GetValue(TextProperty()).empty() ? ui::Visibility::Collapsed : ui::Visibility::Visible; },
        nullptr, TextProperty());
    DockPanel::SetDock(knopf.get(), Dock::Right);

    auto feld = k->Teil("PART_TextBox", std::make_shared<TextBox>());
    // The field drops its own background, border and padding, because the surrounding frame draws
    // them for the whole box.
    feld->SetValue(Control::TemplateProperty(), TextBoxBase::InnereVorlage());
    feld->SetValue(Control::BackgroundProperty(), std::shared_ptr<Brush>{});
    feld->SetValue(Control::BorderThicknessProperty(), Thickness{0, 0, 0, 0});
    feld->SetValue(Control::PaddingProperty(), Thickness{0, 0, 0, 0});
    feld->SetValue(FrameworkElement::MinHeightProperty(), 0.0);
    feld->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);

    auto dock = std::make_shared<DockPanel>();
    // Docking follows this order. With the icon at the end both it and the button dock right, and
    // the icon, added first, takes the outermost place. The field comes last and fills the rest.
    dock->FuegeHinzu(suchsymbol);
    dock->FuegeHinzu(knopf);
    dock->FuegeHinzu(feld);

    auto gitter = std::make_shared<Grid>();
    // The frame and the dock share one grid cell, and the frame is added first so that it lies
    // behind the content.
    gitter->FuegeHinzu(rahmen);
    gitter->FuegeHinzu(dock);
    gitter->FuegeHinzu(klappe ? klappe : Klappe(k, nullptr));
    return gitter;
}

std::shared_ptr<const ControlTemplate> SearchBox::StandardVorlage() const {
    static const auto vorlage = ControlTemplate::Fuer<SearchBox>(
        [](SearchBox&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            return Baue(&k, nullptr, nullptr, nullptr, nullptr);
        });
    return vorlage;
}

void SearchBox::OnApplyTemplate() {
    AutoCompleteBox::OnApplyTemplate();
    // A new template brings a new button. The old one is released first, as it would otherwise
    // still clear the box; a template without this part is accepted.
    if (loeschknopf_) loeschknopf_->RemoveHandler(ButtonBase::ClickEvent(), klickHandler_);
    loeschknopf_ = GetTemplateChild<ButtonBase>("PART_Loeschknopf");
    if (loeschknopf_) loeschknopf_->AddHandler(ButtonBase::ClickEvent(), klickHandler_);
}

}  // namespace orvane::ui
