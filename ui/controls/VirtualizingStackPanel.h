#pragma once

// The items host of long vertical lists. It realises containers only for the rows in and near
// the viewport, recycles those of rows that scroll away through a pool, estimates the heights of
// rows never measured (`Zeilenhoehen`) and scrolls itself: its scroll viewer reads and writes the
// panel's `Offset`. Its items control hands it every change notice; containers keep their places
// by index across changes and are bound to the item now at their index, not made anew.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ui/controls/VirtualizingPanel.h"
#include "ui/elemente/IVerschiebendeKinder.h"
#include "ui/elemente/Zeilenhoehen.h"

namespace orvane::ui {

class VirtualizingStackPanel : public VirtualizingPanel, public IVerschiebendeKinder {
    ORVANE_UI_TYP(VirtualizingStackPanel, VirtualizingPanel)

public:
    static constexpr int Sichtgrenze = 1000;
    static constexpr int Durchgaenge = 3;

    struct Eintrag {
        std::int32_t Index = 0;
        UIElement* Container = nullptr;
        bool operator==(const Eintrag&) const = default;
        std::string Text() const;
    };

    VirtualizingStackPanel();

    static const OrvanePropertyVon<double>* ZeilenhoeheProperty();
    static const OrvanePropertyVon<int>* PufferProperty();

    double Offset() const override { return versatz_; }
    void SetzeOffset(double y) override;
    Groesse Ausdehnung() const override { return ausdehnung_; }
    Point KinderVersatz() const override;
    bool EbeneMoeglich() const override;
    bool Deckend() const override;
    double Viewport() const { return viewport_; }

    double WirksameZeilenhoehe() const override { return std::isnan(wirksam_) ? 0 : wirksam_; }
    double Gesamthoehe() const;
    const std::vector<Eintrag>& Aktive() const { return aktiv_; }

    void BringIndexIntoView(int index) override;
    UIElement* ContainerFuerIndex(int index) const override;
    int IndexVonContainer(const UIElement* container) const override;
    void OnItemsChanged(const NotifyCollectionChangedEventArgs& notiz) override;
    void HostVerloren() override;

    int KindVerschoben(Visual* kind, double dx, double dy, bool gleicheGroesse) override;

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;

private:
    struct Bereich {
        int Start = 0, Ende = 0;
        bool operator==(const Bereich&) const = default;
    };
    Bereich bereich(int anzahl);
    double stapele(Bereich b, double breite, bool fest);
    void erneuereAktive(int anzahl);
    double missErsteZeile(double breite);
    void zeige(int index);
    double hoechstVersatz() const { return std::max(0.0, zeilen_.Oben(zeilen_.Anzahl()) - viewport_); }

    std::vector<Eintrag> aktiv_, tausch_;
    mutable Zeilenhoehen zeilen_;
    double versatz_ = 0;
    double viewport_ = 0;
    double wirksam_ = std::numeric_limits<double>::quiet_NaN();
    int ausstehend_ = -1;
    bool geaendert_ = false;
    bool misst_ = false;
    Groesse ausdehnung_{};
    Point kinderVersatz_{};
    double ebenenDelta_ = 0;
    bool ordnet_ = false;
};

}  // namespace orvane::ui
