/*
 * Turns a template into the private element tree of a control and runs measure, arrange and
 * hit-testing through that tree. A template change only marks the tree as stale; the next measure
 * calls `ApplyTemplate`, which drops the old tree, builds the new one and then runs
 * `OnApplyTemplate` and the visual states. `wurzel_` and `kontext_` belong together: both are set
 * once a build has succeeded, and both are empty while the control has no tree. Class handlers for
 * focus and pointer presses keep `IsFocusVisible` current.
 */
#include "ui/controls/Control.h"

#include "ui/controls/VisualStateManager.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

namespace {

// Zero is allowed on each side, a negative or non-finite side is not: {0, 0, 0, 0} passes, {-1, 0,
// 0, 0} fails.
bool istRand(const Thickness& t) { return t.IstEndlich() && t.Left >= 0 && t.Top >= 0 && t.Right >= 0 && t.Bottom >= 0; }

template <class T>
void neuZeichnen(OrvaneObject& o, const T&, const T&) {
    static_cast<Visual&>(o).InvalidateVisual();
}
// For values that take part in the size: a thicker border or padding needs a new measure, where a
// new brush needs just a redraw.
template <class T>
void neuMessen(OrvaneObject& o, const T&, const T&) {
    static_cast<UIElement&>(o).InvalidateMeasure();
}
template <class T>
void neuAnordnen(OrvaneObject& o, const T&, const T&) {
    static_cast<UIElement&>(o).InvalidateArrange();
}

// The template-part mark on the root and everything below it, down to 1024 levels.
void markiereVorlagenTeile(Visual* v, int tiefe) {
    // The root counts as level 0, so level 1024 is still marked and the walk ends below it. A null
    // root or child is skipped.
    if (v == nullptr || tiefe > Visual::Tiefengrenze) return;
    if (auto* fe = v->AlsFrameworkElement()) fe->SetzeVorlagenteil(true);
    for (int i = 0; i < v->VisualChildrenCount(); ++i) markiereVorlagenTeile(v->GetVisualChild(i), tiefe + 1);
}

}  // namespace

struct Control::Handler {
    static void Registriere() {
        auto* k = &Control::Klasse();
        auto fokus = MacheHandler<RoutedEventArgs>([](OrvaneObject* s, RoutedEventArgs& e) {
            // Reacts only when the control is itself the source, so a focus event from an element
            // inside its template leaves the flag alone.
            if (e.Source == s) static_cast<Control*>(s)->FokusRand();
        });
        EventManager::RegisterClassHandler(k, UIElement::GotFocusEvent(), fokus, true);
        EventManager::RegisterClassHandler(k, UIElement::LostFocusEvent(), fokus, true);
        EventManager::RegisterClassHandler(
            k, UIElement::PointerPressedEvent(),
            MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs&) {
                // There is no test of the source here: a press on a part of the template clears
                // the focus mark as well.
                static_cast<Control*>(s)->SetValue(isFocusVisibleKey(), false);
            }),
            true);
    }
};

Control::Control() {
    // The static local runs the lambda at the first construction of any control and not again.
    // Base constructors run first, so a derived class that overrides the `Focusable` default in
    // its own constructor does so after this `true` is set.
    static const bool einmal = [] {
        FocusableProperty()->OverrideMetadata(&Control::Klasse(), true);
        Handler::Registriere();
        return true;
    }();
    (void)einmal;
}

Control::~Control() {
    // The context was made with a reference to this control, so it is detached while the control
    // still exists.
    if (kontext_) kontext_->Loese();
}

const OrvanePropertyVon<std::shared_ptr<Brush>>* Control::BackgroundProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Brush>>::Register<Control>(
        "Background", {.Geaendert = &neuZeichnen<std::shared_ptr<Brush>>});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<Brush>>* Control::BorderBrushProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Brush>>::Register<Control>(
        "BorderBrush", {.Geaendert = &neuZeichnen<std::shared_ptr<Brush>>});
    return p;
}

const OrvanePropertyVon<Thickness>* Control::BorderThicknessProperty() {
    static const auto* p = OrvanePropertyVon<Thickness>::Register<Control>(
        "BorderThickness", {.Geaendert = &neuMessen<Thickness>, .Pruefung = &istRand});
    return p;
}

const OrvanePropertyVon<Thickness>* Control::PaddingProperty() {
    static const auto* p = OrvanePropertyVon<Thickness>::Register<Control>(
        "Padding", {.Geaendert = &neuMessen<Thickness>, .Pruefung = &istRand});
    return p;
}

const OrvanePropertyVon<CornerRadius>* Control::CornerRadiusProperty() {
    static const auto* p = OrvanePropertyVon<ui::CornerRadius>::Register<Control>(
        "CornerRadius", {.Geaendert = &neuZeichnen<ui::CornerRadius>,
                         .Pruefung = [](const ui::CornerRadius& r) { return r.IstGueltig(); }});
    return p;
}

const OrvanePropertyVon<HorizontalAlignment>* Control::HorizontalContentAlignmentProperty() {
    static const auto* p = OrvanePropertyVon<ui::HorizontalAlignment>::Register<Control>(
        "HorizontalContentAlignment",
        {.Geaendert = &neuAnordnen<ui::HorizontalAlignment>,
         .Pruefung = [](const ui::HorizontalAlignment& a) { return static_cast<unsigned>(a) < 4; },
         .Standardwert = ui::HorizontalAlignment::Stretch});
    return p;
}

const OrvanePropertyVon<VerticalAlignment>* Control::VerticalContentAlignmentProperty() {
    static const auto* p = OrvanePropertyVon<ui::VerticalAlignment>::Register<Control>(
        "VerticalContentAlignment",
        {.Geaendert = &neuAnordnen<ui::VerticalAlignment>,
         .Pruefung = [](const ui::VerticalAlignment& a) { return static_cast<unsigned>(a) < 4; },
         .Standardwert = ui::VerticalAlignment::Stretch});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<const ControlTemplate>>* Control::TemplateProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<const ControlTemplate>>::Register<Control>(
        "Template", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<const ControlTemplate>&,
                                     const std::shared_ptr<const ControlTemplate>&) {
            auto& c = static_cast<Control&>(o);
            // Nothing is built here. Several template changes before the next measure therefore
            // cost a single build.
            c.vorlageSchmutzig_ = true;
            c.InvalidateMeasure();
        }});
    return p;
}

const OrvanePropertyKey<bool>& Control::isFocusVisibleKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<Control>("IsFocusVisible");
    return k;
}

void Control::FokusRand() {
    auto* verwaltung = EingabeVerwaltung::Von(this);
    // Gained and lost focus both end here, so a control without focus gets false, as does one for
    // which no input manager is found.
    SetValue(isFocusVisibleKey(), IsFocused() && verwaltung != nullptr && verwaltung->TastaturFokus());
}

UIElement* Control::TeilNamens(const std::string& name) const {
    if (plattform::Text::IstLeer(name)) throw plattform::ArgumentFehler("Der Name darf nicht leer sein.", "name");
    // Before the first build, and after a failed one, there is no context, and each name yields
    // null.
    return kontext_ ? kontext_->FindeTeil(name) : nullptr;
}

void Control::MeldeFehlendenTeil(const std::string& name, UIElement* teil, const Typ& erwartet) {
    const std::string typ(TypVon().KurzName);
    const std::string meldung =
        teil == nullptr ? "Die Vorlage von " + typ + " hat keinen Teil „" + name + "“."
                        : "Der Teil „" + name + "“ der Vorlage von " + typ + " ist ein " +
                              std::string(teil->TypVon().KurzName) + ", erwartet war " + std::string(erwartet.KurzName) +
                              ".";
    // The failure is wrapped as an exception pointer so that the application's handler sees the
    // same exception that is thrown when it declines.
    auto fehler = std::make_exception_ptr(plattform::UngueltigeOperation(meldung));
    if (!Anwendung::MeldeAusnahme(fehler)) std::rethrow_exception(fehler);
}

void Control::EntferneVorlage() {
    // The members are emptied before anything is detached, so code that runs during the detaching
    // already finds no template. The local pointers keep root and context alive until the end.
    auto wurzel = std::move(wurzel_);
    auto kontext = std::move(kontext_);
    wurzel_.reset();
    kontext_.reset();
    if (kontext) kontext->Loese();
    if (wurzel) {
        RemoveVisualChild(wurzel.get());
        wurzel->SetzeAbgehaengt(true);
    }
}

bool Control::ApplyTemplate() {
    PruefeZugriff();
    if (!vorlageSchmutzig_) return false;
    // Cleared before the build: a nested call returns at once, and a failing template is not tried
    // again at each measure. A template set during the build raises the flag again and is built at
    // the next measure.
    vorlageSchmutzig_ = false;
    EntferneVorlage();
    auto vorlage = GetValue(TemplateProperty());
    if (!vorlage) vorlage = StandardVorlage();
    // The old tree is gone by now, so this counts as work done even though the control stays
    // empty.
    if (!vorlage) return true;

    Signalbereich bereich;
    try {
        // The control's type must be the template's target or derived from it: a template for
        // `Control` fits a `DatePicker`, one for `DatePicker` does not fit a `DataGridRow`.
        if (!TypVon().IstAbgeleitetVon(*vorlage->TargetType()))
            throw plattform::UngueltigeOperation("Die Vorlage für " + std::string(vorlage->TargetType()->KurzName) +
                                                 " passt nicht auf " + std::string(TypVon().KurzName) + ".");
        auto kontext = std::make_shared<VorlagenKontext>(*this);
        std::shared_ptr<FrameworkElement> wurzel;
        try {
            wurzel = vorlage->Baue(*this, *kontext);
            markiereVorlagenTeile(wurzel.get(), 0);
            AddVisualChild(wurzel);
            // The members are set only after the root has been attached, so they do not refer to a
            // tree that never became a child.
            wurzel_ = wurzel;
            kontext_ = kontext;
        } catch (...) {
            kontext->Loese();
            // The exception may have come from the builder or from the attaching, so the root is
            // removed only if it really became a child.
            if (wurzel && wurzel->VisualParent() == this) {
                RemoveVisualChild(wurzel.get());
                wurzel->SetzeAbgehaengt(true);
            }
            wurzel_.reset();
            kontext_.reset();
            // When the failure is handled, the control stays empty and neither `OnApplyTemplate`
            // nor the visual states run.
            if (SignalArgs::MeldeEinmal(std::current_exception())) return true;
            throw;
        }
        // From here on a failure no longer discards the tree. If it is handled, the finished tree
        // stays and the visual states still get their turn.
        try {
            OnApplyTemplate();
        } catch (...) {
            if (!SignalArgs::MeldeEinmal(std::current_exception())) throw;
        }
        try {
            VisualStateManager::NachVorlage(*this);
        } catch (...) {
            if (!SignalArgs::MeldeEinmal(std::current_exception())) throw;
        }
        return true;
    } catch (...) {
        // Reached by the type mismatch above and by whatever the inner blocks throw on.
        if (SignalArgs::MeldeEinmal(std::current_exception())) return true;
        throw;
    }
}

Groesse Control::MeasureOverride(double width, double height) {
    // Building at measure time lets the new tree take part in this same layout pass.
    ApplyTemplate();
    if (!wurzel_) return {0, 0};
    wurzel_->Measure(width, height);
    return wurzel_->DesiredSize();
}

Groesse Control::ArrangeOverride(double width, double height) {
    // The root gets the whole area; the control's own alignment values are not applied here.
    if (wurzel_) wurzel_->Arrange(0, 0, width, height);
    return {width, height};
}

bool Control::HitTestCore(double x, double y) {
    // With a tree the control itself is not a hit target; its parts are. Only an empty control
    // falls back to the base test.
    if (wurzel_) return false;
    return FrameworkElement::HitTestCore(x, y);
}

}  // namespace orvane::ui
