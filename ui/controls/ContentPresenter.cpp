/*
 * Picks the one child that stands for a content and swaps it while measuring. The property
 * callbacks only set schmutzig_ and invalidate the measure; MeasureOverride then calls
 * Aktualisiere, which asks Bestimme for the element, drops the old child and hands the new one to
 * Zeige. The generated element and the text block are held apart from kind_, so they can be used
 * again after a change of content. Errors met on the way go to Anwendung::MeldeAusnahme and leave
 * only when it returns false.
 */
#include "ui/controls/ContentPresenter.h"

#include "plattform/Fehler.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/Textformat.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

ContentPresenter::ContentPresenter() = default;
ContentPresenter::~ContentPresenter() = default;

const OrvanePropertyVon<Inhalt>* ContentPresenter::ContentProperty() {
    static const auto* p = OrvanePropertyVon<Inhalt>::Register<ContentPresenter>(
        "Content", {.Geaendert = [](OrvaneObject& o, const Inhalt&, const Inhalt&) {
            static_cast<ContentPresenter&>(o).schmutzig();
        }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<const DataTemplate>>* ContentPresenter::ContentTemplateProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<const DataTemplate>>::Register<ContentPresenter>(
        "ContentTemplate", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<const DataTemplate>&,
                                            const std::shared_ptr<const DataTemplate>&) {
            auto& c = static_cast<ContentPresenter&>(o);
            // Needed when the template becomes null while the content is empty: with an element
            // still held, Bestimme would fall back to erzeugtVon_, the template just taken away.
            c.vergissErzeugtes();
            c.schmutzig();
        }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<const DataTemplateSelector>>* ContentPresenter::ContentTemplateSelectorProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<const DataTemplateSelector>>::Register<ContentPresenter>(
        "ContentTemplateSelector", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<const DataTemplateSelector>&,
                                                    const std::shared_ptr<const DataTemplateSelector>&) {
            auto& c = static_cast<ContentPresenter&>(o);
            c.vergissErzeugtes();
            c.schmutzig();
        }});
    return p;
}

const OrvanePropertyVon<std::string>* ContentPresenter::ContentStringFormatProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::Register<ContentPresenter>(
        "ContentStringFormat", {.Geaendert = [](OrvaneObject& o, const std::string&, const std::string&) {
            static_cast<ContentPresenter&>(o).schmutzig();
        }});
    return p;
}

bool ContentPresenter::HitTestCore(double, double) { return false; }

bool ContentPresenter::IstAbgehaengt() const {
    const Visual* v = this;
    for (int i = 0; v->VisualParent() != nullptr; ++i) {
        // A chain deeper than Tiefengrenze ends the climb and counts as still attached.
        if (i == Tiefengrenze) return false;
        v = v->VisualParent();
    }
    const FrameworkElement* oben = v->AlsFrameworkElement();
    return oben != nullptr && oben->IstAbgehaengt();
}

void ContentPresenter::GibFrei(UIElement* element) {
    // A call for an element that is not the current child does nothing, so it cannot take away a
    // newer child.
    if (element == nullptr || element != kind_.get()) return;
    // kind_ is empty before the removal, so code run by RemoveVisualChild sees no child; alt keeps
    // the element alive meanwhile.
    auto alt = std::move(kind_);
    kind_.reset();
    schmutzig_ = true;
    RemoveVisualChild(alt.get());
    InvalidateMeasure();
}

void ContentPresenter::ImpliziteVorlageNeu() {
    // Implicit data templates are never registered in this system; the content needs nothing.
}

std::string ContentPresenter::Text(const Inhalt& inhalt) const {
    const std::string format = GetValue(ContentStringFormatProperty());
    // A format that yields no result falls through to the plain text, and a value without text
    // ends as an empty string.
    if (!format.empty())
        if (auto t = Textformat::Formatiere(Textformat::Zusammengesetzt(format), inhalt.Wert())) return *t;
    return Textformat::TextVon(inhalt.Wert()).value_or("");
}

std::shared_ptr<UIElement> ContentPresenter::Bestimme(const Inhalt& inhalt) {
    if (inhalt.Element()) return inhalt.Element();
    std::shared_ptr<const DataTemplate> vorlage = GetValue(ContentTemplateProperty());
    // For an empty content the selector is asked only while no element has been generated. Later
    // the template of the existing element is taken instead, so emptying the content keeps that
    // element.
    if (!vorlage && (!inhalt.Leer() || !erzeugt_))
        if (auto wahl = GetValue(ContentTemplateSelectorProperty())) vorlage = wahl->SelectTemplate(inhalt, *this);
    if (!vorlage && inhalt.Leer() && erzeugt_) vorlage = erzeugtVon_;
    if (vorlage) {
        // With an unchanged template the element stays if Behaelt accepts it, if the content is
        // empty or if it equals the one it was made for. Contents A, empty, A keep one element; A,
        // then B builds a second one unless Behaelt returns true.
        if (erzeugt_ && (erzeugtVon_ != vorlage ||
                         (!vorlage->Behaelt(*erzeugt_) && !inhalt.Leer() && !(inhalt == erzeugtFuer_))))
            erzeugt_.reset();
        if (!erzeugt_) {
            erzeugt_ = vorlage->Erzeuge(inhalt);
            erzeugtFuer_ = inhalt;
            erzeugtVon_ = vorlage;
        }
        // Set on a reused element too, since it was built for an earlier content.
        if (erzeugt_)
            if (auto* fe = erzeugt_->AlsFrameworkElement())
                fe->SetValue(DataContextProperty(), std::shared_ptr<void>(std::make_shared<Inhalt>(inhalt)));
        return erzeugt_;
    }
    if (inhalt.Leer()) return nullptr;
    if (!text_) {
        text_ = std::make_shared<TextBlock>();
        text_->SetzeVorlagenteil(IstVorlagenteil());
    }
    text_->SetValue(TextBlock::TextProperty(), Text(inhalt));
    return text_;
}

void ContentPresenter::Zeige(const std::shared_ptr<UIElement>& neu) {
    try {
        if (neu->VisualParent() != nullptr)
            throw plattform::UngueltigeOperation("Das Element hat schon einen Elternteil (" +
                                                 std::string(neu->VisualParent()->TypVon().KurzName) +
                                                 ") und kann nicht zusätzlich im ContentPresenter stehen.");
        AddVisualChild(neu);
        if (neu->VisualParent() == this) kind_ = neu;
    } catch (...) {
        // If the error came after the element was linked, kind_ must still hold it, or a later
        // exchange would not remove it.
        if (neu->VisualParent() == this) kind_ = neu;
        if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    }
}

void ContentPresenter::Aktualisiere() {
    if (!schmutzig_) return;
    // Cleared before Bestimme, so that a change made by a selector or template while it runs marks
    // the presenter again.
    schmutzig_ = false;
    std::shared_ptr<UIElement> neu;
    try {
        neu = Bestimme(GetValue(ContentProperty()));
    } catch (...) {
        if (!Anwendung::MeldeAusnahme(std::current_exception())) {
            // An error nobody took leaves the mark set, and the next measure tries again; a
            // reported one leaves the presenter empty until the next change.
            schmutzig_ = true;
            throw;
        }
        neu = nullptr;
    }
    if (neu == kind_) return;
    if (auto alt = std::move(kind_)) {
        kind_.reset();
        RemoveVisualChild(alt.get());
    }
    if (!neu) return;
    // Only a presenter in a detached tree gives the element up; under any other parent Zeige
    // raises an error.
    if (auto* frueher = dynamic_cast<ContentPresenter*>(neu->VisualParent()); frueher != nullptr && frueher->IstAbgehaengt())
        frueher->GibFrei(neu.get());
    Zeige(neu);
}

Groesse ContentPresenter::MeasureOverride(double width, double height) {
    Aktualisiere();
    if (!kind_) return {0, 0};
    kind_->Measure(width, height);
    return kind_->DesiredSize();
}

Groesse ContentPresenter::ArrangeOverride(double width, double height) {
    if (kind_) kind_->Arrange(0, 0, width, height);
    return {width, height};
}

}  // namespace orvane::ui
