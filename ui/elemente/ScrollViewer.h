#pragma once

// Shows one content element through a viewport: the content is measured without limit in the
// directions that may scroll and arranged shifted by the offset. Scrolls by wheel, by touch pan
// with kinetic coasting (a frame tick participant of the input manager, which shares ownership
// of the viewer while it coasts), by its bars and by bring-into-view requests, and raises
// `ScrollChanged` after every change of offset, extent or viewport.

#include <cstdint>
#include <memory>

#include "ui/eingabe/ITaktTeilnehmer.h"
#include "ui/elemente/FrameworkElement.h"
#include "ui/elemente/IBildlaufleiste.h"
#include "ui/elemente/IVerschiebendeKinder.h"
#include "ui/elemente/ScrollBarVisibility.h"
#include "ui/elemente/ScrollChangedEventArgs.h"
#include "ui/elemente/Verschiebeebene.h"

namespace orvane::ui {

class EingabeVerwaltung;
class PointerEventArgs;
class PointerWheelEventArgs;
class RequestBringIntoViewEventArgs;

class ScrollViewer : public FrameworkElement, public ITaktTeilnehmer {
    ORVANE_UI_TYP(ScrollViewer, FrameworkElement)

public:
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;
    static constexpr double Radschritt = 48;
    static constexpr double Schwelle = 8;
    static constexpr double Mindesttempo = 20;

    ScrollViewer();

    static const OrvanePropertyVon<ScrollBarVisibility>* HorizontalScrollBarVisibilityProperty();
    static const OrvanePropertyVon<ScrollBarVisibility>* VerticalScrollBarVisibilityProperty();
    static const RoutedEvent* ScrollChangedEvent();
    // The slot the scroll bar control fills; empty: no bars.
    static IBildlaufleiste::Fabrik& Leistenfabrik();

    const std::shared_ptr<UIElement>& Content() const { return inhalt_; }
    void SetContent(std::shared_ptr<UIElement> inhalt);

    // For content that scrolls itself (`IVerschiebendeKinder`) its own offset, else the viewer's.
    Point Offset() const;
    IVerschiebendeKinder* SelbstScrollend() const { return selbst_; }
    Groesse Viewport() const { return viewport_; }
    Groesse Extent() const { return ausdehnung_; }
    void ScrolleZu(double x, double y);
    void ScrolleUm(double dx, double dy);
    void ScrollIntoView(double x, double y, double width, double height);

    Verschiebeebene* Ebene() const { return ebene_.get(); }
    // Where the layer's origin lies in the viewer: the content's place, less the children's offset
    // of content that scrolls itself.
    Point EbenenUrsprung() const;
    void VerwirfEbene() {
        ebene_.reset();
        SetzeHaeltEbene(false);
    }

    IBildlaufleiste* VertikaleLeiste() const { return senkrecht_.get(); }
    IBildlaufleiste* WaagrechteLeiste() const { return waagrecht_.get(); }

    bool SchiebtFinger(std::uint32_t zeigerId) const { return verfolgt_ && schiebt_ && zeigerId_ == zeigerId; }
    bool SchiebtOderFaengt(const PointerEventArgs& e) const;
    bool Gleitet() const { return gleitet_; }
    Point Geschwindigkeit() const { return tempo_; }

    bool Takt(std::int64_t zeit) override;
    bool VerschiebtKind(const Visual* kind) const override { return ordnetInhalt_ && kind == inhalt_.get(); }
    bool ZeichneInEbene(DrawingContext& ziel, Visual* kind) override;
    // The clip is still the viewport rectangle this viewer set.
    bool SchneidetNurSicht() const { return eigenerBeschnitt_ && Clip() == eigenerBeschnitt_; }
    void MeldeInEbene(const Visual* kind, const Rect& r) override;

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;

private:
    struct Handler;
    friend struct Handler;

    Point begrenze(double x, double y) const;
    void bereiteEbeneVor();
    void ordneLeisten(double width, double height);
    std::shared_ptr<IBildlaufleiste>& leiste(Orientation o);
    void meldeBildlauf();
    void leistenNachOben();

    void rad(PointerWheelEventArgs& e);
    void fingerAuf(PointerEventArgs& e);
    void fingerBewegt(PointerEventArgs& e);
    void fingerAb(PointerEventArgs& e);
    void fangVerloren(PointerEventArgs& e);
    bool kannFangen(double dx, double dy) const;
    bool innererUebernimmt(const PointerEventArgs& e) const;
    bool aufLeiste(const OrvaneObject* quelle) const;
    void halteAn();
    void bringeInSicht(RequestBringIntoViewEventArgs& e);

    std::shared_ptr<UIElement> inhalt_;
    IVerschiebendeKinder* selbst_ = nullptr;
    double selbstGesehen_ = 0;
    Point versatz_{};
    Groesse viewport_{};
    Groesse ausdehnung_{};
    std::shared_ptr<IBildlaufleiste> senkrecht_, waagrecht_;
    Point gemeldeterVersatz_{};
    Groesse gemeldeteAusdehnung_{}, gemeldeterViewport_{};
    std::unique_ptr<ScrollChangedEventArgs> args_;
    Groesse beschnitt_{-1, -1};
    std::shared_ptr<PathGeometry> eigenerBeschnitt_;
    std::unique_ptr<Verschiebeebene> ebene_;

    // touch tracking
    bool verfolgt_ = false;
    std::uint32_t zeigerId_ = 0;
    Point start_{}, startVersatz_{}, zuletzt_{};
    std::int64_t letzteZeit_ = 0;
    Point tempo_{};
    bool schiebt_ = false;

    // coasting
    bool gleitet_ = false;
    const EingabeVerwaltung* verwaltung_ = nullptr;  // compared only, never followed
    std::int64_t letzterTakt_ = 0;
    int leereTakte_ = 0;

    bool leistenWerden_ = false;
    bool ordnetInhalt_ = false;
};

}  // namespace orvane::ui
