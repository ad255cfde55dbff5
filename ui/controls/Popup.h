#pragma once

// Shows one child above the window content as an entry of the window root's overlay layer,
// placed beside a target element (flipping to the other side when it does not fit) or at window
// coordinates. The popup element itself stays where it was declared, takes no room and is never
// hit. A popup opened before it hangs in a window opens at its first measure inside one. Closing
// gives the focus back to the element that had it at opening, but only when the focus was still
// inside the popup.

#include <memory>

#include "ui/controls/Border.h"
#include "ui/controls/PlacementMode.h"
#include "ui/eingabe/Ereignisliste.h"
#include "ui/eingabe/RoutedEventArgs.h"
#include "ui/elemente/FrameworkElement.h"
#include "ui/elemente/OverlayEintrag.h"

namespace orvane::ui {

class Popup : public FrameworkElement {
    ORVANE_UI_TYP(Popup, FrameworkElement)

public:
    // The popup's overlay entry: placement, size limit, close request and owner loss all go to
    // the popup.
    class PopupEintrag : public OverlayEintrag {
        ORVANE_UI_TYP(PopupEintrag, OverlayEintrag)

    public:
        explicit PopupEintrag(Popup& popup);
        Popup& Popup_() const { return popup_; }

        Point Platziere(double breite, double hoehe, double kindBreite, double kindHoehe) override;
        Groesse Hoechstgroesse(double breite, double hoehe) override;
        void OnSchliessenVerlangt() override;
        void OnBesitzerVerloren() override;

    private:
        Popup& popup_;
    };

    using Handler = Ereignisliste<void(Popup&, const EventArgs&)>::Handler;

    Popup();
    ~Popup() override;

    static const OrvanePropertyVon<bool>* IsOpenProperty();
    static const OrvanePropertyVon<PlacementMode>* PlacementProperty();
    static const OrvanePropertyVon<UIElement*>* PlacementTargetProperty();
    static const OrvanePropertyVon<double>* HorizontalOffsetProperty();
    static const OrvanePropertyVon<double>* VerticalOffsetProperty();
    static const OrvanePropertyVon<bool>* StaysOpenProperty();
    static const OrvanePropertyVon<bool>* DeckendProperty();
    static const OrvanePropertyVon<bool>* BleibtNebenZielProperty();

    bool IsOpen() const { return GetValue(IsOpenProperty()); }
    void SetzeIsOpen(bool an) { SetValue(IsOpenProperty(), an); }
    PlacementMode Placement() const { return GetValue(PlacementProperty()); }
    UIElement* PlacementTarget() const { return GetValue(PlacementTargetProperty()); }
    double HorizontalOffset() const { return GetValue(HorizontalOffsetProperty()); }
    double VerticalOffset() const { return GetValue(VerticalOffsetProperty()); }
    bool StaysOpen() const { return GetValue(StaysOpenProperty()); }
    bool Deckend() const { return GetValue(DeckendProperty()); }
    bool BleibtNebenZiel() const { return GetValue(BleibtNebenZielProperty()); }

    // The child hung into the popup; a child with another parent is refused.
    void Haenge(std::shared_ptr<UIElement> kind);
    const std::shared_ptr<UIElement>& Child() const { return kind_; }
    // The frame around the child while `Deckend` is true (made on first use).
    Border* Rahmen() const { return rahmen_.get(); }
    const std::shared_ptr<PopupEintrag>& Eintrag() const { return eintrag_; }
    // Whether the entry sits in an overlay layer now.
    bool IstAngezeigt() const { return eintrag_->Ebene() != nullptr; }
    void GestalteGrund();

    void Zeige();
    void Verberge();

    using FrameworkElement::Lage;
    Point Lage(double breite, double hoehe, double kindBreite, double kindHoehe) const;
    Groesse Hoechstgroesse(double breite, double hoehe) const;
    // The element's bounds in window-root coordinates.
    static Rect Huelle(const Visual& element);
    static bool IstIn(const Visual* element, const Visual* eintrag);

    Ereignisliste<void(Popup&, const EventArgs&)> Opened;
    Ereignisliste<void(Popup&, const EventArgs&)> Closed;
    void FuegeClosedHinzu(const Handler& h) { Closed.Hinzu(h); }
    void EntferneClosed(const Handler& h) { Closed.Entferne(h); }

    bool HitTestCore(double, double) override { return false; }
    Visual* NamensInhalt() const override { return kind_.get(); }

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;

private:
    void zeige(bool ausMessen);
    // The element placement is relative to: the target, else the visual parent, else itself.
    const UIElement& ziel() const;

    std::shared_ptr<PopupEintrag> eintrag_;
    std::shared_ptr<UIElement> kind_;
    std::shared_ptr<Border> rahmen_;
    std::weak_ptr<Visual> gemerkterFokus_;
};

}  // namespace orvane::ui
