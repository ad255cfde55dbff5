#pragma once

// The abstract node of the retained element tree: ordered children and one parent, a position
// and render size in the parent's coordinates (`Lage`), transform, opacity, clip and visibility,
// right-to-left mirroring, a cached recording of its own drawing, cached bounds of its subtree,
// and the reporting of changed areas up to the root, where they become the dirty rectangle and
// a frame request.
//
// Ownership: a parent owns its children (`std::shared_ptr`); the children array it hands to
// snapshots holds plain pointers and is copied before a change while a snapshot is registered.
// Visuals are made with std::make_shared so that walks that must outlive a removal (an event
// route) can hold them.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "ui/eingabe/RoutedEvent.h"
#include "ui/elemente/Kinderindex.h"
#include "ui/elemente/Schmutzbereiche.h"
#include "ui/elemente/Visibility.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/grafik/DrawingList.h"
#include "ui/grafik/IBildfolgenWahl.h"
#include "ui/grafik/Matrix.h"
#include "ui/grafik/PathGeometry.h"
#include "ui/grafik/Rect.h"
#include "ui/kern/Faden.h"
#include "ui/kern/OrvaneObject.h"

namespace orvane::ui {

class Bildfolgen;
class UIElement;
class FrameworkElement;
class ResourceDictionary;
struct InstanzHandler;

// Bounds of a subtree in the visual's own coordinates.
struct Ausdehnungen {
    Rect Flaeche;
    Rect Tinte;
    bool Vollstaendig = true;
    bool Ungezeichnet = false;
    // Every visual of the subtree hits only inside its own area (TrefferInnen), so no point
    // outside `Flaeche` can hit it.
    bool TrefferInnen = true;
};

class Visual : public OrvaneObject, public IBildfolgenWahl, public std::enable_shared_from_this<Visual> {
    ORVANE_UI_TYP(Visual, OrvaneObject)

public:
    static constexpr int Tiefengrenze = 1024;
    using FrameHandler = Rueckruf<void()>;

    Visual();
    ~Visual() override;

    static const OrvanePropertyVon<Matrix>* RenderTransformProperty();
    static const OrvanePropertyVon<double>* OpacityProperty();
    static const OrvanePropertyVon<std::shared_ptr<PathGeometry>>* ClipProperty();
    static const OrvanePropertyVon<ui::Visibility>* VisibilityProperty();
    static const OrvanePropertyVon<bool>* IsHitTestVisibleProperty();
    static const OrvanePropertyVon<bool>* ClipToBoundsProperty();

    Matrix RenderTransform() const { return GetValue(RenderTransformProperty()); }
    double Opacity() const { return GetValue(OpacityProperty()); }
    std::shared_ptr<PathGeometry> Clip() const { return GetValue(ClipProperty()); }
    ui::Visibility Visibility() const { return GetValue(VisibilityProperty()); }
    bool IsHitTestVisible() const { return GetValue(IsHitTestVisibleProperty()); }
    bool ClipToBounds() const { return GetValue(ClipToBoundsProperty()); }
    // `Visibility` as the hot walks read it: on the owner thread from a cache that the change
    // rule and default overrides drop, elsewhere from the property.
    ui::Visibility GemerkteSichtbarkeit() const {
        return Faden::Nummer() == Besitzerthread() ? gemerkt().Sichtbarkeit : Visibility();
    }

    // While one lives on this thread, visuals removed from their parent are kept until the
    // outermost one ends: an event route then holds only the visuals nothing in it owns.
    class Routenhalt {
    public:
        Routenhalt();
        ~Routenhalt();
        Routenhalt(const Routenhalt&) = delete;
        Routenhalt& operator=(const Routenhalt&) = delete;
    };
    // Keeps `p` until the outermost `Routenhalt` of this thread ends; without one it goes now.
    static void BehalteBisRoutenende(std::shared_ptr<const void> p);

    // ---- child list ----
    Visual* VisualParent() const { return parent_; }
    int VisualChildrenCount() const { return anzahl_; }
    void AddVisualChild(const std::shared_ptr<Visual>& kind);
    void InsertVisualChild(int index, const std::shared_ptr<Visual>& kind);
    void RemoveVisualChild(Visual* kind);
    Visual* GetVisualChild(int index) const;
    // A snapshot of the children; give it back with `GibKinderStand`.
    KinderStand NimmKinderStand();
    // The child at `index` of a snapshot; fails at or beyond its count.
    static Visual* KindAus(const KinderStand& stand, int index);
    // Gives a snapshot back; after its visual ended, or a second time, it does nothing.
    static void GibKinderStand(KinderStand& stand);
    void GibVererbungsStand(const KinderStand& stand) override;

    // Re-declared abstract: the element layer supplies inheritance children.
    int VererbungsKinderAnzahl() const override = 0;
    KinderStand NimmVererbungsStand() override = 0;
    OrvaneObject* VererbungsKind(int index) override = 0;

    // ---- geometry ----
    Rect Lage() const { return lage_; }
    void SetzeLage(double x, double y, double width, double height);
    Matrix LokalZuEltern() const;
    Matrix LokalZuWurzel() const;
    bool Gespiegelt() const;
    bool AufSchirmGespiegelt() const;
    static Rect Transformiere(const Matrix& matrix, const Rect& rect);

    // Cheap exact-base tests for the hot walks (instead of dynamic_cast). The element link is a
    // field beside the parent link, so that a walk up the parents reads no vtable.
    UIElement* AlsUIElement() { return element_; }
    const UIElement* AlsUIElement() const { return element_; }
    virtual FrameworkElement* AlsFrameworkElement() { return nullptr; }
    // The element's own resource dictionary (framework elements only), beside the parent link
    // for the resource walk.
    const ResourceDictionary* EigeneRessourcen() const { return eigeneRessourcen_; }
    // Whether any visual of the process holds a dictionary of its own: while none does, a lookup
    // goes straight to the theme instead of climbing the tree.
    static bool RessourcenImBaum() { return mitRessourcen_.load(std::memory_order_acquire) != 0; }
    virtual const FrameworkElement* AlsFrameworkElement() const { return nullptr; }

    // ---- virtual operations ----
    virtual bool DarstellungRechtsNachLinks() const = 0;
    // Where an event route goes next: the parent, unless a class redirected it (LeiteRouteUm).
    Visual* RoutenEltern() const { return routenZiel_ != nullptr ? routenZiel_ : parent_; }
    virtual void OnRender(DrawingContext& dc);
    virtual void KindEntfernt(Visual* kind) = 0;
    virtual bool HitTestCore(double x, double y);
    // True when this exact class's HitTestCore is true only inside Zeichenbereich(), so that the
    // hit test may skip a subtree whose area lies away from the point. Each class says so for
    // itself (IstGenau), so a subclass that changes the hit test is safe without saying anything.
    virtual bool TrefferInnen() const { return false; }
    virtual Rect Zeichenbereich() const { return Rect{0, 0, lage_.Width, lage_.Height}; }
    virtual void SichtbarkeitGeaendert(ui::Visibility alt, ui::Visibility neu);
    virtual void SichtbarWieder() {}
    // True while this visual scrolls `kind`: a pure move of it then only reports this visual's area.
    virtual bool VerschiebtKind(const Visual* /*kind*/) const { return false; }
    // Only asked while this visual shifts its children by a scroll step (`SetzeKinderSchritt`),
    // before `kind` moves by (dx, dy), its size kept when `gleicheGroesse`: 1 the move is that step
    // (nothing to report), 0 this visual reported the child's old area itself, -1 report as usual.
    virtual int KindVerschoben(Visual* /*kind*/, double /*dx*/, double /*dy*/, bool /*gleicheGroesse*/) { return -1; }
    // Only asked of visuals that hold a scroll layer (`HaeltEbene`): records `kind` into the layer
    // and draws the layer into `ziel` instead; false to walk `kind` as usual.
    virtual bool ZeichneInEbene(DrawingContext& /*ziel*/, Visual* /*kind*/) { return false; }
    // Only asked of visuals that hold a scroll layer: `r`, in this visual's coordinates, changed
    // inside `kind`.
    virtual void MeldeInEbene(const Visual* /*kind*/, const Rect& /*r*/) {}

    // ---- change reporting ----
    void InvalidateVisual();
    void MeldeFlaeche();
    void MeldeFlaeche(const Matrix& matrix, const Rect& lokal);
    void MeldeTeilbaum();
    void MeldeSpiegelung();
    void VerwirfAusdehnung();
    Ausdehnungen BerechneAusdehnungen();

    bool SammeltSchmutzbereiche() const { return sammler_ != nullptr; }
    void SetzeSammeltSchmutzbereiche(bool an);
    std::span<const Rect> SchmutzBereiche() const;
    Rect NimmSchmutzBereich();
    Rect Schmutzbereich() const { return schmutz_; }

    void FuegeBildAngefordertHinzu(const FrameHandler& handler);
    void EntferneBildAngefordert(const FrameHandler& handler);

    // ---- drawing and hit testing ----
    void Zeichne(DrawingContext* ziel);
    void Zeichne(DrawingContext* ziel, std::span<const Rect> bereiche);
    // Whether the last outermost culled drawing walk of this thread skipped an element.
    static bool LetzteAufnahmeLiessAus();
    // The number of the current (or last) outermost drawing walk of this thread, and a count of
    // the non-empty drawings it has put into its target so far: equal counts before and after
    // a stretch mean nothing was drawn in between.
    static std::uint64_t AufnahmeDurchgang();
    static std::uint64_t Zeichenstand();
    static void ZaehleZeichnung();
    Visual* HitTest(double x, double y);
    std::shared_ptr<DrawingList> EigeneZeichnung(bool gespiegelt);
    bool GezeichnetGespiegelt() const { return gezeichnetGespiegelt_; }

    std::shared_ptr<BitmapSource> Waehle(const std::shared_ptr<BitmapSource>& animiert) override;
    Bildfolgen& Bildfolgen_();

protected:
    // For TrefferInnen: whether this object is exactly of class K, not of a subclass.
    template <class K>
    bool IstGenau() const {
        return &TypVon() == &K::Klasse();
    }
    void MerkeEigeneRessourcen(const ResourceDictionary* ressourcen);
    // Only the element layer passes itself here.
    explicit Visual(UIElement* alsElement);
    // Routes events from this visual to `ziel` (not null) instead of the parent.
    void LeiteRouteUm(Visual* ziel) { routenZiel_ = ziel; }
    // The element layer's instance handlers as a route reads them, kept beside the parent link:
    // the current list's array and its size, and of its first entry what a call needs.
    struct Routenhandler {
        const void* ErstesEreignis = nullptr;
        const AllgemeinerAufruf* ErsterAufruf = nullptr;
        std::uint32_t Anzahl = 0;
        bool ErstesAuchBehandelte = false;
        const InstanzHandler* Anfang = nullptr;
    };
    const Routenhandler& routenhandler() const { return routenhandler_; }
    void setzeRoutenhandler(const Routenhandler& r) { routenhandler_ = r; }

    // Owner-thread cache of `Visibility` and `RenderTransform` (see GemerkteSichtbarkeit) and of
    // what the hit test reads of every visual it passes; only on the owner thread.
    struct Gemerkt {
        ui::Visibility Sichtbarkeit = ui::Visibility::Visible;
        Matrix Transform;
        bool Identitaet = false;  // exactly the identity, signs of zeros included
        bool Treffbar = true;     // IsHitTestVisible
        bool RandClip = false;    // ClipToBounds
        double Deckkraft = 1;     // Opacity
        std::shared_ptr<PathGeometry> Clip;
        std::uint32_t Stand = 0;  // the defaults' state it was read in; 0 = not read
    };
    const Gemerkt& gemerkt() const {
        return gemerkt_.Stand == OrvaneProperty::Standardstand() ? gemerkt_ : liesGemerkt();
    }
    // LokalZuEltern on the owner thread when `gespiegelt` (Gespiegelt) is already known, and a
    // rectangle transformed by it.
    Matrix lokalZuElternEigen(bool gespiegelt) const;
    Rect inElternEigen(bool gespiegelt, const Rect& r) const;

    // After this visual was inserted under a parent: implicit styles and load queueing.
    virtual void NachEinhaengen() {}
    void HebeBildAn();
    void TransformGeaendert(const Matrix& alt);
    // Set by a scroll viewer while it has a layer, so that the walks ask it about its content.
    void SetzeHaeltEbene(bool an) { haeltEbene_ = an; }
    // Set while this visual moves all its children by one scroll step, so that moves ask it first.
    void SetzeKinderSchritt(bool an) { kinderSchritt_ = an; }

private:
    friend class VisualZeichner;
    using Feld = std::vector<OrvaneObject*>;

    Matrix lokalZuEltern(const Matrix& transform, bool gespiegelt) const;
    const Gemerkt& liesGemerkt() const;
    // Reports `r`, given in the parent's coordinates, up to the root; `elternRtl` is the
    // parent's direction when already known (else -1).
    void meldeWeiter(Rect r, int elternRtl, bool eigner);
    // Reports `bereich`, in own coordinates, up to the root (MeldeFlaeche(LokalZuEltern(), bereich)).
    void meldeEigeneFlaeche(const Rect& bereich);

    void fuegeEin(int index, const std::shared_ptr<Visual>& kind);
    void ersetzeFeld(std::size_t kapazitaet);
    // Drops the recorded own drawing; it stays as the spare with its pass stamp.
    void verwirfZeichnung();
    Rect eigeneTinte();
    // After a size change of a visual that has no own drawing: when the new size covers the old
    // one the cached extents grow in place instead of being walked again. False when they could
    // not be kept.
    bool wachseAusdehnung(double altBreite, double altHoehe);
    // The children [anfang, ende) of `stand` that may meet a rectangle; the rest lie wholly
    // above or below all of them. `summe` maps this visual to the rectangles' coordinates.
    void kinderImBereich(const KinderStand& stand, const Matrix& summe, const Rect* bereiche, std::size_t anzahl,
                         int& anfang, int& ende);
    // The children [anfang, ende) of `stand` that a point at height `y` (this visual's
    // coordinates) may hit; the rest lie wholly above or below it and hit only inside their areas.
    void kinderAmPunkt(const KinderStand& stand, double y, int& anfang, int& ende);
    // The index over the children of `stand` (hit areas or ink), built when needed; null while
    // this visual's extents are not valid.
    Kinderindex::Spannen* spannen(const KinderStand& stand, bool treffer);

    // What a walk up the parents reads of every visual, together in one cache line.
    Visual* parent_ = nullptr;
    UIElement* element_ = nullptr;
    Visual* routenZiel_ = nullptr;
    const ResourceDictionary* eigeneRessourcen_ = nullptr;
    static std::atomic<int> mitRessourcen_;
    // Noted for invalidation at the end of the running cascade.
    bool vorgemerkt_ = false;
    Routenhandler routenhandler_;

    std::shared_ptr<Feld> kinder_ = std::make_shared<Feld>();
    std::vector<std::shared_ptr<Visual>> besitz_;
    int anzahl_ = 0;
    std::int32_t registriert_ = 0;
    std::uint64_t version_ = 0;
    std::uint64_t zaehler_ = 0;
    std::shared_ptr<int> leben_ = std::make_shared<int>(0);

    Rect lage_;
    // While the noted visuals report their areas: this visual's offset to its root, the root and
    // the steps up to it, when every step from here up moves by whole numbers (meldeWeiter).
    struct Wurzelweg {
        std::uint32_t Durchgang = 0;
        int Schritte = 0;
        double X = 0, Y = 0;
        Visual* Wurzel = nullptr;
    };
    Wurzelweg wurzelweg_;
    std::shared_ptr<DrawingList> zeichnung_;
    bool zeichnungGespiegelt_ = false;
    std::shared_ptr<DrawingList> ersatz_;
    std::uint64_t zeichnungDurchgang_ = 0;
    std::uint64_t ersatzDurchgang_ = 0;
    bool nimmtAuf_ = false;
    bool gezeichnet_ = false;
    std::shared_ptr<PathGeometry> randClip_;
    Rect letzteGrenzen_;
    bool hatGrenzen_ = false;

    // A child whose extents may have changed since ours were summed, with what they were then.
    struct OffenesKind {
        Visual* Kind = nullptr;
        Ausdehnungen Alt;
    };
    void merkeOffenesKind(Visual* kind);

    Ausdehnungen ausdehnung_;
    bool ausdehnungGueltig_ = false;
    // Invalid extents are summed again from all children when `ausdehnungVoll_`; otherwise only
    // the children in `offeneKinder_` are looked at, and the old sum stands if none changed.
    bool ausdehnungVoll_ = true;
    std::vector<OffenesKind> offeneKinder_;
    std::unique_ptr<Kinderindex> kinderindex_;

    Rect schmutz_;
    std::unique_ptr<Schmutzbereiche> sammler_;
    std::atomic<std::shared_ptr<const std::vector<FrameHandler>>> bildAngefordert_;
    bool gezeichnetGespiegelt_ = false;
    bool haeltEbene_ = false;
    bool kinderSchritt_ = false;
    std::unique_ptr<Bildfolgen> bildfolgen_;
    mutable Gemerkt gemerkt_;
};

}  // namespace orvane::ui
