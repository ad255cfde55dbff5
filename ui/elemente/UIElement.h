#pragma once

// The element that takes part in layout and input: the two-pass layout protocol (`Measure`, then
// `Arrange`) with its dirty flags and the upward marking that becomes a frame request, layout
// rounding to device pixels, and the entry points of the routed-event system. Focus, capture
// and the input steps need an input manager; until one is bound to a tree they do what the
// element does without one.

#include <functional>
#include <memory>
#include <vector>

#include "ui/eingabe/KlassenHandler.h"
#include "ui/eingabe/RoutedEvent.h"
#include "ui/eingabe/RoutedEventArgs.h"
#include "ui/elemente/Groesse.h"
#include "ui/elemente/InstanzHandler.h"
#include "ui/elemente/Visual.h"

namespace orvane::ui {
class AutomationDaten;
class AutomationPeer;
class Cursor;
class EingabeVerwaltung;
class IBarrierebaum;
struct Laeufe;
}  // namespace orvane::ui

namespace orvane::ui {

class UIElement : public Visual {
    ORVANE_UI_TYP(UIElement, Visual)

public:
    static constexpr int Verschachtelungsgrenze = 64;

    UIElement();
    ~UIElement() override;

    static const OrvanePropertyVon<bool>* IsEnabledProperty();
    static const OrvanePropertyVon<bool>* FocusableProperty();
    static const OrvanePropertyVon<bool>* IsTabStopProperty();
    static const OrvanePropertyVon<int>* TabIndexProperty();
    static const OrvanePropertyVon<int>* ManipulationModeProperty();
    static const OrvanePropertyVon<bool>* AllowDropProperty();
    static const OrvanePropertyVon<bool>* UseLayoutRoundingProperty();
    static const OrvanePropertyVon<double>* SkalierungProperty();
    static const OrvanePropertyVon<std::shared_ptr<ui::Cursor>>* CursorProperty();
    static const OrvanePropertyVon<bool>* ForceCursorProperty();
    static const OrvanePropertyKey<bool>& IsPointerOverPropertyKey();
    static const OrvanePropertyVon<bool>* IsPointerOverProperty() { return IsPointerOverPropertyKey().Property; }
    static const OrvanePropertyKey<bool>& IsFocusedPropertyKey();
    static const OrvanePropertyVon<bool>* IsFocusedProperty() { return IsFocusedPropertyKey().Property; }

    // ---- routed events of input, focus and drag-and-drop ----
    static const RoutedEvent* PreviewPointerPressedEvent();
    static const RoutedEvent* PointerPressedEvent();
    static const RoutedEvent* PreviewPointerMovedEvent();
    static const RoutedEvent* PointerMovedEvent();
    static const RoutedEvent* PreviewPointerReleasedEvent();
    static const RoutedEvent* PointerReleasedEvent();
    static const RoutedEvent* PreviewPointerWheelChangedEvent();
    static const RoutedEvent* PointerWheelChangedEvent();
    static const RoutedEvent* PreviewKeyDownEvent();
    static const RoutedEvent* KeyDownEvent();
    static const RoutedEvent* PreviewKeyUpEvent();
    static const RoutedEvent* KeyUpEvent();
    static const RoutedEvent* PreviewTextInputEvent();
    static const RoutedEvent* TextInputEvent();
    static const RoutedEvent* PreviewTextCompositionEvent();
    static const RoutedEvent* TextCompositionEvent();
    static const RoutedEvent* PreviewZurueckEvent();
    static const RoutedEvent* ZurueckEvent();
    static const RoutedEvent* PreviewDragEnterEvent();
    static const RoutedEvent* DragEnterEvent();
    static const RoutedEvent* PreviewDragOverEvent();
    static const RoutedEvent* DragOverEvent();
    static const RoutedEvent* PreviewDragLeaveEvent();
    static const RoutedEvent* DragLeaveEvent();
    static const RoutedEvent* PreviewDropEvent();
    static const RoutedEvent* DropEvent();
    static const RoutedEvent* PointerEnteredEvent();
    static const RoutedEvent* PointerExitedEvent();
    static const RoutedEvent* PointerCaptureLostEvent();
    static const RoutedEvent* GotFocusEvent();
    static const RoutedEvent* LostFocusEvent();

    bool IsEnabled() const { return GetValue(IsEnabledProperty()); }
    double Skalierung() const { return GetValue(SkalierungProperty()); }
    bool UseLayoutRounding() const { return GetValue(UseLayoutRoundingProperty()); }
    bool Focusable() const { return GetValue(FocusableProperty()); }
    bool IsTabStop() const { return GetValue(IsTabStopProperty()); }
    int TabIndex() const { return GetValue(TabIndexProperty()); }
    bool AllowDrop() const { return GetValue(AllowDropProperty()); }
    std::shared_ptr<ui::Cursor> Cursor() const;
    bool ForceCursor() const { return GetValue(ForceCursorProperty()); }
    bool IsPointerOver() const { return GetValue(IsPointerOverProperty()); }
    bool IsFocused() const { return GetValue(IsFocusedProperty()); }
    // The cursor an element class shows without a `Cursor` value; none here.
    virtual std::shared_ptr<ui::Cursor> StandardCursor() const { return nullptr; }

    // ---- layout ----
    void Measure(double width, double height);
    void Arrange(double x, double y, double width, double height);
    void InvalidateMeasure() { Markiere(true); }
    void InvalidateArrange() { Markiere(false); }
    void Markiere(bool measure);
    Groesse DesiredSize() const { return desired_; }
    Groesse RenderSize() const { return Groesse{Lage().Width, Lage().Height}; }
    bool IsMeasureValid() const { return !measureDirty_; }
    bool IsArrangeValid() const { return !arrangeDirty_; }
    bool Gemessen() const { return gemessen_; }
    Rect Runde(double x, double y, double width, double height) const;
    static double AufPixel(double wert, double skalierung);

    // ---- input ----
    bool Focus();
    bool HasPointerCapture(std::uint32_t zeigerId) const;
    // What an access key does to this element: focus for it or, when it cannot take focus, for
    // its first focusable descendant. Buttons click instead; text boxes also select their text.
    virtual void OnZugriffstaste();
    void AktualisiereIsEnabled();

    // The input manager of a root (null elsewhere); set by the manager's constructor.
    EingabeVerwaltung* Eingabeverwaltung = nullptr;
    // Set exactly while this element is its input manager's focused element.
    bool HatFokus = false;
    // One bit per pointer slot whose hover element is this element or one of its descendants.
    std::uint16_t ZeigerUeberMaske = 0;

    // ---- animation: the element's running and parked runs ----
    Laeufe& Animationslaeufe();
    bool HatAnimationslaeufe() const { return laeufe_ != nullptr; }

    // ---- accessibility ----
    ui::AutomationDaten& AutomationDaten() const { return *automation_; }
    // The cached peer: filled once by UIElementAutomationPeer::CreatePeerForElement, never cleared.
    // The element owns it; the peer's owner link does not own, so the pair is freed together.
    const std::shared_ptr<AutomationPeer>& GecachterPeer() const { return peer_; }
    void SetzeGecachtenPeer(std::shared_ptr<AutomationPeer> peer);
    virtual std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() { return nullptr; }
    // The accessibility tree a host attached to a window root; the window root class answers it.
    virtual IBarrierebaum* Beobachter() const { return nullptr; }
    // True only for the exact window root class.
    virtual bool IstFensterwurzel() const { return false; }
    // Where a back request goes when nothing has focus: the window root names its content.
    virtual UIElement* ZurueckZiel() { return this; }

    // ---- routed events ----
    void AddHandler(const RoutedEvent* routedEvent, const Handler& handler, bool handledEventsToo = false);
    void RemoveHandler(const RoutedEvent* routedEvent, const Handler& handler);
    void RaiseEvent(RoutedEventArgs* e);
    std::shared_ptr<const std::vector<InstanzHandler>> Handler_() const { return handler_; }
    // Set once a Loaded or Unloaded handler was added anywhere.
    static bool LadeverfolgungAn();

    // ---- inheritance children: visual children, then open overlays in opening order ----
    int VererbungsKinderAnzahl() const override {
        return VisualChildrenCount() + static_cast<int>(offeneOverlays_.size());
    }
    KinderStand NimmVererbungsStand() override;
    OrvaneObject* VererbungsKind(int index) override;
    // The overlay layer records here the entries this element owns while they are open.
    void MerkeOffenesOverlay(UIElement* eintrag);
    void VergissOffenesOverlay(UIElement* eintrag);

    void KindEntfernt(Visual* kind) override;
    void SichtbarkeitGeaendert(ui::Visibility alt, ui::Visibility neu) override;

    virtual bool IsEnabledCore() const { return true; }

    // Steps of the control layer run when a subtree was removed (radio-button groups, tab
    // stops); empty until that layer fills it.
    static std::function<void(Visual& entfernt, Visual& eltern)>& NachEntfernen();
    // Set while the element carries a badge: every arrange of it then runs the control layer's
    // badge step, which opens the badge in the window's overlay layer once there is one.
    bool HatBadge = false;
    static std::function<void(UIElement& element)>& BadgeAngeordnet();

protected:
    virtual Groesse MeasureCore(double width, double height) = 0;
    virtual void ArrangeCore(double x, double y, double width, double height) = 0;
    // While ArrangeCore runs: arrange was valid and only the position changed, so whatever the
    // element placed inside itself stands.
    bool NurVerschoben() const { return nurVerschoben_; }

private:
    // Owner-thread cache of the rounding values (dropped like Visual's).
    struct Rundung {
        bool An = true;
        double Skalierung = 1;
        std::uint32_t Stand = 0;
    };
    mutable Rundung rundung_;

    void rufeHandler(RoutedEventArgs& e, const std::vector<KlassenHandler>& klasse);
    // Replaces the handler list; a route walking the old one keeps it until the route ends.
    void ersetzeHandler(std::shared_ptr<const std::vector<InstanzHandler>> neu);

    std::shared_ptr<const std::vector<InstanzHandler>> handler_;
    std::vector<UIElement*> offeneOverlays_;  // owned by the overlay layer
    std::unique_ptr<ui::AutomationDaten> automation_;
    std::shared_ptr<AutomationPeer> peer_;
    std::unique_ptr<Laeufe> laeufe_;
    bool gemessen_ = false;
    bool measureDirty_ = true;
    bool arrangeDirty_ = true;
    bool nurVerschoben_ = false;
    Groesse letzteVerfuegbar_;
    Rect letztesRechteck_;
    Groesse desired_;
};

}  // namespace orvane::ui
