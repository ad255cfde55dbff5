/*
 * Splits the window insets into a part that shrinks the content and a rest published on it as a
 * property, then lays out content and overlay layer. SetzeEinzuege stores new insets and passes on
 * to EinzuegeGeaendert; measure and arrange compute the split again through Aufteilung. Arranging
 * turns einzuegeGeaendert_ into fokusPruefen_, which Nachlauf consumes after the layout to move
 * the focused input into view. Key, back and pointer handling hangs on class handlers registered
 * with the first root.
 */
#include "ui/elemente/Fensterwurzel.h"

#include <algorithm>
#include <cmath>

#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/Gesten.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/IFenster.h"
#include "ui/elemente/OverlayEintrag.h"
#include "ui/elemente/SichererBereich.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::ui {

namespace {
bool Gleich(const Thickness& a, const Thickness& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}
}  // namespace

struct Fensterwurzel::Handler {
    static void Registriere() {
        auto* w = &Fensterwurzel::Klasse();
        EventManager::RegisterClassHandler(
            w, UIElement::PreviewKeyDownEvent(), MacheHandler<KeyEventArgs>([](OrvaneObject* s, KeyEventArgs& e) {
                // Escape counts without modifiers only, and it is marked handled only if an
                // overlay really closed; otherwise the key stays open for other handlers.
                if (e.Handled || e.Key != Key::Escape || e.Modifikatoren != ModifierKeys::None) return;
                if (static_cast<Fensterwurzel*>(s)->Ebene().SchliesseOberstes()) e.Handled = true;
            }));
        EventManager::RegisterClassHandler(
            w, UIElement::KeyDownEvent(), MacheHandler<KeyEventArgs>([](OrvaneObject* s, KeyEventArgs& e) {
                auto* wurzel = static_cast<Fensterwurzel*>(s);
                if (e.Handled || e.Source != wurzel) return;
                auto* fenster = dynamic_cast<IFenster*>(wurzel->Inhalt().get());
                if (fenster == nullptr) return;
                // Both calls get the same arguments with no check of Handled in between, so
                // SystemTaste also sees a key that StandardTaste has taken.
                fenster->StandardTaste(e);
                fenster->SystemTaste(e);
            }));
        EventManager::RegisterClassHandler(
            w, UIElement::PreviewZurueckEvent(), MacheHandler<RoutedEventArgs>([](OrvaneObject* s, RoutedEventArgs& e) {
                if (e.Handled) return;
                if (static_cast<Fensterwurzel*>(s)->Ebene().SchliesseOberstes()) e.Handled = true;
            }));
        auto* eintrag = &OverlayEintrag::Klasse();
        auto aussen = [](OrvaneObject* s, RoutedEventArgs& e) {
            auto* ein = static_cast<OverlayEintrag*>(s);
            // A press or wheel turn on an element inside the entry has another source and does not
            // close it.
            if (e.Source != ein || !ein->Abweisbar) return;
            e.Handled = true;
            ein->OnSchliessenVerlangt();
        };
        EventManager::RegisterClassHandler(eintrag, UIElement::PointerPressedEvent(),
                                           MacheHandler<PointerEventArgs>(aussen));
        EventManager::RegisterClassHandler(eintrag, UIElement::PointerWheelChangedEvent(),
                                           MacheHandler<PointerWheelEventArgs>(aussen));
    }
};

Fensterwurzel::Fensterwurzel(std::shared_ptr<UIElement> inhalt) {
    if (!inhalt) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "inhalt");
    // Both checks run before anything is attached, so a rejected content stays unchanged.
    if (inhalt->Eingabeverwaltung != nullptr)
        throw plattform::UngueltigeOperation("Der Inhalt ist schon die Wurzel einer Eingabeverwaltung.");
    static const bool einmal = (Handler::Registriere(), true);
    (void)einmal;
    Gesten::Bereite();
    inhalt_ = std::move(inhalt);
    AddVisualChild(inhalt_);
    ebene_ = std::make_shared<OverlayEbene>();
    AddVisualChild(ebene_);
    dispatcher_ = Dispatcher::Aktuell();
    SetValue(FlowDirectionProperty(), Anwendung::WirksameFlowDirection(), Vorrang::Theme);
}

void Fensterwurzel::SetzeEinzuege(double sl, double so, double sr, double su, double tl, double to, double tr,
                                  double tu) {
    PruefeZugriff();
    const Thickness sys = SichererBereich::Saubere(sl, so, sr, su);
    const Thickness tast = SichererBereich::Saubere(tl, to, tr, tu);
    if (Gleich(sys, system_) && Gleich(tast, tastatur_)) return;
    // Must be decided before the fields are overwritten. A keyboard change asks for a focus check
    // in any case, a system change only while the keyboard takes up height at the bottom.
    if (!Gleich(tast, tastatur_) || (!Gleich(sys, system_) && tast.Bottom > 0)) einzuegeGeaendert_ = true;
    system_ = sys;
    tastatur_ = tast;
    EinzuegeGeaendert();
}

Fensterwurzel::Teilung Fensterwurzel::Aufteilung() const {
    if (!inhalt_) return {};
    const auto anpassung = SichererBereich::GetTastaturAnpassung(inhalt_.get());
    // RandZuRand drops the system insets from the content part, and Verkleinern joins the keyboard
    // to it. Verschieben leaves the keyboard out of both parts, because ArrangeOverride answers it
    // with a shift instead.
    Thickness innen = SichererBereich::GetRandZuRand(inhalt_.get()) ? Thickness{} : system_;
    if (anpassung == TastaturAnpassung::Verkleinern) innen = SichererBereich::Groesser(innen, tastatur_);
    const Thickness ueber =
        anpassung == TastaturAnpassung::Verschieben ? system_ : SichererBereich::Groesser(system_, tastatur_);
    return {innen, SichererBereich::Abzug(ueber, innen)};
}

void Fensterwurzel::EinzuegeGeaendert() {
    const Teilung t = Aufteilung();
    // Compared with the insets of the last measure: if they are equal, as when the keyboard merely
    // shifts the content, a new arrangement is enough.
    Markiere(!Gleich(t.Inhalt, gemessen_));
    if (!inhalt_) return;
    inhalt_->SetValue(SichererBereich::EinzuegeKey(), t.Rest);
    if (auto* fenster = dynamic_cast<IFenster*>(inhalt_.get())) fenster->PasseAnFlaeche();
}

void Fensterwurzel::LoeseInhalt() {
    PruefeZugriff();
    if (!inhalt_) return;
    std::exception_ptr fehler;
    try {
        ebene_->SchliesseAlle();
    } catch (...) {
        // Kept until the end, so that a failing overlay does not stop the content from being
        // detached.
        fehler = std::current_exception();
    }
    // Empties the member first, so code called during the removal finds no content, while the
    // local pointer keeps the element alive.
    auto inhalt = std::move(inhalt_);
    inhalt->ClearValue(SichererBereich::EinzuegeKey());
    RemoveVisualChild(inhalt.get());
    if (fehler) std::rethrow_exception(fehler);
}

void Fensterwurzel::Nachlauf() {
    if (!fokusPruefen_) return;
    // Cleared before the call, so a request made during it survives for the next layout.
    fokusPruefen_ = false;
    ZeigeFokusJetzt();
}

// Measure: the content inside the content insets, the overlay layer over the whole window.
Groesse Fensterwurzel::MeasureOverride(double width, double height) {
    const Teilung t = Aufteilung();
    gemessen_ = t.Inhalt;
    const Thickness& i = t.Inhalt;
    if (inhalt_)
        inhalt_->Measure(std::max(width - i.Left - i.Right, 0.0), std::max(height - i.Top - i.Bottom, 0.0));
    ebene_->Measure(width, height);
    if (!inhalt_) return Groesse{};
    const Groesse d = inhalt_->DesiredSize();
    // The insets are added back: a content 300 wide with 10 on each side asks for 320.
    return Groesse{d.Width + i.Left + i.Right, d.Height + i.Top + i.Bottom};
}

// Arrange: the content inside its insets, lifted by the keyboard shift; then the overlay layer
// over the whole window and the placement of every entry.
Groesse Fensterwurzel::ArrangeOverride(double width, double height) {
    const Teilung t = Aufteilung();
    const Thickness& i = t.Inhalt;
    const bool verschieben =
        inhalt_ && SichererBereich::GetTastaturAnpassung(inhalt_.get()) == TastaturAnpassung::Verschieben;
    // Without keyboard or Verschieben the shift returns to 0. Otherwise it stays, capped at the
    // keyboard height that the bottom inset does not already cover: 300 with an inset of 20 allows
    // 280.
    if (!verschieben || !(tastatur_.Bottom > 0))
        tastaturversatz_ = 0;
    else
        tastaturversatz_ = std::min(tastaturversatz_, std::max(tastatur_.Bottom - i.Bottom, 0.0));
    // zuletzt_ starts at -1, so the first arrangement counts as a change of size.
    if ((zuletzt_.Width != width || zuletzt_.Height != height) && tastatur_.Bottom > 0) einzuegeGeaendert_ = true;
    zuletzt_ = Groesse{width, height};
    if (inhalt_)
        inhalt_->Arrange(i.Left, i.Top - tastaturversatz_, std::max(width - i.Left - i.Right, 0.0),
                         std::max(height - i.Top - i.Bottom, 0.0));
    if (einzuegeGeaendert_) {
        einzuegeGeaendert_ = false;
        fokusPruefen_ = true;
    }
    ebene_->Arrange(0, 0, width, height);
    ebene_->PlatziereAlle();
    return Groesse{width, height};
}

void Fensterwurzel::ZeigeFokusJetzt() {
    if (!inhalt_) return;
    const auto anpassung = SichererBereich::GetTastaturAnpassung(inhalt_.get());
    if (anpassung == TastaturAnpassung::Keine || !(tastatur_.Bottom > 0)) return;
    auto* verwaltung = EingabeVerwaltung::Von(this);
    if (verwaltung == nullptr || !verwaltung->Texteingabe().Aktiv) return;
    auto* fokus = dynamic_cast<FrameworkElement*>(verwaltung->Fokus());
    if (fokus == nullptr) return;
    bool drin = false;
    int n = 0;
    // A focus inside an overlay is not below the content and is left alone.
    for (const Visual* v = fokus; v != nullptr && n <= Tiefengrenze; v = v->VisualParent(), ++n)
        if (v == inhalt_.get()) {
            drin = true;
            break;
        }
    if (!drin) return;
    const Matrix zuWurzel = fokus->LokalZuWurzel();
    Matrix umgekehrt;
    if (!zuWurzel.TryInvert(umgekehrt)) return;
    // The caret arrives in root coordinates; BringIntoView below needs it in those of the focused
    // element.
    const Rect caret = Transformiere(umgekehrt, verwaltung->Texteingabe().Caret);
    const Thickness i = Aufteilung().Inhalt;
    const double h = Lage().Height;
    if (anpassung == TastaturAnpassung::Verschieben) {
        const double sichtbarUnten = h - tastatur_.Bottom;
        const double sichtbareHoehe = h - tastatur_.Bottom - i.Top;
        const double elementHoehe = fokus->Lage().Height;
        double ziel;
        // An element taller than the room above the keyboard cannot be shown whole, so the lower
        // edge of the caret becomes the target.
        if (elementHoehe > sichtbareHoehe) {
            ziel = zuWurzel.Transform(caret.X, caret.Y + caret.Height).Y + Fokusabstand;
        } else {
            ziel = Transformiere(zuWurzel, Rect{0, 0, fokus->Lage().Width, elementHoehe}).Bottom() + Fokusabstand;
        }
        // ziel already contains the current shift, hence the addition. With height 800, keyboard
        // 300, no bottom inset and a target of 560 the shift becomes 60; the next run finds the
        // target at 500 and gets 60 again, so the layout settles.
        const double neu = std::clamp(tastaturversatz_ + ziel - sichtbarUnten, 0.0,
                                      std::max(tastatur_.Bottom - i.Bottom, 0.0));
        if (std::isfinite(neu) && neu != tastaturversatz_) {
            tastaturversatz_ = neu;
            Markiere(false);
        }
        return;
    }
    // The whole element is requested first and the caret second, so the caret has the last word
    // when the element does not fit.
    fokus->BringIntoView(0, -Fokusabstand, fokus->Lage().Width, fokus->Lage().Height + 2 * Fokusabstand);
    fokus->BringIntoView(caret.X, caret.Y - Fokusabstand, std::max(caret.Width, 1.0), caret.Height + 2 * Fokusabstand);
}

}  // namespace orvane::ui
