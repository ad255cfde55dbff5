#include "ui/elemente/Visual.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <string>

#include "ui/elemente/Bildfolgen.h"
#include "ui/elemente/OverlayEbene.h"
#include "ui/elemente/Rechteckrechnung.h"
#include "ui/kern/BereichsWertFehler.h"
#include "ui/kern/Vorabruf.h"

namespace orvane::ui {

namespace {

void Nicht(const void* p, const char* name) {
    if (p == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", name);
}

bool Gleich(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

Visual& AlsVisual(OrvaneObject& o) { return static_cast<Visual&>(o); }

struct Aufbewahrung {
    int Tiefe = 0;
    std::vector<std::shared_ptr<const void>> Entfernte;
};
Aufbewahrung& FadenAufbewahrung() {
    thread_local Aufbewahrung a;
    return a;
}

// Whether `innen` lies inside `aussen` (all zeros, the empty area, always does; NaN never).
bool Deckt(const Rect& aussen, const Rect& innen) {
    if (innen.X == 0 && innen.Y == 0 && innen.Width == 0 && innen.Height == 0) return true;
    return innen.Width >= 0 && innen.Height >= 0 && aussen.X <= innen.X && aussen.Y <= innen.Y &&
           innen.X + innen.Width <= aussen.X + aussen.Width && innen.Y + innen.Height <= aussen.Y + aussen.Height;
}

}  // namespace

Visual::Routenhalt::Routenhalt() { ++FadenAufbewahrung().Tiefe; }

Visual::Routenhalt::~Routenhalt() {
    auto& a = FadenAufbewahrung();
    if (--a.Tiefe > 0) return;
    // Released outside the list: an ending visual may remove children of its own.
    auto entfernte = std::move(a.Entfernte);
    a.Entfernte.clear();
    entfernte.clear();
}

void Visual::BehalteBisRoutenende(std::shared_ptr<const void> p) {
    if (auto& a = FadenAufbewahrung(); a.Tiefe > 0 && p) a.Entfernte.push_back(std::move(p));
}

// ---- properties ---------------------------------------------------------------------------

const OrvanePropertyVon<Matrix>* Visual::RenderTransformProperty() {
    static const auto* p = OrvanePropertyVon<Matrix>::Register<Visual>(
        "RenderTransform", {.Geaendert = [](OrvaneObject& o, const Matrix& alt, const Matrix&) {
                                AlsVisual(o).gemerkt_.Stand = 0;
                                AlsVisual(o).TransformGeaendert(alt);
                            },
                            .Standardwert = Matrix::Identity()});
    return p;
}

const OrvanePropertyVon<double>* Visual::OpacityProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<Visual>(
        "Opacity", {.Geaendert = [](OrvaneObject& o, const double&, const double&) {
                        AlsVisual(o).gemerkt_.Stand = 0;
                        AlsVisual(o).MeldeTeilbaum();
                    },
                    .Begrenzung = [](OrvaneObject&, const double& w) {
                        if (std::isnan(w) || w < 0) return 0.0;
                        return w > 1 ? 1.0 : w;
                    },
                    .Standardwert = 1.0});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<PathGeometry>>* Visual::ClipProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<PathGeometry>>::Register<Visual>(
        "Clip", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<PathGeometry>&,
                                 const std::shared_ptr<PathGeometry>&) {
            AlsVisual(o).gemerkt_.Stand = 0;
            AlsVisual(o).MeldeTeilbaum();
        }});
    return p;
}

const OrvanePropertyVon<Visibility>* Visual::VisibilityProperty() {
    static const auto* p = OrvanePropertyVon<ui::Visibility>::Register<Visual>(
        "Visibility", {.Geaendert = [](OrvaneObject& o, const ui::Visibility& alt,
                                       const ui::Visibility& neu) {
                           AlsVisual(o).gemerkt_.Stand = 0;
                           AlsVisual(o).SichtbarkeitGeaendert(alt, neu);
                       },
                       .Pruefung = [](const ui::Visibility& v) { return static_cast<unsigned>(v) <= 2; },
                       .Standardwert = ui::Visibility::Visible});
    return p;
}

const OrvanePropertyVon<bool>* Visual::IsHitTestVisibleProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Visual>(
        "IsHitTestVisible",
        {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) { AlsVisual(o).gemerkt_.Stand = 0; },
         .Standardwert = true});
    return p;
}

const OrvanePropertyVon<bool>* Visual::ClipToBoundsProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Visual>(
        "ClipToBounds", {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) {
            AlsVisual(o).gemerkt_.Stand = 0;
            AlsVisual(o).MeldeTeilbaum();
        }});
    return p;
}

Visual::Visual() : Visual(nullptr) {}

Visual::Visual(UIElement* alsElement) : element_(alsElement) {
    // Register in the documented order before any value is read.
    RenderTransformProperty();
    OpacityProperty();
    ClipProperty();
    VisibilityProperty();
    IsHitTestVisibleProperty();
    ClipToBoundsProperty();
    bildAngefordert_.store(std::make_shared<const std::vector<FrameHandler>>());
}

std::atomic<int> Visual::mitRessourcen_{0};

namespace {
// The visuals noted during this thread's cascade; an entry that ends before is set to null.
thread_local std::vector<Visual*> vorgemerkte;

// The report of the noted visuals that runs now (0: none). Visuals on the way up remember their
// offset to the root for it; code outside the walk that runs meanwhile ends it, so that nothing
// it changes in the tree is met with an old offset.
thread_local std::uint32_t meldeDurchgang = 0;
thread_local std::uint32_t meldeZaehler = 0;
std::uint32_t NeuerMeldeDurchgang() {
    if (++meldeZaehler == 0) ++meldeZaehler;
    return meldeZaehler;
}
void StoereMeldeDurchgang() {
    if (meldeDurchgang != 0) meldeDurchgang = NeuerMeldeDurchgang();
}
struct Meldedurchgang {
    std::uint32_t Vorher = meldeDurchgang;
    Meldedurchgang() { meldeDurchgang = NeuerMeldeDurchgang(); }
    ~Meldedurchgang() { meldeDurchgang = Vorher != 0 ? NeuerMeldeDurchgang() : 0; }
};

// A whole number of small size: sums of up to a thousand of them are exact in either order.
bool Ganz(double x) { return std::abs(x) < 0x1p40 && static_cast<double>(static_cast<std::int64_t>(x)) == x; }
bool GanzeEcken(const Rect& r) {
    const double x1 = r.X + r.Width, y1 = r.Y + r.Height;
    // A negative zero would come out positive from a sum that cancels; such a corner takes the steps.
    auto eben = [](double v) { return Ganz(v) && !(v == 0 && std::signbit(v)); };
    return eben(r.X) && eben(x1) && eben(r.Y) && eben(y1);
}

// The steps of one walk up, for the offsets it leaves on the way.
struct Meldeschritt {
    Visual* Oben;
    bool Ganz;
};
thread_local std::vector<Meldeschritt> meldeweg;

// Runs once the cascade has ended, so each invalidation now goes through at once. The list stays
// in place meanwhile: a visual that ends during the run is nulled in it like before, and one
// noted by a cascade inside the run is appended and met by the same loop.
void invalidiereVorgemerkte() {
    const Meldedurchgang durchgang;
    // The noted visuals lie all over the heap and the walk that noted them has long left them;
    // the next ones are fetched while the current one is reported.
    constexpr std::size_t Voraus = 4;
    for (std::size_t i = 0; i < Voraus && i < vorgemerkte.size(); ++i) Vorabruf<sizeof(Visual)>(vorgemerkte[i]);
    for (std::size_t i = 0; i < vorgemerkte.size(); ++i) {
        if (i + Voraus < vorgemerkte.size()) Vorabruf<sizeof(Visual)>(vorgemerkte[i + Voraus]);
        Visual* v = vorgemerkte[i];
        if (v == nullptr) continue;
        try {
            v->InvalidateVisual();
        } catch (...) {
            auto f = std::current_exception();
            if (!SignalArgs::MeldeEinmal(f)) SignalArgs::MerkeUnbehandelt(f);
        }
    }
    vorgemerkte.clear();
}
}  // namespace

void Visual::MerkeEigeneRessourcen(const ResourceDictionary* ressourcen) {
    if ((ressourcen != nullptr) != (eigeneRessourcen_ != nullptr))
        mitRessourcen_.fetch_add(ressourcen != nullptr ? 1 : -1, std::memory_order_acq_rel);
    eigeneRessourcen_ = ressourcen;
}

Visual::~Visual() {
    element_ = nullptr;  // the element part has ended
    if (eigeneRessourcen_ != nullptr) mitRessourcen_.fetch_sub(1, std::memory_order_acq_rel);
    if (vorgemerkt_) std::replace(vorgemerkte.begin(), vorgemerkte.end(), this, static_cast<Visual*>(nullptr));
    leben_.reset();  // snapshots given back later find no owner
    // A child that outlives its parent (held elsewhere) must not point back at it. Every child
    // lets go of this visual first: the inheritance changes below reach other subtrees (an
    // owner's open overlays), whose reports must not climb into this ending visual.
    for (auto& k : besitz_)
        if (k && k->parent_ == this) k->parent_ = nullptr;
    for (auto& k : besitz_) {
        if (!k || k->parent_ != nullptr) continue;
        if (k.use_count() > 1 && k->VererbungsEltern() == this) {
            try {
                k->SetzeVererbungsEltern(nullptr);
            } catch (...) {
                // Another thread ends the tree; the child keeps its values.
            }
        }
    }
}

// ---- child list ---------------------------------------------------------------------------

void Visual::ersetzeFeld(std::size_t kapazitaet) {
    auto neu = std::make_shared<Feld>(kapazitaet, nullptr);
    for (int i = 0; i < anzahl_; ++i) (*neu)[static_cast<std::size_t>(i)] = (*kinder_)[static_cast<std::size_t>(i)];
    kinder_ = std::move(neu);
    registriert_ = 0;
    version_ = 0;
}

void Visual::AddVisualChild(const std::shared_ptr<Visual>& kind) {
    Nicht(kind.get(), "kind");
    fuegeEin(anzahl_, kind);
}

void Visual::InsertVisualChild(int index, const std::shared_ptr<Visual>& kind) {
    Nicht(kind.get(), "kind");
    if (index < 0 || index > anzahl_)
        throw BereichsWertFehler("Erlaubt ist 0 bis " + std::to_string(anzahl_) + ".", "index", std::to_string(index));
    fuegeEin(index, kind);
}

void Visual::fuegeEin(int index, const std::shared_ptr<Visual>& kind) {
    PruefeZugriff();
    kind->PruefeZugriff();
    if (kind->parent_ != nullptr)
        throw plattform::UngueltigeOperation("Das Visual hat schon einen Elternteil; zuerst dort entfernen.");
    for (const Visual* v = this; v != nullptr; v = v->parent_)
        if (v == kind.get())
            throw plattform::UngueltigeOperation("Ein Visual kann nicht unter sich selbst oder einem Nachkommen hängen.");
    const std::size_t kapazitaet = kinder_->size();
    if (registriert_ > 0 || static_cast<std::size_t>(anzahl_) == kapazitaet)
        ersetzeFeld(static_cast<std::size_t>(anzahl_) == kapazitaet ? std::max<std::size_t>(4, 2 * kapazitaet)
                                                                    : kapazitaet);
    auto& feld = *kinder_;
    for (int i = anzahl_; i > index; --i) feld[static_cast<std::size_t>(i)] = feld[static_cast<std::size_t>(i - 1)];
    feld[static_cast<std::size_t>(index)] = kind.get();
    ++anzahl_;
    kind->parent_ = this;
    besitz_.push_back(kind);

    std::exception_ptr fehler;
    try {
        kind->SetzeVererbungsEltern(this);
    } catch (...) {
        if (kind->VererbungsEltern() != this) {
            for (int i = index; i + 1 < anzahl_; ++i) feld[static_cast<std::size_t>(i)] = feld[static_cast<std::size_t>(i + 1)];
            feld[static_cast<std::size_t>(--anzahl_)] = nullptr;
            kind->parent_ = nullptr;
            besitz_.pop_back();
            throw;
        }
        fehler = std::current_exception();
    }
    VerwirfAusdehnung();
    try {
        kind->NachEinhaengen();
    } catch (...) {
        if (!fehler) fehler = std::current_exception();
    }
    kind->schmutz_ = Rect{};
    if (kind->sammler_) kind->sammler_->Leere();
    try {
        kind->MeldeTeilbaum();
    } catch (...) {
        if (!fehler) fehler = std::current_exception();
    }
    if (fehler) std::rethrow_exception(fehler);
}

void Visual::RemoveVisualChild(Visual* kind) {
    Nicht(kind, "kind");
    PruefeZugriff();
    if (kind->parent_ != this) throw plattform::UngueltigeOperation("Das Visual ist kein Kind dieses Elternteils.");
    kind->MeldeTeilbaum();
    int index = anzahl_ - 1;
    while (index >= 0 && (*kinder_)[static_cast<std::size_t>(index)] != kind) --index;
    const std::size_t kapazitaet = kinder_->size();
    if (kapazitaet > 16 && kapazitaet / 4 >= static_cast<std::size_t>(anzahl_ - 1)) ersetzeFeld(kapazitaet / 2);
    else if (registriert_ > 0) ersetzeFeld(kapazitaet);
    auto& feld = *kinder_;
    for (int i = index; i + 1 < anzahl_; ++i) feld[static_cast<std::size_t>(i)] = feld[static_cast<std::size_t>(i + 1)];
    feld[static_cast<std::size_t>(--anzahl_)] = nullptr;
    kind->parent_ = nullptr;
    // Held until the removal is done: the detach steps still reach the child.
    std::shared_ptr<Visual> halt;
    for (auto it = besitz_.rbegin(); it != besitz_.rend(); ++it)
        if (it->get() == kind) {
            halt = std::move(*it);
            besitz_.erase(std::next(it).base());
            break;
        }
    if (FadenAufbewahrung().Tiefe > 0) BehalteBisRoutenende(halt);
    VerwirfAusdehnung();

    std::exception_ptr fehler;
    {
        Signalbereich bereich;
        try {
            kind->SetzeVererbungsEltern(nullptr);
        } catch (...) {
            fehler = std::current_exception();
        }
        try {
            KindEntfernt(kind);
        } catch (...) {
            if (fehler) SignalArgs::MeldeEinmal(std::current_exception());
            else fehler = std::current_exception();
        }
        if (fehler) SignalArgs::MerkeUnbehandelt(fehler);
    }
    if (fehler) std::rethrow_exception(fehler);
}

Visual* Visual::GetVisualChild(int index) const {
    if (index < 0 || index >= anzahl_)
        throw BereichsWertFehler("Der Index liegt außerhalb der Kinder.", "index", std::to_string(index));
    return static_cast<Visual*>((*kinder_)[static_cast<std::size_t>(index)]);
}

KinderStand Visual::NimmKinderStand() {
    KinderStand stand;
    stand.Besitzer = this;
    stand.Elemente = kinder_;
    stand.Anzahl = std::min(anzahl_, static_cast<int>(kinder_->size()));
    stand.Leben = leben_;
    if (Faden::Nummer() == Besitzerthread() && registriert_ < 2'147'483'647) {
        ++registriert_;
        stand.Vorher = version_;
        version_ = ++zaehler_;
        stand.Marke = version_;
    }
    return stand;
}

Visual* Visual::KindAus(const KinderStand& stand, int index) {
    if (index < 0 || index >= stand.Anzahl)
        throw BereichsWertFehler("Der Index liegt außerhalb der Kinder.", "index", std::to_string(index));
    return static_cast<Visual*>((*stand.Elemente)[static_cast<std::size_t>(index)]);
}

void Visual::GibKinderStand(KinderStand& stand) {
    if (stand.Marke != 0 && !stand.Leben.expired())
        static_cast<Visual*>(const_cast<void*>(stand.Besitzer))->GibVererbungsStand(stand);
    stand.Marke = 0;
}

void Visual::GibVererbungsStand(const KinderStand& stand) {
    if (Faden::Nummer() != Besitzerthread() || stand.Marke == 0 || stand.Marke != version_ ||
        stand.Elemente != kinder_)
        return;
    version_ = stand.Vorher;
    if (registriert_ > 0) --registriert_;
}

// ---- geometry -----------------------------------------------------------------------------

const Visual::Gemerkt& Visual::liesGemerkt() const {
    const std::uint32_t stand = OrvaneProperty::Standardstand();
    LiesWerte(Lesung<ui::Visibility>{VisibilityProperty(), &gemerkt_.Sichtbarkeit},
              Lesung<Matrix>{RenderTransformProperty(), &gemerkt_.Transform},
              Lesung<bool>{IsHitTestVisibleProperty(), &gemerkt_.Treffbar},
              Lesung<bool>{ClipToBoundsProperty(), &gemerkt_.RandClip},
              Lesung<double>{OpacityProperty(), &gemerkt_.Deckkraft},
              Lesung<std::shared_ptr<PathGeometry>>{ClipProperty(), &gemerkt_.Clip});
    const Matrix eins = Matrix::Identity();
    gemerkt_.Identitaet = std::memcmp(&gemerkt_.Transform, &eins, sizeof(Matrix)) == 0;
    gemerkt_.Stand = stand;
    return gemerkt_;
}

Matrix Visual::lokalZuEltern(const Matrix& transform, bool gespiegelt) const {
    Matrix m = transform * Matrix::CreateTranslation(lage_.X, lage_.Y);
    if (gespiegelt) m = Matrix{-1, 0, 0, 1, lage_.Width, 0} * m;
    return m;
}

Matrix Visual::lokalZuElternEigen(bool gespiegelt) const {
    const Gemerkt& g = gemerkt();
    // The identity times the translation, exactly as the product computes it (0 + x keeps the
    // sign of a zero the same way).
    if (g.Identitaet && !gespiegelt) return Matrix{1, 0, 0, 1, 0.0 + lage_.X, 0.0 + lage_.Y};
    return lokalZuEltern(g.Transform, gespiegelt);
}

Rect Visual::inElternEigen(bool gespiegelt, const Rect& r) const {
    const Gemerkt& g = gemerkt();
    if (g.Identitaet && !gespiegelt) return rechteck::Verschiebe(r, 0.0 + lage_.X, 0.0 + lage_.Y);
    return rechteck::Transformiere(lokalZuEltern(g.Transform, gespiegelt), r);
}

Matrix Visual::LokalZuEltern() const {
    if (Faden::Nummer() != Besitzerthread()) return lokalZuEltern(RenderTransform(), Gespiegelt());
    return lokalZuElternEigen(Gespiegelt());
}

Matrix Visual::LokalZuWurzel() const {
    Matrix m = Matrix::Identity();
    int n = 0;
    for (const Visual* v = this; v != nullptr && n < Tiefengrenze; v = v->parent_, ++n) m = m * v->LokalZuEltern();
    return m;
}

bool Visual::Gespiegelt() const {
    const bool eigen = DarstellungRechtsNachLinks();
    return parent_ == nullptr ? eigen : eigen != parent_->DarstellungRechtsNachLinks();
}

bool Visual::AufSchirmGespiegelt() const {
    bool aus = false;
    int n = 0;
    for (const Visual* v = this; v != nullptr && n < Tiefengrenze; v = v->parent_, ++n) aus = aus != v->Gespiegelt();
    return aus;
}

Rect Visual::Transformiere(const Matrix& m, const Rect& r) { return rechteck::Transformiere(m, r); }

void Visual::SetzeLage(double x, double y, double width, double height) {
    PruefeZugriff();
    if (Gleich(x, lage_.X) && Gleich(y, lage_.Y) && Gleich(width, lage_.Width) && Gleich(height, lage_.Height)) return;
    // A scrolled content moves under its viewer's clip: only the viewport needs drawing again.
    if (parent_ != nullptr && Gleich(width, lage_.Width) && Gleich(height, lage_.Height) &&
        parent_->VerschiebtKind(this)) {
        lage_ = Rect{x, y, width, height};
        parent_->VerwirfAusdehnung();
        parent_->MeldeFlaeche();
        return;
    }
    const bool groesse = !Gleich(width, lage_.Width) || !Gleich(height, lage_.Height);
    bool altGemeldet = false;
    // A child of a panel that scrolls its children as a layer: the step itself needs no report.
    if (parent_ != nullptr && parent_->kinderSchritt_) {
        const int antwort = parent_->KindVerschoben(this, x - lage_.X, y - lage_.Y, !groesse);
        if (antwort == 1) {
            lage_ = Rect{x, y, width, height};
            parent_->VerwirfAusdehnung();
            return;
        }
        altGemeldet = antwort == 0;
    }
    if (!altGemeldet) MeldeTeilbaum();
    const Rect alt = lage_;
    lage_ = Rect{x, y, width, height};
    if (groesse) {
        const bool ohneZeichnung = !zeichnung_;
        verwirfZeichnung();
        randClip_.reset();
        if (ohneZeichnung && wachseAusdehnung(alt.Width, alt.Height)) {
            if (parent_ != nullptr) parent_->VerwirfAusdehnung();
        } else {
            VerwirfAusdehnung();
        }
    } else if (parent_ != nullptr) {
        parent_->VerwirfAusdehnung();
    }
    MeldeTeilbaum();
}

void Visual::TransformGeaendert(const Matrix& alt) {
    if (parent_ != nullptr) parent_->VerwirfAusdehnung();
    const Rect flaeche = BerechneAusdehnungen().Flaeche;
    MeldeFlaeche(alt * Matrix::CreateTranslation(lage_.X, lage_.Y), flaeche);
    MeldeFlaeche(LokalZuEltern(), flaeche);
}

// ---- virtual defaults ---------------------------------------------------------------------

void Visual::OnRender(DrawingContext&) {}

bool Visual::HitTestCore(double x, double y) { return Rect{0, 0, lage_.Width, lage_.Height}.Contains(x, y); }

void Visual::SichtbarkeitGeaendert(ui::Visibility alt, ui::Visibility neu) {
    if (parent_ != nullptr) parent_->VerwirfAusdehnung();
    MeldeTeilbaum();
    // Overlay entries that follow their owner's visibility are placed again; the others of
    // owners inside a hidden visual close.
    if (auto* ebene = OverlayEbene::Von(this)) ebene->SichtbarkeitGeaendert(this);
    if (neu != ui::Visibility::Visible || alt == ui::Visibility::Visible) return;
    SichtbarWieder();
    // Wake the visible descendants, pre-order, down to the depth limit. The work list is kept per
    // thread, so that cells shown again frame after frame allocate nothing; a nested walk from a
    // woken visual works above this walk's entries, and a walk left by an exception takes its
    // entries back.
    thread_local std::vector<std::pair<Visual*, int>> offen;
    struct Rueckgabe {
        std::size_t Basis;
        ~Rueckgabe() { offen.resize(Basis); }
    } rueckgabe{offen.size()};
    const std::size_t basis = rueckgabe.Basis;
    for (int i = anzahl_ - 1; i >= 0; --i) offen.emplace_back(GetVisualChild(i), 1);
    while (offen.size() > basis) {
        auto [v, tiefe] = offen.back();
        offen.pop_back();
        if (v->Visibility() != ui::Visibility::Visible) continue;
        v->SichtbarWieder();
        if (tiefe + 1 >= Tiefengrenze) continue;
        for (int i = v->anzahl_ - 1; i >= 0; --i) offen.emplace_back(v->GetVisualChild(i), tiefe + 1);
    }
}

// ---- change reporting ---------------------------------------------------------------------

void Visual::InvalidateVisual() {
    PruefeZugriff();
    // Inside a cascade the same visual is often invalidated once per property that changed;
    // its area is reported once, when the cascade has ended.
    if (Kaskade::Laeuft()) {
        if (vorgemerkt_) return;
        vorgemerkt_ = true;
        if (vorgemerkte.empty()) Kaskade::Danach(&invalidiereVorgemerkte);
        vorgemerkte.push_back(this);
        return;
    }
    vorgemerkt_ = false;
    verwirfZeichnung();
    const Rect bereich = Zeichenbereich();
    meldeEigeneFlaeche(bereich);
    // Extents that already hold the own area stand: a bound that is too wide only culls less,
    // and a drawing with other bounds drops them once it is recorded (EigeneZeichnung). A caret
    // blink so leaves its ancestors' extents alone.
    if (!ausdehnungGueltig_ || !Deckt(ausdehnung_.Flaeche, bereich) || !Deckt(ausdehnung_.Tinte, bereich))
        VerwirfAusdehnung();
}

void Visual::MeldeFlaeche() { meldeEigeneFlaeche(Zeichenbereich()); }

void Visual::meldeEigeneFlaeche(const Rect& bereich) {
    if (Faden::Nummer() != Besitzerthread()) {
        MeldeFlaeche(LokalZuEltern(), bereich);
        return;
    }
    // As MeldeFlaeche(LokalZuEltern(), bereich) computes it (inElternEigen transforms like that
    // matrix), with the parent's direction read once for this step and the walk's first.
    const bool eigen = DarstellungRechtsNachLinks();
    const int elternRtl = parent_ == nullptr ? -1 : parent_->DarstellungRechtsNachLinks() ? 1 : 0;
    meldeWeiter(inElternEigen(parent_ == nullptr ? eigen : eigen != (elternRtl == 1), bereich), elternRtl, true);
}

void Visual::MeldeTeilbaum() {
    const Rect flaeche = BerechneAusdehnungen().Flaeche;
    // A point stays a point under every affine map: nothing to report, no matrix needed.
    if (!(flaeche.Width > 0) && !(flaeche.Height > 0)) return;
    meldeEigeneFlaeche(flaeche);
}

void Visual::MeldeSpiegelung() {
    MeldeTeilbaum();
    VerwirfAusdehnung();
    MeldeTeilbaum();
}

void Visual::MeldeFlaeche(const Matrix& matrix, const Rect& lokal) {
    meldeWeiter(rechteck::Transformiere(matrix, lokal), -1, Faden::Nummer() == Besitzerthread());
}

void Visual::meldeWeiter(Rect r, int elternRtl, bool eigner) {
    if (!(r.Width > 0 && r.Height > 0)) return;
    Visual* oben = this;
    // On the owner thread each visual on the way is asked for its direction once: the parent's
    // answer is carried up as the next step's own.
    bool rtl = elternRtl == 1, rtlBekannt = elternRtl >= 0;
    // While the noted visuals report, siblings and cousins climb the same ancestors: a visual
    // whose steps up to the root are all moves by whole numbers keeps their sum, and a later
    // walk from a whole-number area jumps to the root with it. Whole numbers add exactly in any
    // order, so the area comes out as the steps give it.
    const std::uint32_t durchgang = eigner ? meldeDurchgang : 0;
    if (durchgang != 0) meldeweg.clear();
    const Visual* sprung = nullptr;
    for (int n = 0; oben->parent_ != nullptr && n < Tiefengrenze - 1; ++n) {
        const Visual* kind = oben;
        oben = oben->parent_;
        if (durchgang != 0 && durchgang == meldeDurchgang && oben->wurzelweg_.Durchgang == durchgang &&
            n + oben->wurzelweg_.Schritte <= Tiefengrenze - 1 && GanzeEcken(r)) {
            sprung = oben;
            r = rechteck::Verschiebe(r, oben->wurzelweg_.X, oben->wurzelweg_.Y);
            oben = oben->wurzelweg_.Wurzel;
            break;
        }
        if (oben->haeltEbene_) {
            StoereMeldeDurchgang();
            oben->MeldeInEbene(kind, r);
        }
        if (!eigner) {
            r = rechteck::Transformiere(oben->LokalZuEltern(), r);
            continue;
        }
        const bool eigen = rtlBekannt ? rtl : oben->DarstellungRechtsNachLinks();
        bool gespiegelt = eigen;
        if (oben->parent_ != nullptr) {
            rtl = oben->parent_->DarstellungRechtsNachLinks();
            rtlBekannt = true;
            gespiegelt = eigen != rtl;
        }
        if (durchgang != 0)
            meldeweg.push_back({oben, !oben->haeltEbene_ && !gespiegelt && oben->gemerkt().Identitaet &&
                                          Ganz(oben->lage_.X) && Ganz(oben->lage_.Y)});
        r = oben->inElternEigen(gespiegelt, r);
    }
    // The offsets of the walk's visuals, from the root (or the visual jumped from) down, as long
    // as the walk was not disturbed and every step above was a whole-number move.
    if (durchgang != 0 && durchgang == meldeDurchgang && oben->parent_ == nullptr) {
        double x = sprung ? sprung->wurzelweg_.X : 0, y = sprung ? sprung->wurzelweg_.Y : 0;
        int schritte = sprung ? sprung->wurzelweg_.Schritte : 0;
        for (auto it = meldeweg.rbegin(); it != meldeweg.rend() && it->Ganz; ++it) {
            x = (0.0 + it->Oben->lage_.X) + x;
            y = (0.0 + it->Oben->lage_.Y) + y;
            ++schritte;
            it->Oben->wurzelweg_ = {durchgang, schritte, x, y, oben};
        }
    }
    const bool warLeer = !(oben->schmutz_.Width > 0 && oben->schmutz_.Height > 0);
    oben->schmutz_ = rechteck::Vereinige(oben->schmutz_, r);
    if (oben->sammler_) oben->sammler_->Melde(r);
    if (warLeer && oben->parent_ == nullptr) {
        StoereMeldeDurchgang();
        oben->HebeBildAn();
    }
}

// The ancestors only learn which child may have changed: a long list whose row changed colour
// then compares that row's extents instead of uniting all rows again.
void Visual::VerwirfAusdehnung() {
    ausdehnungGueltig_ = false;
    ausdehnungVoll_ = true;
    offeneKinder_.clear();
    if (kinderindex_) kinderindex_->Verwirf();
    Visual* kind = this;
    int n = 1;
    for (Visual* v = parent_; v != nullptr && n < Tiefengrenze; kind = v, v = v->parent_, ++n) {
        if (!v->ausdehnungGueltig_) {
            if (!v->ausdehnungVoll_) v->merkeOffenesKind(kind);
            break;
        }
        v->ausdehnungGueltig_ = false;
        v->ausdehnungVoll_ = false;
        v->offeneKinder_.clear();
        v->merkeOffenesKind(kind);
    }
}

void Visual::merkeOffenesKind(Visual* kind) {
    constexpr std::size_t Hoechstens = 8;
    for (const auto& o : offeneKinder_)
        if (o.Kind == kind) return;
    if (offeneKinder_.size() >= Hoechstens) {
        ausdehnungVoll_ = true;
        offeneKinder_.clear();
        return;
    }
    offeneKinder_.push_back(OffenesKind{kind, kind->ausdehnung_});
}

void Visual::SetzeSammeltSchmutzbereiche(bool an) {
    PruefeZugriff();
    if (!an) {
        sammler_.reset();
        return;
    }
    if (sammler_) return;
    sammler_ = std::make_unique<Schmutzbereiche>(8);
    if (schmutz_.Width > 0 && schmutz_.Height > 0) sammler_->Melde(schmutz_);
}

std::span<const Rect> Visual::SchmutzBereiche() const {
    if (!sammler_) return {};
    return sammler_->Bereiche();
}

Rect Visual::NimmSchmutzBereich() {
    PruefeZugriff();
    const Rect r = schmutz_;
    schmutz_ = Rect{};
    if (sammler_) sammler_->Leere();
    return r;
}

void Visual::FuegeBildAngefordertHinzu(const FrameHandler& handler) {
    Nicht(handler.get(), "handler");
    auto alt = bildAngefordert_.load();
    for (;;) {
        auto neu = std::make_shared<std::vector<FrameHandler>>(*alt);
        neu->push_back(handler);
        if (bildAngefordert_.compare_exchange_weak(alt, std::shared_ptr<const std::vector<FrameHandler>>(std::move(neu))))
            return;
    }
}

void Visual::EntferneBildAngefordert(const FrameHandler& handler) {
    auto alt = bildAngefordert_.load();
    for (;;) {
        auto neu = std::make_shared<std::vector<FrameHandler>>(*alt);
        auto it = std::find(neu->rbegin(), neu->rend(), handler);
        if (it == neu->rend()) return;
        neu->erase(std::next(it).base());
        if (bildAngefordert_.compare_exchange_weak(alt, std::shared_ptr<const std::vector<FrameHandler>>(std::move(neu))))
            return;
    }
}

void Visual::HebeBildAn() {
    const auto liste = bildAngefordert_.load();
    for (const auto& h : *liste) (*h)();
}

Bildfolgen& Visual::Bildfolgen_() {
    if (!bildfolgen_) bildfolgen_ = std::make_unique<Bildfolgen>(*this);
    return *bildfolgen_;
}

std::shared_ptr<BitmapSource> Visual::Waehle(const std::shared_ptr<BitmapSource>& animiert) {
    return Bildfolgen_().Waehle(animiert);
}

}  // namespace orvane::ui
