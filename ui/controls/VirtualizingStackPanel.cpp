/*
 * Shows a long list through a window of rows around the scroll offset. Measure refreshes the
 * active entries after an item change, settles base height and viewport, then lets `bereich` pick
 * an index range and `stapele` fill it, again if measured heights shift that range. Arrange places
 * the rows relative to `versatz_`. Scroll requests move no row themselves: they change the offset
 * or leave an index in `ausstehend_`, and ask for a measure. `aktiv_` stays sorted by index;
 * lookup and stacking rely on that.
 */
#include "ui/controls/VirtualizingStackPanel.h"

#include "ui/controls/ItemsControl.h"
#include "ui/elemente/ScrollViewer.h"
#include "ui/grafik/Brush.h"

namespace orvane::ui {

namespace {
constexpr double Unendlich = std::numeric_limits<double>::infinity();
}

std::string VirtualizingStackPanel::Eintrag::Text() const {
    std::string c = Container == nullptr ? "null" : std::string(Container->TypVon().VollName);
    return "Eintrag { Index = " + std::to_string(Index) + ", Container = " + c + " }";
}

// Calling the accessors registers both properties with the first panel, before anyone looks them
// up.
VirtualizingStackPanel::VirtualizingStackPanel() {
    ZeilenhoeheProperty();
    PufferProperty();
}

// NaN, the default, means that rows are measured one by one. A finite height above 0 applies to
// every row; 0, negative and infinite values fail the check.
const OrvanePropertyVon<double>* VirtualizingStackPanel::ZeilenhoeheProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<VirtualizingStackPanel>(
        "Zeilenhoehe", {.Geaendert = [](OrvaneObject& o, const double&,
                                        const double&) { static_cast<UIElement&>(o).InvalidateMeasure(); },
                        .Pruefung = [](const double& h) { return std::isnan(h) || (std::isfinite(h) && h > 0); },
                        .Standardwert = std::numeric_limits<double>::quiet_NaN()});
    return p;
}

const OrvanePropertyVon<int>* VirtualizingStackPanel::PufferProperty() {
    static const auto* p = OrvanePropertyVon<int>::Register<VirtualizingStackPanel>(
        "Puffer", {.Geaendert = [](OrvaneObject& o, const int&,
                                   const int&) { static_cast<UIElement&>(o).InvalidateMeasure(); },
                   .Pruefung = [](const int& n) { return n >= 0 && n <= 1000; },
                   .Standardwert = 2});
    return p;
}

// An explicit offset cancels a pending `BringIndexIntoView`. NaN changes nothing else, and other
// values are clamped: with a total of 1000 and a viewport of 300, 900 becomes 700.
void VirtualizingStackPanel::SetzeOffset(double y) {
    PruefeZugriff();
    ausstehend_ = -1;
    if (std::isnan(y)) return;
    const double neu = std::clamp(y, 0.0, std::max(0.0, Gesamthoehe() - viewport_));
    if (neu == versatz_) return;
    versatz_ = neu;
    InvalidateMeasure();
}

double VirtualizingStackPanel::Gesamthoehe() const { return std::isnan(wirksam_) ? 0 : zeilen_.Oben(zeilen_.Anzahl()); }

// During an arrange pass this is already the new offset, the old one plus the step; outside it,
// the offset of the last arrangement.
Point VirtualizingStackPanel::KinderVersatz() const {
    return ordnet_ ? Point{kinderVersatz_.X, kinderVersatz_.Y + ebenenDelta_} : kinderVersatz_;
}

bool VirtualizingStackPanel::EbeneMoeglich() const {
    const auto b = Background();
    return !b || dynamic_cast<const SolidColorBrush*>(b.get()) != nullptr;
}

// Needs a solid brush with full alpha and an opacity of exactly 1; without a background the panel
// is not opaque.
bool VirtualizingStackPanel::Deckend() const {
    const auto* b = dynamic_cast<const SolidColorBrush*>(Background().get());
    return b != nullptr && b->Color.A == 0xFF && Opacity() == 1;
}

// Binary search over the sorted active rows; null for an index that is not realised.
UIElement* VirtualizingStackPanel::ContainerFuerIndex(int index) const {
    auto it = std::lower_bound(aktiv_.begin(), aktiv_.end(), index,
                               [](const Eintrag& e, int i) { return e.Index < i; });
    return it != aktiv_.end() && it->Index == index ? it->Container : nullptr;
}

int VirtualizingStackPanel::IndexVonContainer(const UIElement* container) const {
    for (const auto& e : aktiv_)
        if (e.Container == container) return e.Index;
    return -1;
}

// Measured heights are dropped because an index may now stand for another item. The active
// containers stay until the next measure, where `erneuereAktive` binds them anew. A reset without
// a fixed row height also forgets the base height, so row 0 is measured again.
void VirtualizingStackPanel::OnItemsChanged(const NotifyCollectionChangedEventArgs& notiz) {
    geaendert_ = true;
    if (notiz.Action == NotifyCollectionChangedAction::Reset && std::isnan(GetValue(ZeilenhoeheProperty())))
        wirksam_ = std::numeric_limits<double>::quiet_NaN();
    zeilen_.Leere();
    InvalidateMeasure();
}

// Forgets the containers without `Gib`: none is cleared, collapsed or removed from the children
// here.
void VirtualizingStackPanel::HostVerloren() {
    aktiv_.clear();
    tausch_.clear();
    VergissVorrat();
}

// Scrolls by the least amount that shows the row. At offset 100 with a viewport of 200, a row from
// 290 to 320 moves the offset to 120. Calls during a measure or with an index outside the list do
// nothing.
void VirtualizingStackPanel::BringIndexIntoView(int index) {
    PruefeZugriff();
    ItemsControl* besitzer = Besitzer();
    if (misst_ || besitzer == nullptr || index < 0 || index >= besitzer->AnzeigeAnzahl()) return;
    if (!std::isnan(wirksam_) && viewport_ > 0) {
        const double oben = zeilen_.Oben(index), unten = oben + zeilen_.Hoehe(index);
        if (oben < versatz_)
            SetzeOffset(oben);
        else if (unten > versatz_ + viewport_)
            SetzeOffset(unten - viewport_);
        if (!std::isnan(GetValue(ZeilenhoeheProperty()))) return;
    }
    // Variable heights: the measure pass corrects the offset with the real heights.
    ausstehend_ = index;
    InvalidateMeasure();
}

// The measure pass's own scroll step: it writes `versatz_` directly, without asking for another
// measure. For a row from 100 to 500 and a viewport of 300, the bottom asks for 200, then the top
// pulls the offset back to 100.
void VirtualizingStackPanel::zeige(int index) {
    if (index < 0) return;
    const double oben = zeilen_.Oben(index), unten = oben + zeilen_.Hoehe(index);
    if (unten > versatz_ + viewport_) versatz_ = unten - viewport_;
    if (oben < versatz_) versatz_ = oben;  // the top wins for rows taller than the viewport
    versatz_ = std::clamp(versatz_, 0.0, hoechstVersatz());
}

// Half-open range with the buffer on both sides. If rows 10 to 20 are visible, the buffer is 2 and
// there are 100 rows, it is 8 to 23, so row 22 is the last. `Sichtgrenze` caps the visible part
// when rows are very low.
VirtualizingStackPanel::Bereich VirtualizingStackPanel::bereich(int anzahl) {
    if (anzahl <= 0) return {};
    const int puffer = GetValue(PufferProperty());
    const int oben = zeilen_.IndexBei(versatz_), unten = zeilen_.IndexBei(versatz_ + viewport_);
    return {std::max(0, oben - puffer), std::min(anzahl, std::min(oben + Sichtgrenze - 1, unten) + puffer + 1)};
}

// Walks the old active list and the rows together: rows still realised keep their container,
// missing ones are realised, the rest goes back to the pool.
double VirtualizingStackPanel::stapele(Bereich b, double breite, bool fest) {
    tausch_.clear();
    // Rows leaving on either side go to the pool first, so that a jump reuses all of them.
    std::erase_if(aktiv_, [&](const Eintrag& e) {
        if (e.Index >= b.Start && e.Index < b.Ende) return false;
        Gib(e.Container);
        return true;
    });
    // `j` runs through the old entries while `i` runs through the range; both ascend, so one walk
    // matches them and `tausch_` comes out sorted.
    std::size_t j = 0;
    double weiteste = 0;
    for (int i = b.Start; i < b.Ende; ++i) {
        while (j < aktiv_.size() && aktiv_[j].Index < i) Gib(aktiv_[j++].Container);
        UIElement* c;
        if (j < aktiv_.size() && aktiv_[j].Index == i)
            c = aktiv_[j++].Container;
        else
            c = Realisiere(i);
        tausch_.push_back({i, c});
        c->Measure(breite, fest ? wirksam_ : Unendlich);
        // Replaces the estimate for this row, which shifts the tops of the rows below it and may
        // change the range the caller computes next.
        if (!fest) zeilen_.Setze(i, c->DesiredSize().Height);
        weiteste = std::max(weiteste, c->DesiredSize().Width);
    }
    for (; j < aktiv_.size(); ++j) Gib(aktiv_[j].Container);
    // Swapping keeps the storage of both vectors for the next pass.
    std::swap(aktiv_, tausch_);
    tausch_.clear();
    return weiteste;
}

// Binds the active containers to the items now at their indices and compacts the list in place,
// which keeps its order. Rows past the new end are given back.
void VirtualizingStackPanel::erneuereAktive(int anzahl) {
    ItemsControl* besitzer = Besitzer();
    std::size_t k = 0;
    for (std::size_t i = 0; i < aktiv_.size(); ++i) {
        Eintrag e = aktiv_[i];
        if (e.Index >= anzahl) {
            Gib(e.Container);
            continue;
        }
        const Inhalt neu = besitzer->LiesElement(e.Index);
        const bool eigen = e.Container->GetValue(ItemsControl::ElementDesContainersProperty()).Element().get() == e.Container;
        if (neu.Element().get() == e.Container) {
            // the item is its own container and still at its index
        } else if (!eigen && !besitzer->IsItemItsOwnContainerOverride(neu)) {
            besitzer->bereite(*e.Container, neu, e.Index);
        } else {
            // One side is an item that is its own container, so rebinding is not possible. The
            // container is given back and `stapele` realises the row again.
            Gib(e.Container);
            continue;
        }
        aktiv_[k++] = e;
    }
    aktiv_.resize(k);
}

// Takes the height of row 0 as the estimate for rows not yet measured. A new container goes to the
// front, where index 0 keeps the list sorted; `stapele` gives it back if the row lies outside the
// range. A height of 0 or a non-finite one becomes 1.
double VirtualizingStackPanel::missErsteZeile(double breite) {
    UIElement* c = ContainerFuerIndex(0);
    if (c == nullptr) {
        c = Realisiere(0);
        aktiv_.insert(aktiv_.begin(), Eintrag{0, c});
    }
    c->Measure(breite, Unendlich);
    const double h = c->DesiredSize().Height;
    return std::isfinite(h) && h > 0 ? h : 1;
}

Groesse VirtualizingStackPanel::MeasureOverride(double width, double height) {
    misst_ = true;
    // Resets the flag on every way out, exceptions included; while it is set, `BringIndexIntoView`
    // ignores calls.
    struct Zurueck {
        bool& f;
        ~Zurueck() { f = false; }
    } zurueck{misst_};
    ItemsControl* besitzer = Besitzer();
    if (besitzer == nullptr) {
        for (const auto& e : aktiv_) Gib(e.Container);
        aktiv_.clear();
        LeereVorrat();
        ausdehnung_ = {};
        return {};
    }
    const int anzahl = besitzer->AnzeigeAnzahl();
    // Must come before the stacking, which keeps containers by index and would show old items in
    // them.
    if (geaendert_) {
        geaendert_ = false;
        erneuereAktive(anzahl);
    }
    const double fest = GetValue(ZeilenhoeheProperty());
    const bool festerModus = !std::isnan(fest);
    if (festerModus)
        wirksam_ = fest;
    else if (std::isnan(wirksam_) && anzahl > 0)
        wirksam_ = missErsteZeile(width);
    const double grund = std::isnan(wirksam_) ? 1 : wirksam_;
    // With unlimited height the viewport is 1000 base heights, for example 24000 for rows of 24,
    // so that a long list is not realised whole.
    viewport_ = std::isfinite(height) ? height : Sichtgrenze * grund;
    zeilen_.SetzeGrundhoehe(grund);
    zeilen_.SetzeAnzahl(anzahl);
    // For an empty list the index becomes -1, which `zeige` ignores.
    if (ausstehend_ >= 0 && !std::isnan(wirksam_)) zeige(std::min(ausstehend_, anzahl - 1));
    if (festerModus) ausstehend_ = -1;

    double weiteste = 0;
    // Real heights can move the rows under the offset and so change the range; the loop ends once
    // the range holds, or after three passes.
    for (int durchgang = 0; durchgang < Durchgaenge; ++durchgang) {
        const double altMax = hoechstVersatz();
        versatz_ = std::clamp(versatz_, 0.0, altMax);
        const int erste = anzahl > 0 ? zeilen_.IndexBei(versatz_) : 0;
        // Remembers how far the offset reaches into the first visible row. If the row's top goes
        // from 90 to 110 through measuring, an offset of 100 becomes 120, and the row stays in
        // place on screen.
        const double altVersatz = versatz_, altOben = zeilen_.Oben(erste);
        const Bereich b = bereich(anzahl);
        weiteste = stapele(b, width, festerModus);
        if (festerModus) break;
        const double neuMax = hoechstVersatz();
        // An offset within half a unit of the old maximum counts as the end and follows the new
        // maximum. At 0 this does not apply, so a list that fitted before stays at its top.
        if (altVersatz > 0 && altVersatz >= altMax - 0.5)
            versatz_ = neuMax;  // stays scrolled to its end
        else
            versatz_ = std::clamp(altVersatz - altOben + zeilen_.Oben(erste), 0.0, neuMax);
        if (ausstehend_ >= 0) zeige(std::min(ausstehend_, anzahl - 1));
        if (bereich(anzahl) == b) break;
    }
    ausstehend_ = -1;
    // Keeps a small reserve for scrolling; with a buffer of 2, at most 8 pooled containers.
    BeschneideVorrat(GetValue(PufferProperty()) * 2 + 4);
    return {weiteste, std::min(viewport_, Gesamthoehe())};
}

// Rows that only move by the scroll step are not reported: the scroll viewer holding the panel
// reports its area for every new offset and moves the drawn rows as a layer. Any other move reports
// the row's old area in the coordinates of the previous arrangement.
int VirtualizingStackPanel::KindVerschoben(Visual* kind, double dx, double dy, bool gleicheGroesse) {
    if (!ordnet_) return -1;
    // When the offset goes from 100 to 130, the step is 30 and a row that merely scrolls moves by
    // -30, so the sum is 0.
    if (gleicheGroesse && std::abs(dx) <= 1e-6 && std::abs(dy + ebenenDelta_) <= 1e-6) return 1;
    // With the flag down, `KinderVersatz` gives the previous offset while the old area is
    // reported; the guard raises it again for the remaining rows.
    ordnet_ = false;
    struct Zurueck {
        bool& f;
        ~Zurueck() { f = true; }
    } zurueck{ordnet_};
    kind->MeldeTeilbaum();
    return 0;
}

Groesse VirtualizingStackPanel::ArrangeOverride(double width, double height) {
    // The step must be known before the rows are arranged, since `KindVerschoben` compares each
    // move with it.
    ebenenDelta_ = versatz_ - kinderVersatz_.Y;
    ordnet_ = true;
    auto* viewer = dynamic_cast<ScrollViewer*>(VisualParent());
    SetzeKinderSchritt(ebenenDelta_ != 0 && viewer != nullptr && viewer->SelbstScrollend() == this);
    struct Zurueck {
        VirtualizingStackPanel& p;
        ~Zurueck() {
            p.ordnet_ = false;
            p.ebenenDelta_ = 0;
            p.SetzeKinderSchritt(false);
        }
    } zurueck{*this};
    for (const auto& e : aktiv_)
        e.Container->Arrange(0, zeilen_.Oben(e.Index) - versatz_, width, zeilen_.Hoehe(e.Index));
    // Updated after the loop, as the rows' old areas are reported against the previous offset.
    kinderVersatz_ = Point{0, versatz_};
    ausdehnung_ = Groesse{width, Gesamthoehe()};
    return {width, height};
}

}  // namespace orvane::ui
