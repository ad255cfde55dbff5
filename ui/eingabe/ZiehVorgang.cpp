/*
 * Drives one drag from its start to its single end. Bewege finds the target, raises leave, enter
 * and over events through melde and stores the effect; Lasse chooses between drop and leave by
 * that stored effect. Lasse, Abbrechen and the host's continuation all arrive at ende, where
 * aktiv_ goes false first and makes later calls return at once. Handlers may end the drag while
 * their event runs, so Bewege and Lasse keep the object alive and test aktiv_ again.
 */
#include "ui/eingabe/ZiehVorgang.h"

#include <cmath>
#include <limits>

#include "plattform/Fehler.h"
#include "ui/eingabe/DataObject.h"
#include "ui/eingabe/DragEventArgs.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/IHostZiehen.h"
#include "ui/elemente/OverlayEbene.h"
#include "ui/elemente/OverlayEintrag.h"
#include "ui/elemente/UIElement.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

namespace {
// Treats two NaN values as equal, which == does not.
bool GleichD(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
}  // namespace

ZiehVorgang::ZiehVorgang(EingabeVerwaltung* verwaltung, UIElement* quelle, std::shared_ptr<DataObject> daten,
                         DragDropEffects erlaubt, std::optional<std::uint32_t> zeigerId, UIElement* vorschau)
    : verwaltung_(verwaltung),
      quelle_(quelle),
      daten_(std::move(daten)),
      erlaubt_(erlaubt & DragDropEffects::All),
      zeigerId_(zeigerId),
      vorschau_(vorschau) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // No point is known yet. NaN differs from any real coordinate, so a Lasse without an earlier
    // Bewege still runs Bewege and looks for a target.
    position_ = Point{nan, nan};
    if (vorschau == nullptr || quelle == nullptr) return;
    auto* ebene = OverlayEbene::Von(quelle);
    if (ebene == nullptr) return;
    // The drag image: a translucent entry owned by the source that never takes hits.
    vorschau->SetValue(Visual::IsHitTestVisibleProperty(), false);
    auto eintrag = std::make_shared<OverlayEintrag>(quelle);
    eintrag->Abweisbar = false;
    // The aliasing constructor shares ownership of the preview, which must already be held by a
    // shared_ptr.
    eintrag->SetChild(std::shared_ptr<UIElement>(vorschau->shared_from_this(), vorschau));
    eintrag->SetValue(Visual::OpacityProperty(), 0.7);
    eintrag->SetValue(Visual::IsHitTestVisibleProperty(), false);
    ebene->Oeffne(eintrag);
    abbild_ = std::move(eintrag);
}

void ZiehVorgang::schliesseAbbild() {
    if (!abbild_) return;
    // Moving the member out first means a nested call finds nothing left to close, while the local
    // pointer keeps the entry alive until Schliesse returns.
    auto abbild = std::move(abbild_);
    if (auto* ebene = abbild->Ebene()) ebene->Schliesse(abbild.get());
}

// Reduces a set to one effect: Copy | Link gives Copy, an empty set None.
DragDropEffects ZiehVorgang::Erste(DragDropEffects m) {
    if (Hat(m, DragDropEffects::Move)) return DragDropEffects::Move;
    if (Hat(m, DragDropEffects::Copy)) return DragDropEffects::Copy;
    if (Hat(m, DragDropEffects::Link)) return DragDropEffects::Link;
    return DragDropEffects::None;
}

// Control asks for Copy, Control with Shift for Link, anything else for Move. A wish outside
// erlaubt_ falls back to Erste: with Copy | Link allowed and no modifiers, the result is Copy.
DragDropEffects ZiehVorgang::Vorgabe() const {
    const bool strg = ui::Hat(modifikatoren_, ModifierKeys::Control);
    const bool umschalt = ui::Hat(modifikatoren_, ModifierKeys::Shift);
    const DragDropEffects wunsch =
        strg && !umschalt ? DragDropEffects::Copy : strg ? DragDropEffects::Link : DragDropEffects::Move;
    return Hat(erlaubt_, wunsch) ? wunsch : Erste(erlaubt_);
}

// Raises the preview event and, unless that was handled, the bubbling one, which starts with the
// effect the preview handlers left. The result is cut to erlaubt_ and to a single effect: a
// handler that sets Move where just Copy is allowed yields None.
DragDropEffects ZiehVorgang::melde(UIElement* ziel, const RoutedEvent* vorschau, const RoutedEvent* blase) {
    DragEventArgs a(vorschau);
    a.Daten = daten_;
    a.Erlaubt = erlaubt_;
    a.Effekt = Vorgabe();
    a.Modifikatoren = modifikatoren_;
    a.Position = position_;
    ziel->RaiseEvent(&a);
    DragEventArgs b(blase);
    b.Daten = daten_;
    b.Erlaubt = erlaubt_;
    b.Effekt = a.Effekt;
    b.Modifikatoren = modifikatoren_;
    b.Position = position_;
    b.Handled = a.Handled;
    if (!a.Handled) ziel->RaiseEvent(&b);
    return Erste(b.Effekt & erlaubt_);
}

// Climbs from the hit visual to the nearest enabled element that accepts drops, so a child without
// AllowDrop leaves the drag to its ancestors. Tiefengrenze bounds the climb.
UIElement* ZiehVorgang::zielBei(double x, double y) {
    Visual* v = verwaltung_->TrefferFuerZiehen(x, y);
    int n = 0;
    for (; v != nullptr && n < Visual::Tiefengrenze; v = v->VisualParent(), ++n)
        if (auto* e = v->AlsUIElement(); e != nullptr && e->AllowDrop() && e->IsEnabled()) return e;
    return nullptr;
}

void ZiehVorgang::Bewege(ModifierKeys modifikatoren, double x, double y) {
    if (!aktiv_) return;
    auto halt = shared_from_this();
    position_ = Point{x, y};
    modifikatoren_ = modifikatoren;
    if (abbild_) abbild_->SetzeOrt(Point{x + 2, y + 2});
    UIElement* neu = zielBei(x, y);
    if (neu != ziel_) {
        UIElement* alt = ziel_;
        // Stored before the events, so a leave handler that reads Ziel already sees the new
        // target.
        ziel_ = neu;
        if (alt != nullptr) melde(alt, UIElement::PreviewDragLeaveEvent(), UIElement::DragLeaveEvent());
        if (neu != nullptr && aktiv_) melde(neu, UIElement::PreviewDragEnterEvent(), UIElement::DragEnterEvent());
    }
    // A leave or enter handler may have ended the drag; ende has then reset the effect, which must
    // not be overwritten.
    if (!aktiv_) return;
    effekt_ = ziel_ != nullptr ? melde(ziel_, UIElement::PreviewDragOverEvent(), UIElement::DragOverEvent())
                               : DragDropEffects::None;
    verwaltung_->AktualisiereCursor();
}

void ZiehVorgang::Lasse(ModifierKeys modifikatoren, double x, double y) {
    if (!aktiv_) return;
    auto halt = shared_from_this();
    DragDropEffects ergebnis = DragDropEffects::None;
    // Ends the drag on every way out from here, early returns and exceptions included. Declared
    // after halt and ergebnis, it is destroyed before them and can still use both. A throw during
    // unwinding would terminate the program, hence the catch; otherwise noexcept(false) lets a
    // failure in ende reach the caller.
    struct Ende {
        ZiehVorgang& z;
        DragDropEffects& e;
        ~Ende() noexcept(false) {
            if (std::uncaught_exceptions() > 0) {
                try {
                    z.ende(DragDropEffects::None);
                } catch (...) {  // the handler's failure travels on
                }
            } else {
                z.ende(e);
            }
        }
    } ende{*this, ergebnis};
    if (!GleichD(x, position_.X) || !GleichD(y, position_.Y)) Bewege(modifikatoren, x, y);
    if (ziel_ == nullptr || !aktiv_) return;
    // The last over event decides: if it left None, the target gets a leave event instead of a
    // drop and ergebnis stays None.
    if (effekt_ != DragDropEffects::None)
        ergebnis = melde(ziel_, UIElement::PreviewDropEvent(), UIElement::DropEvent());
    else
        melde(ziel_, UIElement::PreviewDragLeaveEvent(), UIElement::DragLeaveEvent());
}

void ZiehVorgang::Abbrechen() {
    if (!aktiv_) return;
    auto halt = shared_from_this();
    struct Ende {
        ZiehVorgang& z;
        ~Ende() noexcept(false) {
            if (std::uncaught_exceptions() > 0) {
                try {
                    z.ende(DragDropEffects::None);
                } catch (...) {  // the handler's failure travels on
                }
            } else {
                z.ende(DragDropEffects::None);
            }
        }
    } ende{*this};
    // The guard already stands, so the drag ends with None even when a leave handler throws.
    if (ziel_ != nullptr) melde(ziel_, UIElement::PreviewDragLeaveEvent(), UIElement::DragLeaveEvent());
}

bool ZiehVorgang::Uebergib(IHostZiehen* host) {
    if (!aktiv_ || uebergeben_ || host == nullptr || quelle_ == nullptr || !daten_ || !daten_->HatSystemformat())
        return false;
    auto selbst = shared_from_this();
    // Holds a leave handler's failure until the hand-over is done; thrown at once, it would skip
    // the hand-over.
    std::exception_ptr fehler;
    if (ziel_ != nullptr) {
        try {
            melde(ziel_, UIElement::PreviewDragLeaveEvent(), UIElement::DragLeaveEvent());
        } catch (...) {
            fehler = std::current_exception();
        }
    }
    ziel_ = nullptr;
    effekt_ = DragDropEffects::None;
    uebergeben_ = true;
    schliesseAbbild();
    verwaltung_->AktualisiereCursor();
    try {
        // The continuation runs on this (the UI) thread's dispatcher, whatever thread completes
        // the host's task; without a dispatcher the hand-over cannot end safely and fails here.
        host->ZieheHinausAsync(daten_, erlaubt_).Dann([selbst](const Erwartung<DragDropEffects>& t) {
            // Failure and cancellation both end the drag with None; a failure is also reported.
            DragDropEffects effekt = DragDropEffects::None;
            if (auto f = t.Fehler()) {
                Anwendung::MeldeAusnahme(f);
            } else if (!t.IstAbgebrochen()) {
                effekt = t.Wert();
            }
            selbst->ende(Erste(selbst->erlaubt_ & effekt));
        });
    } catch (...) {
        Anwendung::MeldeAusnahme(std::current_exception());
        ende(DragDropEffects::None);
    }
    if (fehler) std::rethrow_exception(fehler);
    return true;
}

// The order of the tests does not matter, as melde leaves at most one effect in effekt_.
std::shared_ptr<Cursor> ZiehVorgang::Zeiger() const {
    if (Hat(effekt_, DragDropEffects::Move)) return Cursors::Ziehen(0);
    if (Hat(effekt_, DragDropEffects::Copy)) return Cursors::Ziehen(1);
    if (Hat(effekt_, DragDropEffects::Link)) return Cursors::Ziehen(2);
    return Cursors::No();
}

// The final state is set before the manager, the promise and Beendet learn of the end, in this
// order, so code called from here reads the final Ergebnis. The local pointer covers the case that
// the manager gives up its reference.
void ZiehVorgang::ende(DragDropEffects effekt) {
    if (!aktiv_) return;
    auto halt = shared_from_this();
    aktiv_ = false;
    effekt_ = DragDropEffects::None;
    ergebnis_ = effekt;
    ziel_ = nullptr;
    schliesseAbbild();
    verwaltung_->ZiehenBeendet(this);
    zusage_.SetzeWert(effekt);
    if (Beendet) {
        try {
            Beendet(*this, effekt);
        } catch (...) {
            if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
        }
    }
}

// A null source or null data throws, but a source without an input manager yields null, which
// callers must expect.
std::shared_ptr<ZiehVorgang> DragDrop::DoDragDrop(UIElement* quelle, std::shared_ptr<DataObject> daten,
                                                  DragDropEffects erlaubt, UIElement* vorschau) {
    if (quelle == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "quelle");
    if (!daten) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "daten");
    quelle->PruefeZugriff();
    auto* verwaltung = EingabeVerwaltung::Von(quelle);
    if (verwaltung == nullptr) return nullptr;
    return verwaltung->BeginneZiehen(quelle, std::move(daten), erlaubt & DragDropEffects::All, vorschau);
}

}  // namespace orvane::ui
