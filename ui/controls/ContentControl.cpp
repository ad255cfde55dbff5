/*
 * Stores a content with its template, selector and string format, and shows it through a presenter
 * that the default template builds. A change of Content first updates the read-only HasContent and
 * then calls OnContentChanged, which passes text on as the automation name. Each property is
 * registered on the first call of its accessor and kept in a function-local static. Nothing here
 * renders the content: Darsteller binds the control's properties to the presenter, which does the
 * rest.
 */
#include "ui/controls/ContentControl.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/VorlagenKontext.h"

namespace orvane::ui {

const OrvanePropertyKey<bool>& ContentControl::hasContentKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<ContentControl>("HasContent");
    return k;
}

const OrvanePropertyVon<Inhalt>* ContentControl::ContentProperty() {
    static const auto* p = OrvanePropertyVon<Inhalt>::Register<ContentControl>(
        "Content", {.Geaendert = [](OrvaneObject& o, const Inhalt&, const Inhalt& neu) {
            auto& c = static_cast<ContentControl&>(o);
            // HasContent is written before the virtual call, so an override of OnContentChanged
            // already reads the new state.
            c.SetValue(hasContentKey(), !neu.Leer());
            c.OnContentChanged(neu);
        }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<const DataTemplate>>* ContentControl::ContentTemplateProperty() {
    static const auto* p =
        OrvanePropertyVon<std::shared_ptr<const DataTemplate>>::Register<ContentControl>("ContentTemplate");
    return p;
}

const OrvanePropertyVon<std::shared_ptr<const DataTemplateSelector>>* ContentControl::ContentTemplateSelectorProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<const DataTemplateSelector>>::Register<ContentControl>(
        "ContentTemplateSelector");
    return p;
}

const OrvanePropertyVon<std::string>* ContentControl::ContentStringFormatProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::Register<ContentControl>("ContentStringFormat");
    return p;
}

void ContentControl::OnContentChanged(const Inhalt& inhalt) {
    if (const std::string* text = inhalt.AlsText()) AutomationDaten().SetzeName(*text);
}

std::shared_ptr<ContentPresenter> ContentControl::Darsteller(VorlagenKontext* k) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    auto p = k->Teil("PART_Inhalt", std::make_shared<ContentPresenter>());
    k->Binde(p.get(), ContentPresenter::ContentProperty(), ContentProperty());
    k->Binde(p.get(), ContentPresenter::ContentTemplateProperty(), ContentTemplateProperty());
    k->Binde(p.get(), ContentPresenter::ContentTemplateSelectorProperty(), ContentTemplateSelectorProperty());
    k->Binde(p.get(), ContentPresenter::ContentStringFormatProperty(), ContentStringFormatProperty());
    // The control's padding becomes the presenter's margin and the content alignments become the
    // presenter's own alignments, so they move the content inside the control and not the control
    // itself.
    k->Binde(p.get(), FrameworkElement::MarginProperty(), Control::PaddingProperty());
    k->Binde(p.get(), FrameworkElement::HorizontalAlignmentProperty(), Control::HorizontalContentAlignmentProperty());
    k->Binde(p.get(), FrameworkElement::VerticalAlignmentProperty(), Control::VerticalContentAlignmentProperty());
    return p;
}

std::shared_ptr<const ControlTemplate> ContentControl::StandardVorlage() const {
    // One template serves all instances that use it; the lambda captures nothing and gets its
    // context with each call.
    static const auto vorlage = ControlTemplate::Fuer<ContentControl>(
        [](ContentControl&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Darsteller(&k); });
    return vorlage;
}

}  // namespace orvane::ui
