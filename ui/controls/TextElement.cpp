/*
 * Registers the inheritable text properties and works out the font, size and brush that apply to
 * an element. Each property is created on the first call of its getter and the same pointer is
 * returned from then on. Those built with messend() cause a new measure when they change, whereas
 * the foreground only causes a repaint. Resolving starts at the element's own value, goes on to
 * the theme resource and ends at a fallback. Resolved values are not stored here, so the next call
 * sees a changed property or theme.
 */
#include "ui/controls/TextElement.h"

#include <cmath>

#include "ui/controls/Projektschriften.h"
#include "ui/elemente/FrameworkElement.h"
#include "ui/elemente/Theme.h"
#include "ui/text/Schriftbibliothek.h"
#include "ui/text/Schriftvariationen.h"

namespace orvane::ui {

namespace {

// Builds the metadata shared by the measuring properties: inherited, with an optional value check
// and Neumessen as the change callback. Leaving out the check passes an empty function.
template <class T>
PropertyMetadata<T> messend(T standard, std::function<bool(const T&)> pruefung = nullptr) {
    PropertyMetadata<T> m;
    m.Standardwert = std::move(standard);
    m.Pruefung = std::move(pruefung);
    m.Erbt = true;
    m.Geaendert = &TextElement::Neumessen<T>;
    return m;
}

void nichtNull(const void* p, const char* name) {
    if (p == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", name);
}

}  // namespace

template <class T>
void TextElement::Neumessen(OrvaneObject& o, const T&, const T&) {
    // Inheritance can bring the value to objects that are not UIElements; they have nothing to
    // measure and are skipped.
    if (auto* e = dynamic_cast<UIElement*>(&o)) e->InvalidateMeasure();
}

const Typ& TextElement::Klasse() {
    static const Typ typ{"TextElement", "orvane::ui::TextElement", nullptr};
    return typ;
}

// A new brush does not alter the text's size, so a repaint is enough. The default is null, which
// makes WirksamerVordergrund() look further.
const OrvanePropertyVon<std::shared_ptr<Brush>>* TextElement::ForegroundProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Brush>>::RegisterAttached<TextElement>(
        "Foreground", {.Geaendert =
                           [](OrvaneObject& o, const std::shared_ptr<Brush>&, const std::shared_ptr<Brush>&) {
                               // Every element of the inheritance tree carries it: a type check
                               // instead of a cross cast keeps the walk cheap.
                               if (o.TypVon().IstAbgeleitetVon(Visual::Klasse())) static_cast<Visual&>(o).InvalidateVisual();
                           },
                       .Erbt = true});
    return p;
}

// An empty family is the default and means "not set"; LoeseSchrift() then asks the theme.
const OrvanePropertyVon<std::string>* TextElement::FontFamilyProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::RegisterAttached<TextElement>("FontFamily", messend<std::string>(""));
    return p;
}

const OrvanePropertyVon<double>* TextElement::FontSizeProperty() {
    // NaN stands for "no own size" and must be let through explicitly, since every comparison with
    // it is false. Apart from it, 0 is rejected and 10000 is the largest size accepted.
    static const auto* p = OrvanePropertyVon<double>::RegisterAttached<TextElement>(
        "FontSize", messend<double>(std::nan(""), [](const double& v) { return std::isnan(v) || (v > 0 && v <= 10000); }));
    return p;
}

const OrvanePropertyVon<std::int32_t>* TextElement::FontWeightProperty() {
    // The usual weight scale from 1 to 1000, on which 400 is regular.
    static const auto* p = OrvanePropertyVon<std::int32_t>::RegisterAttached<TextElement>(
        "FontWeight", messend<std::int32_t>(400, [](const std::int32_t& v) { return v >= 1 && v <= 1000; }));
    return p;
}

const OrvanePropertyVon<FontStyle>* TextElement::FontStyleProperty() {
    // An enum variable can hold numbers without a name, so values above 1 are refused here.
    static const auto* p = OrvanePropertyVon<ui::FontStyle>::RegisterAttached<TextElement>(
        "FontStyle", messend<ui::FontStyle>(ui::FontStyle::Normal,
                                            [](const ui::FontStyle& v) { return static_cast<std::uint8_t>(v) <= 1; }));
    return p;
}

const OrvanePropertyVon<std::int32_t>* TextElement::FontStretchProperty() {
    // The width classes known from OpenType, from 1 to 9, with 5 as normal width.
    static const auto* p = OrvanePropertyVon<std::int32_t>::RegisterAttached<TextElement>(
        "FontStretch", messend<std::int32_t>(5, [](const std::int32_t& v) { return v >= 1 && v <= 9; }));
    return p;
}

const OrvanePropertyVon<std::string>* TextElement::FontVariationsProperty() {
    static const auto* p =
        OrvanePropertyVon<std::string>::RegisterAttached<TextElement>("FontVariations", messend<std::string>(""));
    return p;
}

const OrvanePropertyVon<std::shared_ptr<Schriftbibliothek>>* TextElement::SchriftbibliothekProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<ui::Schriftbibliothek>>::RegisterAttached<TextElement>(
        "Schriftbibliothek", messend<std::shared_ptr<ui::Schriftbibliothek>>(nullptr));
    return p;
}

const std::shared_ptr<Schriftbibliothek>& TextElement::StandardBibliothek() {
    // A function-local static: one thread creates it, concurrent first callers wait for it.
    static const std::shared_ptr<ui::Schriftbibliothek> bibliothek = [] {
        // The system font scan runs inside the static's initialiser, so the first caller waits for
        // it. If it throws, the static stays uninitialised and the next call tries again.
        auto b = std::make_shared<ui::Schriftbibliothek>(134217728, 10000, 20000, 8388608, 1073741824);
        b->DurchsucheSystemschriften();
        Projektschriften::Verbinde(b);
        return b;
    }();
    return bibliothek;
}

// The same brush object is handed to everyone who falls back to it, so changing it would recolour
// them all.
const std::shared_ptr<Brush>& TextElement::StandardVordergrund() {
    static const std::shared_ptr<Brush> schwarz = std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0});
    return schwarz;
}

// Null is allowed here and leads to the shared library; the other resolving functions throw on it.
std::shared_ptr<Schriftbibliothek> TextElement::WirksameBibliothek(const FrameworkElement* element) {
    if (element != nullptr)
        if (auto eigene = element->GetValue(SchriftbibliothekProperty())) return eigene;
    return StandardBibliothek();
}

Schrift::Zeiger TextElement::LoeseSchrift(const FrameworkElement* element) {
    nichtNull(element, "element");
    ui::FontStyle stil = ui::FontStyle::Normal;
    std::int32_t gewicht = 0, breite = 0;
    std::string familie, variationen;
    // Fetches the five values in a single call; the defaults set above are only placeholders for
    // it to overwrite.
    element->LiesWerte(Lesung<std::string>{FontFamilyProperty(), &familie},
                       Lesung<std::int32_t>{FontWeightProperty(), &gewicht},
                       Lesung<ui::FontStyle>{FontStyleProperty(), &stil},
                       Lesung<std::int32_t>{FontStretchProperty(), &breite},
                       Lesung<std::string>{FontVariationsProperty(), &variationen});
    return LoeseSchrift(element, familie, gewicht, stil, breite, variationen);
}

Schrift::Zeiger TextElement::LoeseSchrift(const FrameworkElement* kontext, const std::string& familie,
                                          std::int32_t gewicht, ui::FontStyle stil, std::int32_t breite,
                                          const std::string& variationen) {
    nichtNull(kontext, "kontext");
    auto bibliothek = WirksameBibliothek(kontext);
    // The theme's family is read in place: a copy of it would allocate at every lookup.
    const std::string* name = &familie;
    // name may now point into the theme's resource, so it is used only within this call. A
    // resource of another type than std::string is ignored, which leaves the name empty and leads
    // to the library's fallback face.
    if (name->empty())
        if (const std::any* aus = kontext->FindeRessource(Theme::Schriftfamilie().get()))
            if (const auto* text = std::any_cast<std::string>(aus)) name = text;
    const bool kursiv = stil == ui::FontStyle::Italic;
    Schrift::Zeiger schrift;
    // First the named family, then the library's fallback for the same weight, width and slant. If
    // both fail the result is null, and callers have to expect that.
    if (!name->empty()) schrift = bibliothek->Finde(*name, gewicht, breite, kursiv);
    if (!schrift) schrift = bibliothek->Rueckfall(gewicht, breite, kursiv);
    if (!schrift) return nullptr;
    // Variations matter only to a face with axes. If the text cannot be read, the plain face is
    // used instead of failing.
    if (!variationen.empty() && !schrift->Achsen().empty()) {
        if (auto werte = Schriftvariationen::Lies(variationen)) return schrift->Instanz(*werte);
    }
    return schrift;
}

double TextElement::WirksameGroesse(const FrameworkElement* element) {
    nichtNull(element, "element");
    return WirksameGroesse(element, element->GetValue(FontSizeProperty()));
}

// Resolves a given size, where NaN asks the theme. NaN with a theme size of 12 gives 12, a size of
// 0 gives 14 and 20000 gives 10000.
double TextElement::WirksameGroesse(const FrameworkElement* kontext, double groesse) {
    nichtNull(kontext, "kontext");
    double kandidat = groesse;
    if (std::isnan(kandidat)) {
        double aus = 0;
        kandidat = kontext->TryFindResource(Theme::Schriftgroesse(), aus) ? aus : 14;
    }
    // The theme's number and the caller's argument have not passed the property's value check, so
    // the range is enforced again here.
    if (!std::isfinite(kandidat) || !(kandidat > 0)) return 14;
    return std::min(kandidat, 10000.0);
}

std::shared_ptr<Brush> TextElement::WirksamerVordergrund(const FrameworkElement* element) {
    nichtNull(element, "element");
    if (auto eigener = element->GetValue(ForegroundProperty())) return eigener;
    std::shared_ptr<Brush> thema;
    // The resource can be found and still hold a null brush, so both are tested before the black
    // default is used.
    if (element->TryFindResource(Theme::Textfarbe(), thema) && thema) return thema;
    return StandardVordergrund();
}

}  // namespace orvane::ui
