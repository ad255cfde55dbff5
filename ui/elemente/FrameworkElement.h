#pragma once

// The concrete layout element: `Width`/`Height` with minimum and maximum, `Margin`, alignment,
// layout rounding and right-to-left mirroring of the arranged position; the theme's default
// style, an implicit style from an ancestor's resources and the explicit `Style`; resource
// lookup up the tree and `FindName`.

#include <any>
#include <memory>
#include <string>

#include "ui/eingabe/RoutedEvent.h"
#include "ui/elemente/HorizontalAlignment.h"
#include "ui/elemente/RequestBringIntoViewEventArgs.h"
#include "ui/elemente/ResourceDictionary.h"
#include "ui/elemente/UIElement.h"
#include "ui/elemente/VerticalAlignment.h"
#include "ui/kern/FlowDirection.h"
#include "ui/kern/Thickness.h"

namespace orvane::ui {

class Style;
class Theme;
class StilZustand;

class FrameworkElement : public UIElement {
    ORVANE_UI_TYP(FrameworkElement, UIElement)

public:
    bool TrefferInnen() const override { return IstGenau<FrameworkElement>(); }
    FrameworkElement();
    ~FrameworkElement() override;

    static const OrvanePropertyVon<std::shared_ptr<void>>* DataContextProperty();
    static const OrvanePropertyVon<double>* WidthProperty();
    static const OrvanePropertyVon<double>* HeightProperty();
    static const OrvanePropertyVon<double>* MinWidthProperty();
    static const OrvanePropertyVon<double>* MinHeightProperty();
    static const OrvanePropertyVon<double>* MaxWidthProperty();
    static const OrvanePropertyVon<double>* MaxHeightProperty();
    static const OrvanePropertyVon<Thickness>* MarginProperty();
    static const OrvanePropertyVon<ui::HorizontalAlignment>* HorizontalAlignmentProperty();
    static const OrvanePropertyVon<ui::VerticalAlignment>* VerticalAlignmentProperty();
    static const OrvanePropertyVon<std::string>* NameProperty();
    static const OrvanePropertyVon<std::shared_ptr<void>>* TagProperty();
    static const OrvanePropertyVon<ui::FlowDirection>* FlowDirectionProperty();
    static const OrvanePropertyVon<std::shared_ptr<ui::Style>>* StyleProperty();
    static const OrvanePropertyVon<std::shared_ptr<ui::Theme>>* ThemeProperty();

    static const RoutedEvent* LoadedEvent();
    static const RoutedEvent* UnloadedEvent();
    static const RoutedEvent* RequestBringIntoViewEvent();

    double Width() const { return GetValue(WidthProperty()); }
    double Height() const { return GetValue(HeightProperty()); }
    Thickness Margin() const { return GetValue(MarginProperty()); }
    ui::HorizontalAlignment HorizontalAlignment() const { return GetValue(HorizontalAlignmentProperty()); }
    ui::VerticalAlignment VerticalAlignment() const { return GetValue(VerticalAlignmentProperty()); }
    std::string Name() const { return GetValue(NameProperty()); }
    ui::FlowDirection FlowDirection() const { return GetValue(FlowDirectionProperty()); }
    std::shared_ptr<ui::Style> Style() const;
    // The effective theme: none means the light theme.
    std::shared_ptr<ui::Theme> WirksamesTheme() const;
    Groesse UngeschnitteneGroesse() const { return ungeschnitten_; }

    ResourceDictionary* Resources() const { return ressourcen_.get(); }
    void SetzeResources(std::shared_ptr<ResourceDictionary> ressourcen) {
        ressourcen_ = std::move(ressourcen);
        MerkeEigeneRessourcen(ressourcen_.get());
    }

    bool TryFindResourceAllgemein(const RessourcenSchluesselBasis* schluessel, std::any& wert) const;
    // The value found, or null; valid until a dictionary on the way or the tree changes.
    const std::any* FindeRessource(const RessourcenSchluesselBasis* schluessel) const;
    // The next element of the resource walk: an overlay entry's owner, else the visual parent.
    static const Visual* RessourcenEltern(const Visual& v);
    template <class T>
    bool TryFindResource(const std::shared_ptr<const RessourcenSchluessel<T>>& schluessel, T& wert) const {
        if (!schluessel) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "schluessel");
        if (const std::any* a = FindeRessource(schluessel.get()))
            if (const T* w = std::any_cast<T>(a)) {
                wert = *w;
                return true;
            }
        wert = T{};
        return false;
    }

    FrameworkElement* FindName(const std::string& name);
    void BringIntoView(double x, double y, double width, double height);

    void WendeThemeStilAn(const std::shared_ptr<ui::Theme>& theme);
    void WendeImplizitenStilAn();
    bool IstVorlagenteil() const { return vorlagenteil_; }
    void SetzeVorlagenteil(bool an) { vorlagenteil_ = an; }
    // Set on a template root once its control removed it.
    bool IstAbgehaengt() const { return abgehaengt_; }
    void SetzeAbgehaengt(bool an) { abgehaengt_ = an; }

    bool DarstellungRechtsNachLinks() const override;
    FrameworkElement* AlsFrameworkElement() override { return this; }
    const FrameworkElement* AlsFrameworkElement() const override { return this; }

    // Seams of the control layer: a `Control` gets implicit styles even as a template part; a
    // `UserControl` or `Window` bounds `FindName`; a `Popup` or `ContentControl` names the
    // element `FindName` also searches.
    virtual bool IstControl() const { return false; }
    virtual bool BegrenztNamen() const { return false; }
    virtual Visual* NamensInhalt() const { return nullptr; }

    // Load tracking (on once a Loaded or Unloaded handler was added anywhere): elements attached
    // to a tree with an input manager are queued there and get Loaded after the next layout
    // round; detached ones get Unloaded unless they were still queued.
    static void NachBinden(UIElement& wurzel);
    static void LadeAusstehende(UIElement& wurzel);
    static void NachAushaengen(Visual& element, EingabeVerwaltung& verwaltung);

protected:
    virtual Groesse MeasureOverride(double width, double height);
    virtual Groesse ArrangeOverride(double width, double height);
    virtual bool BleibtUngespiegelt() const { return false; }
    virtual void SchreibrichtungGeaendert() {}
    virtual void OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu);

    Groesse MeasureCore(double width, double height) final;
    void ArrangeCore(double x, double y, double width, double height) final;
    void NachEinhaengen() override;

private:
    // Owner-thread cache of the layout properties, dropped by their change rules and by default
    // overrides; measure and arrange read it instead of the property stores.
    struct Layoutwerte {
        double Width = 0, Height = 0, MinWidth = 0, MaxWidth = 0, MinHeight = 0, MaxHeight = 0;
        Thickness Margin;
        ui::HorizontalAlignment Horizontal = ui::HorizontalAlignment::Stretch;
        ui::VerticalAlignment Vertikal = ui::VerticalAlignment::Stretch;
        ui::FlowDirection Richtung = ui::FlowDirection::LeftToRight;
        std::uint32_t Stand = 0;
    };
    const Layoutwerte& layoutwerte() const {
        return layoutwerte_.Stand == OrvaneProperty::Standardstand() ? layoutwerte_ : liesLayoutwerte();
    }
    const Layoutwerte& liesLayoutwerte() const;
    void verwirfLayoutwerte() { layoutwerte_.Stand = 0; }
    static PropertyMetadata<double> Messend(double standard, std::function<bool(const double&)> pruefung);

    void sichereThemeStil();
    void stilGeaendert(const std::shared_ptr<ui::Style>& neu);
    void themeGewechselt(std::shared_ptr<ui::Theme> alt, std::shared_ptr<ui::Theme> neu);
    static void WendeNachWechsel(StilZustand& zustand, const std::shared_ptr<ui::Theme>& alt,
                                 const std::shared_ptr<ui::Theme>& neu);
    void richtungGeaendert();
    void implizitNachEinhaengen();

    Groesse ungeschnitten_;
    // The last ArrangeOverride's size and answer: a pure move asks it again only for another size.
    Groesse ordnungsWunsch_{-1, -1};
    Groesse ordnung_;
    // Limits and margin as the last measure read them; every change of them marks measure dirty,
    // so arrange, which always follows a current measure, reuses them.
    double obenBreite_ = 0, obenHoehe_ = 0;
    Thickness rand_;
    std::shared_ptr<ResourceDictionary> ressourcen_;
    std::unique_ptr<StilZustand> themeStil_;
    std::unique_ptr<StilZustand> eigenerStil_;
    bool implizitGesetzt_ = false;
    bool vorlagenteil_ = false;
    bool abgehaengt_ = false;
    bool themeStilGeprueft_ = false;
    mutable Layoutwerte layoutwerte_;
};

}  // namespace orvane::ui
