/*
 * Class handlers on the window root and on elements feed input into one `Dienst` per overlay
 * layer, which has an owner element and is idle, waiting or showing. `Bewegt` chooses the owner
 * and starts the wait, `Takt` compares the elapsed time with the owner's delays and calls `Zeige`
 * or `Verberge`, and `melde` asks for frames when a wait begins. `start_` is shared by both
 * phases: first it marks the beginning of the wait, then that of the display. The handlers are
 * registered together with the tooltip property.
 */
#include "ui/controls/ToolTipService.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/OverlayEbene.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

namespace {

// Accepts 0 to 60000 milliseconds, both ends included, for all three delays.
bool Dauer(const int& ms) { return ms >= 0 && ms <= ToolTipService::Hoechstdauer; }

void NichtNull(const void* element) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
}

bool RechtsNachLinks(const UIElement* element) {
    const auto* fe = element != nullptr ? element->AlsFrameworkElement() : nullptr;
    return fe != nullptr && fe->FlowDirection() == FlowDirection::RightToLeft;
}

}  // namespace

const Typ& ToolTipService::Klasse() {
    static const Typ typ{"ToolTipService", "orvane::ui::ToolTipService", nullptr};
    return typ;
}

const OrvanePropertyVon<Inhalt>* ToolTipService::ToolTipProperty() {
    static const auto* p = [] {
        const auto* e = OrvanePropertyVon<Inhalt>::RegisterAttached<ToolTipService>(
            "ToolTip", {.Geaendert = [](OrvaneObject& o, const Inhalt& alt, const Inhalt& neu) {
                if (auto* element = dynamic_cast<UIElement*>(&o)) HilfetextNachfuehren(element, alt, neu);
            }});
        // Sits in the property's one-time initialiser, so the handlers are registered once and
        // before a tooltip can be set through this property.
        registriereHandler();
        return e;
    }();
    return p;
}

const OrvanePropertyVon<int>* ToolTipService::InitialShowDelayProperty() {
    static const auto* p =
        OrvanePropertyVon<int>::RegisterAttached<ToolTipService>("InitialShowDelay", {.Pruefung = &Dauer, .Standardwert = 400});
    return p;
}

const OrvanePropertyVon<int>* ToolTipService::ShowDurationProperty() {
    static const auto* p =
        OrvanePropertyVon<int>::RegisterAttached<ToolTipService>("ShowDuration", {.Pruefung = &Dauer, .Standardwert = 5000});
    return p;
}

const OrvanePropertyVon<int>* ToolTipService::BetweenShowDelayProperty() {
    static const auto* p =
        OrvanePropertyVon<int>::RegisterAttached<ToolTipService>("BetweenShowDelay", {.Pruefung = &Dauer, .Standardwert = 100});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<ToolTipService::Dienst>>* ToolTipService::dienstProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Dienst>>::RegisterAttached<ToolTipService>("Dienst");
    return p;
}

void ToolTipService::registriereHandler() {
    auto* wurzel = &Fensterwurzel::Klasse();
    auto verberge = [](OrvaneObject* s, RoutedEventArgs&) {
        if (auto* d = Von(s)) d->Verberge();
    };
    EventManager::RegisterClassHandler(wurzel, UIElement::PreviewPointerMovedEvent(),
                                       MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs& e) {
                                           if (auto* d = Von(s)) d->Bewegt(e);
                                       }),
                                       true);
    EventManager::RegisterClassHandler(wurzel, UIElement::PreviewPointerPressedEvent(),
                                       MacheHandler<PointerEventArgs>(verberge), true);
    EventManager::RegisterClassHandler(wurzel, UIElement::PreviewPointerWheelChangedEvent(),
                                       MacheHandler<PointerWheelEventArgs>(verberge), true);
    EventManager::RegisterClassHandler(wurzel, UIElement::PreviewKeyDownEvent(), MacheHandler<KeyEventArgs>(verberge), true);
    // Registered for `UIElement` and not for the root, since the owner of a tooltip can be any
    // element in the window.
    EventManager::RegisterClassHandler(&UIElement::Klasse(), UIElement::PointerExitedEvent(),
                                       MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs&) {
                                           Verlassen(static_cast<UIElement*>(s));
                                       }),
                                       true);
}

// ---- attached values -------------------------------------------------------------------------

void ToolTipService::SetToolTip(UIElement* element, Inhalt wert) {
    NichtNull(element);
    element->SetValue(ToolTipProperty(), std::move(wert));
}

Inhalt ToolTipService::GetToolTip(const UIElement* element) {
    NichtNull(element);
    return element->GetValue(ToolTipProperty());
}

int ToolTipService::Lies(const UIElement* element, const OrvanePropertyVon<int>* eigenschaft) {
    NichtNull(element);
    return element->GetValue(eigenschaft);
}

ToolTipService::Dienst* ToolTipService::Von(OrvaneObject* wurzel) {
    auto* w = dynamic_cast<Fensterwurzel*>(wurzel);
    if (w == nullptr) return nullptr;
    OverlayEbene& ebene = w->Ebene();
    auto d = ebene.GetValue(dienstProperty());
    if (!d) {
        // The layer owns the service through this property, while the service refers back to the
        // layer only weakly; a strong reference there would keep both alive for good.
        d = std::make_shared<Dienst>(ebene);
        ebene.SetValue(dienstProperty(), d);
    }
    return d.get();
}

// Looks the service up without making one: where none exists, no tooltip can be waiting or shown.
// Elements without a tooltip of their own are dropped first, as they can never be the owner.
void ToolTipService::Verlassen(UIElement* element) {
    if (element == nullptr || element->GetValue(ToolTipProperty()).Leer()) return;
    auto* ebene = OverlayEbene::Von(element);
    if (ebene == nullptr) return;
    if (auto d = ebene->GetValue(dienstProperty())) d->Verlassen(element);
}

// Keeps the accessible help text in step with a textual tooltip. If the tooltip changes from
// "Save" to "Save all", a help text that is empty or "Save" becomes "Save all", whereas "Writes
// the file" is kept. A new value that is not text empties a help text that had followed the old
// one.
void ToolTipService::HilfetextNachfuehren(UIElement* element, const Inhalt& alt, const Inhalt& neu) {
    NichtNull(element);
    auto& daten = element->AutomationDaten();
    const std::string& jetzt = daten.HelpText();
    // A help text set apart from the tooltip stays.
    if (!jetzt.empty() && !(alt.AlsText() != nullptr && *alt.AlsText() == jetzt)) return;
    daten.SetzeHelpText(neu.AlsText() != nullptr ? *neu.AlsText() : std::string());
}

// ---- the entry -------------------------------------------------------------------------------

ToolTipService::ToolTipEintrag::ToolTipEintrag(UIElement* besitzer, Point zeiger)
    : OverlayEintrag(besitzer), zeiger_(zeiger) {
    Abweisbar = false;
}

// Places the tooltip 20 below the pointer, or 4 above it when the layer is too low. In a layer 600
// high, with the pointer at y 570 and a tooltip 30 high, 620 does not fit, so y becomes 536. For a
// right-to-left owner the tooltip ends at the pointer's x, unless it would then start left of 0.
Point ToolTipService::ToolTipEintrag::Platziere(double, double hoehe, double kindBreite, double kindHoehe) {
    double x = zeiger_.X;
    if (RechtsNachLinks(Besitzer()) && zeiger_.X - kindBreite >= 0) x = zeiger_.X - kindBreite;
    double y = zeiger_.Y + 20;
    if (hoehe < zeiger_.Y + 20 + kindHoehe) y = zeiger_.Y - kindHoehe - 4;
    return Point{x, y};
}

void ToolTipService::ToolTipEintrag::OnBesitzerVerloren() {
    // Releases the tooltip from this entry, so that a `ToolTip` object is not left with a parent
    // that would make a later `Zeige` give up.
    SetChild(nullptr);
    OverlayEintrag::OnBesitzerVerloren();
}

// ---- the service of one window ---------------------------------------------------------------

ToolTipService::Dienst::Dienst(OverlayEbene& ebene)
    : ebene_(ebene.weak_from_this()), geteilt_(std::make_shared<ToolTip>()) {
    geteilt_->AutomationDaten().SetzeRolle(AutomationRolle::QuickInfo);
}

UIElement* ToolTipService::Dienst::Besitzer() const {
    auto b = besitzer_.lock();
    return b ? b->AlsUIElement() : nullptr;
}

// Returns the nearest element, from the given one upwards, that has a tooltip; a part inside a
// button thus shows the button's. The walk is cut off at the depth limit.
UIElement* ToolTipService::Dienst::Finde(Visual* element) {
    Visual* v = element;
    for (int n = 0; v != nullptr && n < Visual::Tiefengrenze; ++n, v = v->VisualParent())
        if (auto* e = v->AlsUIElement(); e != nullptr && !e->GetValue(ToolTipProperty()).Leer()) return e;
    return nullptr;
}

void ToolTipService::Dienst::melde() {
    // `taktet_` prevents a second registration while frames are still coming. It is set only once
    // an input manager is found, so a failed attempt can be repeated later.
    if (taktet_) return;
    auto ebene = ebene_.lock();
    auto* verwaltung = ebene ? EingabeVerwaltung::Von(ebene.get()) : nullptr;
    if (verwaltung == nullptr) return;
    taktet_ = true;
    verwaltung->MeldeAnimation(shared_from_this());
}

void ToolTipService::Dienst::Bewegt(const PointerEventArgs& e) {
    if (e.ZeigerArt == ZeigerArt::Touch) return;
    // Position and time are noted even if the owner stays the same: the tooltip appears where the
    // pointer was last, and a hide is dated with the latest known time.
    zeiger_ = e.Position;
    jetzt_ = e.Zeit;
    auto* quelle = dynamic_cast<Visual*>(e.Source);
    UIElement* neu = quelle != nullptr ? Finde(quelle) : nullptr;
    // `Verberge` keeps the owner, so after a key press or an expired duration further moves over
    // the same element do not bring the tooltip back; the pointer has to leave it first.
    if (neu == Besitzer()) return;
    // Must come before the delay is computed, because hiding a shown tooltip sets
    // `zuletztVerborgen_`, which is compared below.
    Verberge();
    besitzer_ = neu != nullptr ? neu->weak_from_this() : std::weak_ptr<Visual>();
    if (neu == nullptr) return;
    wartet_ = true;
    const int zwischen = Lies(neu, BetweenShowDelayProperty());
    // With a hide at 1000 and a between delay of 100, an element reached at 1080 gets `LangeHer`,
    // so its initial delay counts as over at the next frame. Reached at 1200, it waits in full.
    // `LangeHer` is only half of the smallest 64-bit value, which leaves room for the subtraction
    // in `Takt`.
    start_ = zuletztVerborgen_ >= jetzt_ - zwischen ? LangeHer : jetzt_;
    melde();
}

void ToolTipService::Dienst::Verlassen(const UIElement* element) {
    if (element == nullptr || element != Besitzer()) return;
    Verberge();
    besitzer_.reset();
}

// Ends a wait as well as a display, but only a tooltip that was really shown counts as a hide for
// the between delay. `gezeigt_` is cleared before closing, so a nested call finds nothing left to
// do. The entry itself is kept for the same owner's next showing.
void ToolTipService::Dienst::Verberge() {
    wartet_ = false;
    if (gezeigt_ == nullptr) return;
    gezeigt_ = nullptr;
    zuletztVerborgen_ = jetzt_;
    if (auto* ebene = eintrag_ ? eintrag_->Ebene() : nullptr) ebene->Schliesse(eintrag_.get());
}

bool ToolTipService::Dienst::Takt(std::int64_t jetzt) {
    jetzt_ = jetzt;
    auto ebene = ebene_.lock();
    UIElement* besitzer = Besitzer();
    // An owner that left the window or is no longer shown gets no tooltip, shown or waiting.
    if (besitzer == nullptr || !ebene || OverlayEbene::Von(besitzer) != ebene.get() || !OverlayEbene::Gezeigt(besitzer)) {
        Verberge();
        besitzer_.reset();
    } else if (wartet_ && jetzt - start_ >= Lies(besitzer, InitialShowDelayProperty())) {
        Zeige(besitzer, jetzt);
    } else if (gezeigt_ != nullptr && jetzt - start_ >= Lies(besitzer, ShowDurationProperty())) {
        Verberge();
    }
    // Frames go on only while something is waiting or shown. A showing that failed leaves neither,
    // so it is not tried again on every frame.
    taktet_ = wartet_ || gezeigt_ != nullptr;
    return taktet_;
}

void ToolTipService::Dienst::Zeige(UIElement* besitzer, std::int64_t jetzt) {
    wartet_ = false;
    auto ebene = ebene_.lock();
    if (besitzer == nullptr || !ebene) return;
    const Inhalt wert = besitzer->GetValue(ToolTipProperty());
    std::shared_ptr<ToolTip> tip = std::dynamic_pointer_cast<ToolTip>(wert.Element());
    if (!tip) {
        geteilt_->SetzeContent(wert);
        tip = geteilt_;
    }
    // A `ToolTip` object that already hangs under another parent is not taken away from it; this
    // showing is dropped.
    if (tip->VisualParent() != nullptr && tip->VisualParent() != eintrag_.get()) return;
    if (!eintrag_ || eintrag_->Besitzer() != besitzer) {
        // The shared tooltip may still be the child of the previous owner's entry and has to leave
        // it before the new entry can take it.
        if (eintrag_) eintrag_->SetChild(nullptr);
        eintrag_ = std::make_shared<ToolTipEintrag>(besitzer, zeiger_);
    } else {
        eintrag_->SetzeZeiger(zeiger_);
    }
    eintrag_->SetChild(tip);
    try {
        static_cast<OverlayEbene*>(ebene.get())->Oeffne(eintrag_);
    } catch (const plattform::UngueltigeOperation&) {
        // If the layer refuses to open the entry, the tooltip is released and `gezeigt_` stays
        // empty. The exception goes on to the caller only if the application does not take it.
        eintrag_->SetChild(nullptr);
        if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
        return;
    }
    gezeigt_ = tip.get();
    start_ = jetzt;
}

}  // namespace orvane::ui
