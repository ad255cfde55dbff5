#pragma once

// Tooltips of elements. Each window gets one service, kept on its overlay layer and ending with
// it: it watches the pointer over the whole window, shows the tooltip of the element under the
// pointer after that element's initial delay, hides it after its show duration or at any press,
// wheel turn or key, and shows the next one on the next frame when the pointer reaches another
// element within the between-show delay of the last hide. Touch never shows one. A value that is
// not itself a `ToolTip` is shown in the window's one shared `ToolTip`.

#include <cstdint>
#include <memory>

#include "ui/controls/Inhalt.h"
#include "ui/controls/ToolTip.h"
#include "ui/eingabe/ITaktTeilnehmer.h"
#include "ui/elemente/OverlayEintrag.h"

namespace orvane::ui {

class OverlayEbene;
class PointerEventArgs;

class ToolTipService {
public:
    static constexpr std::int64_t LangeHer = -4611686018427387904LL;
    static constexpr int Hoechstdauer = 60000;

    static const Typ& Klasse();
    static const OrvanePropertyVon<Inhalt>* ToolTipProperty();
    static const OrvanePropertyVon<int>* InitialShowDelayProperty();
    static const OrvanePropertyVon<int>* ShowDurationProperty();
    static const OrvanePropertyVon<int>* BetweenShowDelayProperty();

    // The entry a tooltip is shown in, placed beside the pointer position at showing.
    class ToolTipEintrag : public OverlayEintrag {
        ORVANE_UI_TYP(ToolTipEintrag, OverlayEintrag)

    public:
        ToolTipEintrag(UIElement* besitzer, Point zeiger);
        Point Zeiger() const { return zeiger_; }
        void SetzeZeiger(Point zeiger) {
            zeiger_ = zeiger;
            Markiere(false);
        }
        Point Platziere(double breite, double hoehe, double kindBreite, double kindHoehe) override;
        void OnBesitzerVerloren() override;

    private:
        Point zeiger_;
    };

    class Dienst : public ITaktTeilnehmer, public std::enable_shared_from_this<Dienst> {
    public:
        explicit Dienst(OverlayEbene& ebene);

        void Bewegt(const PointerEventArgs& e);
        void Verlassen(const UIElement* element);
        void Verberge();
        bool Takt(std::int64_t jetzt) override;
        void Zeige(UIElement* besitzer, std::int64_t jetzt);
        static UIElement* Finde(Visual* element);

        const std::shared_ptr<ToolTip>& Geteilt() const { return geteilt_; }
        UIElement* Besitzer() const;
        // The tooltip now in the layer, or none.
        ToolTip* Gezeigt() const { return gezeigt_; }
        const std::shared_ptr<ToolTipEintrag>& Eintrag() const { return eintrag_; }
        bool Wartet() const { return wartet_; }

    private:
        void melde();

        std::weak_ptr<Visual> ebene_;
        std::shared_ptr<ToolTip> geteilt_;
        std::weak_ptr<Visual> besitzer_;
        std::shared_ptr<ToolTipEintrag> eintrag_;
        ToolTip* gezeigt_ = nullptr;
        std::int64_t start_ = 0;
        std::int64_t jetzt_ = 0;
        std::int64_t zuletztVerborgen_ = LangeHer;
        bool wartet_ = false;
        bool taktet_ = false;
        Point zeiger_{};
    };

    static void SetToolTip(UIElement* element, Inhalt wert);
    static Inhalt GetToolTip(const UIElement* element);
    static int Lies(const UIElement* element, const OrvanePropertyVon<int>* eigenschaft);
    // The service of a window root's layer, made on first use; none for anything else.
    static Dienst* Von(OrvaneObject* wurzel);
    static void Verlassen(UIElement* element);
    static void HilfetextNachfuehren(UIElement* element, const Inhalt& alt, const Inhalt& neu);

private:
    static const OrvanePropertyVon<std::shared_ptr<Dienst>>* dienstProperty();
    static void registriereHandler();
};

}  // namespace orvane::ui
