/*
 * Gives elements their size limits, margin, alignment, resource lookup, styles and load events.
 * Property callbacks discard the cached layout values and mark the element; MeasureCore reads them
 * again and leaves size, upper bounds and margin for ArrangeCore, which therefore has to run after
 * it. Style values are written by two StilZustand objects, one for the theme and one for the Style
 * property, and a theme switch refreshes both. Insertion applies styles and queues the element,
 * and LadeAusstehende later raises Loaded for the queued subtrees.
 */
#include "ui/elemente/FrameworkElement.h"

#include <unordered_map>
#include <unordered_set>

#include "ui/eingabe/EingabeVerwaltung.h"

#include <cmath>
#include <limits>
#include <set>

#include "plattform/Text.h"
#include "ui/eingabe/EventManager.h"
#include "ui/elemente/ImpliziteRessourcen.h"
#include "ui/elemente/OverlayEintrag.h"
#include "ui/elemente/StilZustand.h"
#include "ui/elemente/Style.h"
#include "ui/elemente/Theme.h"
#include "ui/text/satz/GeneralCategoryTable.h"

namespace orvane::ui {

namespace {

constexpr double Unendlich = std::numeric_limits<double>::infinity();

FrameworkElement& AlsFe(OrvaneObject& o) { return static_cast<FrameworkElement&>(o); }

bool IstBuchstabe(char32_t z) {
    using G = GeneralCategory;
    const G g = GeneralCategoryTable::Of(static_cast<std::int32_t>(z));
    return g == G::Lu || g == G::Ll || g == G::Lt || g == G::Lm || g == G::Lo;
}

// Accepts a letter or underscore first and decimal digits after that: "_a1" passes, "1a" does not.
// The empty string passes too and means no name, which is why FindName returns null for it.
bool GueltigerName(const std::string& name) {
    if (name.empty()) return true;
    std::size_t pos = 0;
    bool erstes = true;
    while (pos < name.size()) {
        // Advances pos past the character it decodes; nothing else moves the loop on.
        const char32_t z = plattform::Text::NaechstesZeichen(name, pos);
        const bool ok = z == U'_' || IstBuchstabe(z) ||
                        (!erstes && GeneralCategoryTable::Of(static_cast<std::int32_t>(z)) == GeneralCategory::Nd);
        if (!ok) return false;
        erstes = false;
    }
    return true;
}

struct Grenzen {
    double Unten, Oben;
};
// Turns a size property and its bounds into the allowed range. NaN leaves the range open: minimum
// 20 and maximum 100 give 20 to 100. A set value shrinks it to a point: 120 with maximum 100 gives
// 100 to 100. The minimum wins over a smaller maximum: 150 against 100 gives 150.
Grenzen Achse(double wert, double min, double max) {
    const double oben = std::max(std::min(std::isnan(wert) ? Unendlich : wert, max), min);
    const double unten = std::max(std::min(oben, std::isnan(wert) ? 0 : wert), min);
    return {unten, oben};
}

// Negative, infinite and NaN sizes all become 0.
double Bereinige(double w) { return std::isfinite(w) && w >= 0 ? w : 0; }

template <class A>
double Versatz(double slot, double groesse, A ausrichtung) {
    // Serves both alignment enums, so their numbering must stay the same. Centring may go
    // negative: slot 100 and size 140 give -20. The default branch instead pins an oversized
    // element to the start and centres a smaller one, so slot 200 and size 100 give 50.
    switch (static_cast<int>(ausrichtung)) {
        case 0: return 0;
        case 1: return (slot - groesse) / 2;
        case 2: return slot - groesse;
        default: return groesse > slot ? 0 : (slot - groesse) / 2;
    }
}

}  // namespace

// ---- properties ---------------------------------------------------------------------------

PropertyMetadata<double> FrameworkElement::Messend(double standard, std::function<bool(const double&)> pruefung) {
    return {.Geaendert =
                [](OrvaneObject& o, const double&, const double&) {
                    // The cached values must go before the element is marked, or the next measure
                    // could still work with the old size.
                    AlsFe(o).verwirfLayoutwerte();
                    AlsFe(o).Markiere(true);
                },
            .Pruefung = std::move(pruefung),
            .Standardwert = standard};
}

const OrvanePropertyVon<std::shared_ptr<void>>* FrameworkElement::DataContextProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<void>>::Register<FrameworkElement>("DataContext", {.Erbt = true});
    return p;
}
const OrvanePropertyVon<double>* FrameworkElement::WidthProperty() {
    // NaN is the default and stands for no fixed size; infinity and negative numbers are refused.
    static const auto* p = OrvanePropertyVon<double>::Register<FrameworkElement>(
        "Width", Messend(std::nan(""), [](const double& w) { return std::isnan(w) || (std::isfinite(w) && w >= 0); }));
    return p;
}
const OrvanePropertyVon<double>* FrameworkElement::HeightProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<FrameworkElement>(
        "Height", Messend(std::nan(""), [](const double& w) { return std::isnan(w) || (std::isfinite(w) && w >= 0); }));
    return p;
}
const OrvanePropertyVon<double>* FrameworkElement::MinWidthProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<FrameworkElement>(
        "MinWidth", Messend(0, [](const double& w) { return std::isfinite(w) && w >= 0; }));
    return p;
}
const OrvanePropertyVon<double>* FrameworkElement::MinHeightProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<FrameworkElement>(
        "MinHeight", Messend(0, [](const double& w) { return std::isfinite(w) && w >= 0; }));
    return p;
}
const OrvanePropertyVon<double>* FrameworkElement::MaxWidthProperty() {
    // Infinity is allowed here, unlike for the minimum, since it is the default and means no upper
    // bound.
    static const auto* p = OrvanePropertyVon<double>::Register<FrameworkElement>(
        "MaxWidth", Messend(Unendlich, [](const double& w) { return !std::isnan(w) && w >= 0; }));
    return p;
}
const OrvanePropertyVon<double>* FrameworkElement::MaxHeightProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<FrameworkElement>(
        "MaxHeight", Messend(Unendlich, [](const double& w) { return !std::isnan(w) && w >= 0; }));
    return p;
}
const OrvanePropertyVon<Thickness>* FrameworkElement::MarginProperty() {
    static const auto* p = OrvanePropertyVon<Thickness>::Register<FrameworkElement>(
        "Margin", {.Geaendert =
                       [](OrvaneObject& o, const Thickness&, const Thickness&) {
                           AlsFe(o).verwirfLayoutwerte();
                           AlsFe(o).Markiere(true);
                       },
                   .Pruefung = [](const Thickness& t) { return t.IstEndlich(); }});
    return p;
}
const OrvanePropertyVon<HorizontalAlignment>* FrameworkElement::HorizontalAlignmentProperty() {
    static const auto* p = OrvanePropertyVon<ui::HorizontalAlignment>::Register<FrameworkElement>(
        "HorizontalAlignment",
        {.Geaendert =
             [](OrvaneObject& o, const ui::HorizontalAlignment&, const ui::HorizontalAlignment&) {
                 AlsFe(o).verwirfLayoutwerte();
                 // Alignment is read in ArrangeCore and not in MeasureCore, so the measured size
                 // stays valid and a new arrangement is enough.
                 AlsFe(o).Markiere(false);
             },
         .Pruefung = [](const ui::HorizontalAlignment& a) { return static_cast<unsigned>(a) <= 3; },
         .Standardwert = ui::HorizontalAlignment::Stretch});
    return p;
}
const OrvanePropertyVon<VerticalAlignment>* FrameworkElement::VerticalAlignmentProperty() {
    static const auto* p = OrvanePropertyVon<ui::VerticalAlignment>::Register<FrameworkElement>(
        "VerticalAlignment",
        {.Geaendert =
             [](OrvaneObject& o, const ui::VerticalAlignment&, const ui::VerticalAlignment&) {
                 AlsFe(o).verwirfLayoutwerte();
                 AlsFe(o).Markiere(false);
             },
         .Pruefung = [](const ui::VerticalAlignment& a) { return static_cast<unsigned>(a) <= 3; },
         .Standardwert = ui::VerticalAlignment::Stretch});
    return p;
}
const OrvanePropertyVon<std::string>* FrameworkElement::NameProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::Register<FrameworkElement>("Name", {.Pruefung = GueltigerName});
    return p;
}
const OrvanePropertyVon<std::shared_ptr<void>>* FrameworkElement::TagProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<void>>::Register<FrameworkElement>("Tag");
    return p;
}
const OrvanePropertyVon<FlowDirection>* FrameworkElement::FlowDirectionProperty() {
    static const auto* p = OrvanePropertyVon<ui::FlowDirection>::Register<FrameworkElement>(
        "FlowDirection",
        {.Geaendert = [](OrvaneObject& o, const ui::FlowDirection&, const ui::FlowDirection&) {
             AlsFe(o).verwirfLayoutwerte();
             AlsFe(o).richtungGeaendert();
         },
         .Pruefung = [](const ui::FlowDirection& f) { return static_cast<unsigned>(f) <= 1; },
         .Standardwert = ui::FlowDirection::LeftToRight,
         .Erbt = true});
    return p;
}
const OrvanePropertyVon<std::shared_ptr<Style>>* FrameworkElement::StyleProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<ui::Style>>::Register<FrameworkElement>(
        "Style", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<ui::Style>&,
                                  const std::shared_ptr<ui::Style>& neu) { AlsFe(o).stilGeaendert(neu); }});
    return p;
}
const OrvanePropertyVon<std::shared_ptr<Theme>>* FrameworkElement::ThemeProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<ui::Theme>>::Register<FrameworkElement>(
        "Theme", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<ui::Theme>& alt,
                                  const std::shared_ptr<ui::Theme>& neu) { AlsFe(o).themeGewechselt(alt, neu); },
                  .Erbt = true});
    return p;
}

const RoutedEvent* FrameworkElement::LoadedEvent() {
    static const auto e = [] {
        auto r = EventManager::Register<RoutedEventArgs>("Loaded", RoutingStrategy::Direct, &Klasse());
        r->SetzeLebenszyklus(true);
        return r;
    }();
    return e.get();
}
const RoutedEvent* FrameworkElement::UnloadedEvent() {
    static const auto e = [] {
        auto r = EventManager::Register<RoutedEventArgs>("Unloaded", RoutingStrategy::Direct, &Klasse());
        r->SetzeLebenszyklus(true);
        return r;
    }();
    return e.get();
}
const RoutedEvent* FrameworkElement::RequestBringIntoViewEvent() {
    static const auto e = EventManager::Register<RequestBringIntoViewEventArgs>("RequestBringIntoView",
                                                                                RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

FrameworkElement::FrameworkElement() {
    // Calling the accessors registers all the properties by the time the first element has been
    // built.
    DataContextProperty();
    WidthProperty();
    HeightProperty();
    MinWidthProperty();
    MinHeightProperty();
    MaxWidthProperty();
    MaxHeightProperty();
    MarginProperty();
    HorizontalAlignmentProperty();
    VerticalAlignmentProperty();
    NameProperty();
    TagProperty();
    FlowDirectionProperty();
    StyleProperty();
    ThemeProperty();
    // The run-time type is not known inside a base constructor; the theme's default style is
    // applied on first use instead (first measure, insertion or style change).
}

FrameworkElement::~FrameworkElement() = default;

std::shared_ptr<Style> FrameworkElement::Style() const { return GetValue(StyleProperty()); }

std::shared_ptr<Theme> FrameworkElement::WirksamesTheme() const {
    auto t = GetValue(ThemeProperty());
    // Callers get a theme even if the property holds null.
    return t ? t : Theme::Hell();
}

bool FrameworkElement::DarstellungRechtsNachLinks() const {
    // The cached values are filled without a lock and belong to the owner thread; any other thread
    // reads the property itself.
    const auto richtung = Faden::Nummer() == Besitzerthread() ? layoutwerte().Richtung : FlowDirection();
    return richtung == ui::FlowDirection::RightToLeft && !BleibtUngespiegelt();
}

const FrameworkElement::Layoutwerte& FrameworkElement::liesLayoutwerte() const {
    // Taken before the values are read: if the counter moves meanwhile, the cache keeps the older
    // number and is not mistaken for current.
    const std::uint32_t stand = OrvaneProperty::Standardstand();
    auto& w = layoutwerte_;
    LiesWerte(Lesung<double>{WidthProperty(), &w.Width}, Lesung<double>{HeightProperty(), &w.Height},
              Lesung<double>{MinWidthProperty(), &w.MinWidth}, Lesung<double>{MaxWidthProperty(), &w.MaxWidth},
              Lesung<double>{MinHeightProperty(), &w.MinHeight}, Lesung<double>{MaxHeightProperty(), &w.MaxHeight},
              Lesung<Thickness>{MarginProperty(), &w.Margin},
              Lesung<ui::HorizontalAlignment>{HorizontalAlignmentProperty(), &w.Horizontal},
              Lesung<ui::VerticalAlignment>{VerticalAlignmentProperty(), &w.Vertikal},
              Lesung<ui::FlowDirection>{FlowDirectionProperty(), &w.Richtung});
    w.Stand = stand;
    return w;
}

// ---- layout -------------------------------------------------------------------------------

Groesse FrameworkElement::MeasureOverride(double width, double height) {
    Groesse g;
    // Children share the same slot, so the wish is the largest width and the largest height, even
    // from different children: 50x20 and 30x40 give 50x40.
    auto stand = NimmKinderStand();
    for (int i = 0; i < stand.Anzahl; ++i)
        if (auto* e = KindAus(stand, i)->AlsUIElement()) {
            e->Measure(width, height);
            g.Width = std::max(g.Width, e->DesiredSize().Width);
            g.Height = std::max(g.Height, e->DesiredSize().Height);
        }
    GibKinderStand(stand);
    return g;
}

Groesse FrameworkElement::ArrangeOverride(double width, double height) {
    auto stand = NimmKinderStand();
    for (int i = 0; i < stand.Anzahl; ++i)
        if (auto* e = KindAus(stand, i)->AlsUIElement()) e->Arrange(0, 0, width, height);
    GibKinderStand(stand);
    return Groesse{width, height};
}

Groesse FrameworkElement::MeasureCore(double width, double height) {
    // A theme style can set sizes and margins, so it has to be in place before the layout values
    // are read.
    sichereThemeStil();
    const Layoutwerte& werte = layoutwerte();
    const auto gw = Achse(werte.Width, werte.MinWidth, werte.MaxWidth);
    const auto gh = Achse(werte.Height, werte.MinHeight, werte.MaxHeight);
    const Thickness m = werte.Margin;
    // The margin comes off first, with 0 as the floor, then the element's own range overrules the
    // slot: a slot of 100 with margins of 10 and 10 leaves 80, but a Width of 150 still hands 150
    // to MeasureOverride.
    const double iw = std::clamp(std::max(width - m.Left - m.Right, 0.0), gw.Unten, gw.Oben);
    const double ih = std::clamp(std::max(height - m.Top - m.Bottom, 0.0), gh.Unten, gh.Oben);
    Groesse r = MeasureOverride(iw, ih);
    auto begrenze = [](double w, const Grenzen& g) {
        w = Bereinige(w);
        return w < g.Unten ? g.Unten : std::min(w, g.Oben);
    };
    r.Width = begrenze(r.Width, gw);
    r.Height = begrenze(r.Height, gh);
    // The size before it is cut to the slot; ArrangeCore needs it to place an element that is
    // larger than its slot.
    ungeschnitten_ = r;
    obenBreite_ = gw.Oben;
    obenHoehe_ = gh.Oben;
    rand_ = m;
    // The wish includes the margin but does not exceed the offer: 150 plus 20 of margin in a slot
    // of 100 reports 100.
    return Groesse{std::min(std::max(r.Width + m.Left + m.Right, 0.0), width),
                   std::min(std::max(r.Height + m.Top + m.Bottom, 0.0), height)};
}

void FrameworkElement::ArrangeCore(double x, double y, double width, double height) {
    // Margin and upper bounds come from the last measure, not from the live properties, so both
    // passes calculate with the same numbers.
    const Thickness& m = rand_;
    const double iw = std::max(width - m.Left - m.Right, 0.0);
    const double ih = std::max(height - m.Top - m.Bottom, 0.0);
    const Grenzen gw{0, obenBreite_}, gh{0, obenHoehe_};
    const Layoutwerte& werte = layoutwerte();
    const auto ha = werte.Horizontal;
    const auto va = werte.Vertikal;
    // Stretch takes the larger of slot and measured size, the other alignments take the measured
    // size, and the upper bound caps both. With slot 200, measured 120 and maximum 150 the width
    // is 150 when stretched and 120 otherwise.
    double aw = std::min(ha == ui::HorizontalAlignment::Stretch ? std::max(iw, ungeschnitten_.Width)
                                                                : ungeschnitten_.Width,
                         gw.Oben);
    double ah = std::min(va == ui::VerticalAlignment::Stretch ? std::max(ih, ungeschnitten_.Height)
                                                              : ungeschnitten_.Height,
                         gh.Oben);
    // If the element has merely moved and is to get the same size as last time, the children keep
    // their places and the stored result of ArrangeOverride is used again.
    const bool wieZuletzt = NurVerschoben() && ordnungsWunsch_.Width == aw && ordnungsWunsch_.Height == ah;
    if (!wieZuletzt) {
        // Set to an impossible size first: should ArrangeOverride throw, the next pass cannot
        // match it and has to arrange again.
        ordnungsWunsch_ = Groesse{-1, -1};
        ordnung_ = ArrangeOverride(aw, ah);
        ordnungsWunsch_ = Groesse{aw, ah};
    }
    const Groesse r = ordnung_;
    // The size returned by ArrangeOverride replaces the planned one on each axis where it is
    // finite and not negative.
    if (std::isfinite(r.Width) && r.Width >= 0) aw = r.Width;
    if (std::isfinite(r.Height) && r.Height >= 0) ah = r.Height;
    double px = x + m.Left + Versatz(iw, aw, ha);
    const double py = y + m.Top + Versatz(ih, ah, va);
    // A right-to-left parent that stays unmirrored itself needs its children mirrored by position.
    // In a slot from 0 to 200, a child of width 50 at 10 moves to 140, which leaves the same gap
    // of 10 on the other side.
    if (auto* eltern = VisualParent() != nullptr ? VisualParent()->AlsFrameworkElement() : nullptr;
        eltern != nullptr && eltern->BleibtUngespiegelt() && eltern->FlowDirection() == ui::FlowDirection::RightToLeft)
        px = x + (x + width) - (px + aw);
    const Rect g = Runde(px, py, aw, ah);
    SetzeLage(g.X, g.Y, g.Width, g.Height);
}

// ---- resources and names ------------------------------------------------------------------

// Popups and their content look further at the element that opened them, not at the overlay
// layer. Only a redirected route can belong to an overlay entry, so the plain step stays cheap.
const Visual* FrameworkElement::RessourcenEltern(const Visual& v) {
    if (v.RoutenEltern() != v.VisualParent())
        if (const auto* eintrag = dynamic_cast<const OverlayEintrag*>(&v)) return eintrag->Besitzer();
    return v.VisualParent();
}

bool FrameworkElement::TryFindResourceAllgemein(const RessourcenSchluesselBasis* schluessel, std::any& wert) const {
    // On a miss wert keeps its former content.
    const std::any* gefunden = FindeRessource(schluessel);
    if (gefunden == nullptr) return false;
    wert = *gefunden;
    return true;
}

const std::any* FrameworkElement::FindeRessource(const RessourcenSchluesselBasis* schluessel) const {
    if (schluessel == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "schluessel");
    // The nearest dictionary wins, starting with the element's own; the theme is asked only after
    // the walk, which ends after Tiefengrenze steps. The result points into the dictionary, which
    // is why TryFindResourceAllgemein copies it at once.
    if (RessourcenImBaum()) {
        int n = 0;
        for (const Visual* v = this; v != nullptr && n < Tiefengrenze; v = RessourcenEltern(*v), ++n)
            if (const auto* eigene = v->EigeneRessourcen())
                if (const std::any* gefunden = eigene->Finde(schluessel)) return gefunden;
    }
    // The theme outlives the call: the element's theme property or the light theme's cache holds it.
    if (const auto& t = WertVon(ThemeProperty())) return t->Ressourcen().Finde(schluessel);
    return Theme::Hell()->Ressourcen().Finde(schluessel);
}

FrameworkElement* FrameworkElement::FindName(const std::string& name) {
    if (name.empty()) return nullptr;
    // An explicit stack instead of recursion, so a deep tree does not use up the call stack.
    std::vector<Visual*> offen{this};
    std::set<const Visual*> besucht;
    while (!offen.empty()) {
        Visual* v = offen.back();
        offen.pop_back();
        // An element can be reached both as NamensInhalt and as a visual child; the set lets it be
        // examined once.
        if (!besucht.insert(v).second) continue;
        auto* fe = v->AlsFrameworkElement();
        if (fe != nullptr && fe->Name() == name) return fe;
        // Comes after the comparison above: an element that limits names can itself be found, but
        // its inside is searched only when the search starts there.
        if (fe != nullptr && fe != this && fe->BegrenztNamen()) continue;
        if (fe != nullptr)
            if (Visual* inhalt = fe->NamensInhalt()) offen.push_back(inhalt);
        // Pushed in reverse, so the first child is taken off the stack first. The content pushed
        // before them is reached after the visual children.
        for (int i = v->VisualChildrenCount() - 1; i >= 0; --i) offen.push_back(v->GetVisualChild(i));
    }
    return nullptr;
}

void FrameworkElement::BringIntoView(double x, double y, double width, double height) {
    PruefeZugriff();
    // A rectangle with NaN or infinity raises no event. The coordinates are those of this element.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height)) return;
    RequestBringIntoViewEventArgs e(RequestBringIntoViewEvent(), this, Rect{x, y, width, height});
    RaiseEvent(&e);
}

// ---- styles -------------------------------------------------------------------------------

namespace {
// Whether a cache entry's weak pointer still names the very object `t` (the per-thread caches
// below keep frozen themes and styles by identity without keeping them alive).
template <class T>
bool Selbes(const std::weak_ptr<T>& w, const std::shared_ptr<T>& t) {
    // If neither side orders before the other, both share one control block; a new object at a
    // reused address therefore does not match.
    return !w.expired() && !w.owner_before(t) && !t.owner_before(w);
}
// Whether (a, b) is the pair of themes {alt, neu}, in either order.
bool SelbesPaar(const std::weak_ptr<Theme>& a, const std::weak_ptr<Theme>& b, const std::shared_ptr<Theme>& alt,
                const std::shared_ptr<Theme>& neu) {
    return (Selbes(a, alt) && Selbes(b, neu)) || (Selbes(a, neu) && Selbes(b, alt));
}

// A frozen theme's styles never change, and a switch asks the new theme for the style of every
// element of the tree, mostly of the same few types: the answers for the last two frozen themes
// are kept per thread (a switch back and forth meets both).
std::shared_ptr<Style> StilAus(const std::shared_ptr<Theme>& theme, const Typ* typ) {
    if (!theme->Ressourcen().Eingefroren()) return theme->StilFuer(typ);
    struct Merker {
        std::weak_ptr<Theme> Von;
        std::unordered_map<const Typ*, std::shared_ptr<Style>> Stile;
    };
    thread_local Merker merker[2];
    thread_local int aeltester = 0;
    // Two slots are replaced in turn. After themes A and B a third theme C takes the slot of A,
    // and the next new one takes that of B.
    Merker* m = Selbes(merker[0].Von, theme) ? &merker[0] : Selbes(merker[1].Von, theme) ? &merker[1] : nullptr;
    if (m == nullptr) {
        m = &merker[aeltester];
        aeltester = 1 - aeltester;
        m->Von = theme;
        m->Stile.clear();
    }
    auto [it, neu] = m->Stile.try_emplace(typ);
    if (neu) {
        try {
            it->second = theme->StilFuer(typ);
        } catch (...) {
            // The entry was created before the lookup, so a failure has to remove it; otherwise
            // later calls would find an empty style there.
            m->Stile.erase(it);
            throw;
        }
    }
    return it->second;
}

// The entries of a style that a switch between two frozen themes can change: those that look a
// value up by a key the themes answer differently. Every other entry would write what it wrote
// before the switch. Kept per thread for the last pair of themes (a switch asks once per element,
// mostly for the same few styles); null while a theme may still change.
const std::vector<StilwertBasis*>* Abhaengige(const std::shared_ptr<Style>& stil, const std::shared_ptr<Theme>& alt,
                                              const std::shared_ptr<Theme>& neu) {
    if (!alt->Ressourcen().Eingefroren() || !neu->Ressourcen().Eingefroren()) return nullptr;
    struct Eintrag {
        std::weak_ptr<Style> Von;
        std::vector<StilwertBasis*> Abhaengige;
    };
    struct Paar {
        std::weak_ptr<Theme> A, B;
        std::unordered_map<const Style*, Eintrag> Stile;
    };
    thread_local Paar letztes;
    if (!SelbesPaar(letztes.A, letztes.B, alt, neu)) {
        letztes.A = alt;
        letztes.B = neu;
        letztes.Stile.clear();
    }
    auto [it, frisch] = letztes.Stile.try_emplace(stil.get());
    Eintrag& e = it->second;
    // The map key is a bare address that a new style may occupy after the old one is gone. The
    // weak pointer reveals this, and the list is built anew.
    if (!frisch && !Selbes(e.Von, stil)) frisch = true;
    if (frisch) {
        e.Von = stil;
        e.Abhaengige.clear();
        for (const auto& w : stil->Eintraege())
            if (w->HaengtAb(alt->Ressourcen(), neu->Ressourcen())) e.Abhaengige.push_back(w.get());
    }
    // Points into the thread's cache and stays valid until a call with another pair of themes
    // clears it, so it is meant for immediate use and not for storing.
    return &e.Abhaengige;
}
}  // namespace

// A style state written under `alt` and kept under `neu`: only the values that can differ are
// looked up again.
void FrameworkElement::WendeNachWechsel(StilZustand& zustand, const std::shared_ptr<ui::Theme>& alt,
                                        const std::shared_ptr<ui::Theme>& neu) {
    // A null list means that at least one theme can still change, and then the entire style is
    // written again.
    if (const auto* teil = Abhaengige(zustand.Stil(), alt, neu)) zustand.WendeTeil(*teil);
    else zustand.Wende();
}

void FrameworkElement::sichereThemeStil() {
    if (themeStilGeprueft_) return;
    // Set before the style is applied, so a nested call made while its values are written returns
    // at once.
    themeStilGeprueft_ = true;
    WendeThemeStilAn(WirksamesTheme());
}

void FrameworkElement::WendeThemeStilAn(const std::shared_ptr<ui::Theme>& theme) {
    themeStilGeprueft_ = true;
    auto stil = theme ? StilAus(theme, &TypVon()) : nullptr;
    // With the same style under the new theme the existing state is written again in place,
    // without removing anything.
    if (themeStil_ && themeStil_->Stil() == stil) {
        themeStil_->Wende();
        return;
    }
    if (themeStil_) {
        // Moved out of the member before it is released, so code that runs during the release does
        // not meet the old state. The successor is passed along, or null if there is none.
        auto alt = std::move(themeStil_);
        alt->Loese(stil.get());
    }
    if (stil) {
        // Theme is passed for both ranks, whereas stilGeaendert passes Style and Trigger for a
        // style set through the property.
        themeStil_ = std::make_unique<StilZustand>(*this, stil, Vorrang::Theme, Vorrang::Theme);
        themeStil_->Wende();
    }
}

void FrameworkElement::stilGeaendert(const std::shared_ptr<ui::Style>& neu) {
    // Setting a style can be the first use of the element, so the theme's style is put in place
    // before the explicit one.
    sichereThemeStil();
    auto alt = std::move(eigenerStil_);
    if (neu) {
        try {
            // The target type must be the element's own type or one of its bases.
            if (!TypVon().IstAbgeleitetVon(*neu->TargetType()))
                throw plattform::UngueltigeOperation("Der Style für " + std::string(neu->TargetType()->KurzName) +
                                                     " passt nicht auf " + std::string(TypVon().KurzName) + ".");
            neu->Versiegle();
        } catch (...) {
            // The old state has already left the member, so it is released here as well; after a
            // refused style the element has no explicit style state.
            if (alt) alt->Loese(nullptr);
            throw;
        }
    }
    if (alt) alt->Loese(neu.get());
    if (neu) {
        eigenerStil_ = std::make_unique<StilZustand>(*this, neu, Vorrang::Style, Vorrang::Trigger);
        eigenerStil_->Wende();
    }
}

void FrameworkElement::themeGewechselt(std::shared_ptr<ui::Theme> alt, std::shared_ptr<ui::Theme> neu) {
    // An unset theme acts as the light theme, so the steps below always compare two real themes.
    // Both parameters are copies and keep the themes alive while callbacks run.
    if (!alt) alt = Theme::Hell();
    if (!neu) neu = Theme::Hell();
    std::exception_ptr fehler;
    {
        Signalbereich bereich;
        // Each step catches its own failure, so an error in the theme style does not keep the
        // explicit style from being refreshed. The first unhandled error is thrown once the signal
        // scope has closed.
        auto schritt = [&](auto&& f) {
            try {
                f();
            } catch (...) {
                auto e = std::current_exception();
                if (!SignalArgs::MeldeEinmal(e) && !fehler) fehler = e;
            }
        };
        schritt([&] {
            auto stil = StilAus(neu, &TypVon());
            // If both themes give this type the same style, the state is kept and only its values
            // are refreshed; otherwise it is replaced as a whole.
            if (themeStil_ && themeStil_->Stil() == stil) {
                themeStilGeprueft_ = true;
                WendeNachWechsel(*themeStil_, alt, neu);
            } else {
                WendeThemeStilAn(neu);
            }
        });
        schritt([&] {
            if (eigenerStil_) WendeNachWechsel(*eigenerStil_, alt, neu);
        });
        OnThemeChanged(alt, neu);
    }
    if (fehler) std::rethrow_exception(fehler);
}

namespace {
// Whether a switch between two themes can change a size. Sizes, fonts, flags and templates come
// from non-brush resources; themes that agree on all of them differ in colours only. Frozen themes
// never change, so the answer for the last pair is kept per thread: a switch asks it once for
// every element of the tree.
bool AendertMasse(const std::shared_ptr<Theme>& alt, const std::shared_ptr<Theme>& neu) {
    if (alt == neu) return false;
    // A missing theme or a different Art counts as a change of size without any comparison.
    if (!alt || !neu || alt->Art() != neu->Art()) return true;
    auto vergleiche = [&] { return !ResourceDictionary::GleichBisAufPinsel(alt->Ressourcen(), neu->Ressourcen()); };
    if (!alt->Ressourcen().Eingefroren() || !neu->Ressourcen().Eingefroren()) return vergleiche();
    struct Paar {
        std::weak_ptr<Theme> A, B;
        bool Aendert = true;
    };
    thread_local Paar letztes;
    // The cached answer also serves the way back, because the pair matches in either order. Its
    // weak pointers do not keep the themes alive.
    if (!SelbesPaar(letztes.A, letztes.B, alt, neu))
        letztes = Paar{alt, neu, vergleiche()};
    return letztes.Aendert;
}
}  // namespace

// A switch between themes that differ in colours only keeps every size and place: painting
// again is enough. Any other switch measures the element again.
void FrameworkElement::OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) {
    if (AendertMasse(alt, neu)) Markiere(true);
    InvalidateVisual();
}

void FrameworkElement::WendeImplizitenStilAn() {
    if (!ImpliziteRessourcen::StileAn()) return;
    // Template parts are left out unless they are controls.
    if (vorlagenteil_ && !IstControl()) return;
    const auto schluessel = ImpliziteRessourcen::Stil(&TypVon());
    std::shared_ptr<ui::Style> gefunden;
    int n = 0;
    // Starts at the parent, so an element's own dictionary does not style the element itself. The
    // nearest hit wins, and a null entry lets the search go on upwards.
    for (const Visual* v = VisualParent(); v != nullptr && n < Tiefengrenze; v = v->VisualParent(), ++n)
        if (const auto* fe = v->AlsFrameworkElement(); fe != nullptr && fe->ressourcen_) {
            std::shared_ptr<ui::Style> s;
            if (fe->ressourcen_->TryGet(schluessel, s) && s) {
                gefunden = s;
                break;
            }
        }
    if (gefunden) {
        SetValue(StyleProperty(), gefunden, Vorrang::Theme);
        // Records that the style was written here, so the branch below clears its own value when
        // an element moves out of reach of the dictionary, and does nothing if no style was ever
        // found.
        implizitGesetzt_ = true;
    } else if (implizitGesetzt_) {
        ClearValue(StyleProperty(), Vorrang::Theme);
        implizitGesetzt_ = false;
    }
}

void FrameworkElement::implizitNachEinhaengen() {
    if (!ImpliziteRessourcen::StileAn() && !ImpliziteRessourcen::VorlagenAn()) return;
    Signalbereich bereich;
    std::exception_ptr fehler;
    // Insertion gives each descendant new ancestors and thus possibly another implicit style, so
    // the whole subtree is visited, parents before children.
    std::vector<std::pair<Visual*, int>> offen{{this, 0}};
    while (!offen.empty()) {
        auto [v, tiefe] = offen.back();
        offen.pop_back();
        if (auto* fe = v->AlsFrameworkElement()) {
            try {
                fe->WendeImplizitenStilAn();
            } catch (...) {
                auto e = std::current_exception();
                if (!SignalArgs::MeldeEinmal(e) && !fehler) fehler = e;
            }
        }
        // The start has depth 0, so a limit of 3 would visit the depths 0, 1 and 2.
        if (tiefe + 1 >= Tiefengrenze) continue;
        for (int i = v->VisualChildrenCount() - 1; i >= 0; --i) offen.emplace_back(v->GetVisualChild(i), tiefe + 1);
    }
    if (fehler) std::rethrow_exception(fehler);
}

void FrameworkElement::NachEinhaengen() {
    // Both kinds of style come before the queueing, so handlers of Loaded find a styled element.
    sichereThemeStil();
    implizitNachEinhaengen();
    if (LadeverfolgungAn())
        if (auto* v = EingabeVerwaltung::Von(this)) v->MerkeLaden(this);
}

void FrameworkElement::NachBinden(UIElement& wurzel) {
    // Queueing the root is enough for its whole tree, since LadeAusstehende raises the event
    // throughout the subtree.
    if (LadeverfolgungAn() && wurzel.Eingabeverwaltung != nullptr) wurzel.Eingabeverwaltung->MerkeLaden(&wurzel);
}

namespace {
// Raises a lifecycle event on the element and every framework element below it, parents first;
// failures are offered once and the first unhandled one is kept.
void LoeseImTeilbaumAus(Visual& element, const RoutedEvent* ereignis, std::exception_ptr& behalten) {
    std::vector<std::pair<Visual*, int>> offen{{&element, 0}};
    while (!offen.empty()) {
        auto [v, tiefe] = offen.back();
        offen.pop_back();
        if (auto* fe = v->AlsFrameworkElement()) {
            try {
                RoutedEventArgs a(ereignis);
                fe->RaiseEvent(&a);
            } catch (...) {
                auto e = std::current_exception();
                if (!SignalArgs::MeldeEinmal(e) && !behalten) behalten = e;
            }
        }
        if (tiefe + 1 >= Visual::Tiefengrenze) continue;
        // Children are read after the handlers of their parent have run, so children added by a
        // handler are visited too.
        for (int i = v->VisualChildrenCount() - 1; i >= 0; --i) offen.emplace_back(v->GetVisualChild(i), tiefe + 1);
    }
}
}  // namespace

void FrameworkElement::LadeAusstehende(UIElement& wurzel) {
    auto* verwaltung = wurzel.Eingabeverwaltung;
    if (verwaltung == nullptr) return;
    auto liste = verwaltung->NimmAusstehende();
    if (!liste) return;
    std::exception_ptr behalten;
    {
        Signalbereich bereich;
        std::unordered_set<const Visual*> wartend(liste->begin(), liste->end());
        for (UIElement* e : *liste) {
            // Skips an element that was removed or moved to another root after it was queued.
            if (EingabeVerwaltung::Von(e) != verwaltung) continue;
            bool ahneWartet = false;
            int n = 0;
            // If an ancestor waits as well, its walk reaches this element too, and raising here
            // would deliver Loaded twice. With a panel and its button both queued, the button is
            // skipped and the panel's walk covers both.
            for (Visual* v = e->VisualParent(); v != nullptr && n < Tiefengrenze; v = v->VisualParent(), ++n)
                if (wartend.count(v) != 0) {
                    ahneWartet = true;
                    break;
                }
            if (!ahneWartet) LoeseImTeilbaumAus(*e, LoadedEvent(), behalten);
        }
        if (behalten) SignalArgs::MerkeUnbehandelt(behalten);
    }
    // Thrown outside the block, when the signal scope is closed and the remaining elements have
    // had their event.
    if (behalten) std::rethrow_exception(behalten);
}

void FrameworkElement::NachAushaengen(Visual& element, EingabeVerwaltung& verwaltung) {
    if (!LadeverfolgungAn()) return;
    // An element still waiting has not received Loaded, so taking it off the list replaces
    // Unloaded and the two events stay paired.
    if (auto* e = element.AlsUIElement(); e != nullptr && verwaltung.VergissLaden(e)) return;
    std::exception_ptr behalten;
    {
        Signalbereich bereich;
        LoeseImTeilbaumAus(element, UnloadedEvent(), behalten);
        if (behalten) SignalArgs::MerkeUnbehandelt(behalten);
    }
    if (behalten) std::rethrow_exception(behalten);
}

void FrameworkElement::richtungGeaendert() {
    SchreibrichtungGeaendert();
    // The second test covers the way back: an element no longer mirrored but still drawn that way
    // has to be reported too.
    if (Gespiegelt() || GezeichnetGespiegelt()) MeldeSpiegelung();
}

}  // namespace orvane::ui
