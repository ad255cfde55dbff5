/*
 * Registers the header properties and derives the automation name from the header. Each change of
 * Header runs KopfGewechselt, which updates the read-only HasHeader before it looks at the name.
 * Kopfdarsteller gives templates a presenter bound to the same properties.
 */
#include "ui/controls/HeaderedContentControl.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/VorlagenKontext.h"

namespace orvane::ui {

const OrvanePropertyKey<bool>& HeaderedContentControl::hasHeaderKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<HeaderedContentControl>("HasHeader");
    return k;
}

const OrvanePropertyVon<Inhalt>* HeaderedContentControl::HeaderProperty() {
    static const auto* p = OrvanePropertyVon<Inhalt>::Register<HeaderedContentControl>(
        "Header", {.Geaendert = [](OrvaneObject& o, const Inhalt&, const Inhalt& neu) {
            static_cast<HeaderedContentControl&>(o).KopfGewechselt(neu);
        }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<const DataTemplate>>* HeaderedContentControl::HeaderTemplateProperty() {
    static const auto* p =
        OrvanePropertyVon<std::shared_ptr<const DataTemplate>>::Register<HeaderedContentControl>("HeaderTemplate");
    return p;
}

const OrvanePropertyVon<std::string>* HeaderedContentControl::HeaderStringFormatProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::Register<HeaderedContentControl>("HeaderStringFormat");
    return p;
}

void HeaderedContentControl::KopfGewechselt(const Inhalt& kopf) {
    // Must come before the early return below, otherwise HasHeader would go stale whenever the
    // automation name is kept.
    SetValue(hasHeaderKey(), !kopf.Leer());
    const std::string& jetzt = AutomationDaten().Name();
    // With header "Netz" the name and abgeleitet_ are both "Netz", so a new header "Ton" replaces
    // them. Had the name been set to "Router" meanwhile, it would differ from abgeleitet_ and
    // stay.
    if (!jetzt.empty() && jetzt != abgeleitet_.value_or("")) return;  // a name set elsewhere wins
    const std::string* text = kopf.AlsText();
    // A header that is not text clears the derived name. Storing the empty string keeps
    // abgeleitet_ in step with what is set next.
    abgeleitet_ = text != nullptr ? *text : "";
    AutomationDaten().SetzeName(*abgeleitet_);
}

std::shared_ptr<ContentPresenter> HeaderedContentControl::Kopfdarsteller(VorlagenKontext* k) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    auto p = k->Teil("PART_Kopf", std::make_shared<ContentPresenter>());
    k->Binde(p.get(), ContentPresenter::ContentProperty(), HeaderProperty());
    k->Binde(p.get(), ContentPresenter::ContentTemplateProperty(), HeaderTemplateProperty());
    k->Binde(p.get(), ContentPresenter::ContentStringFormatProperty(), HeaderStringFormatProperty());
    return p;
}

}  // namespace orvane::ui
