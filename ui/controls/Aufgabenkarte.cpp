#include "ui/controls/Aufgabenkarte.h"

#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {

namespace {
template <class T>
const OrvanePropertyVon<T>* Neu(const char* name, PropertyMetadata<T> metadata = {}) {
    return OrvanePropertyVon<T>::template Register<Aufgabenkarte>(name, std::move(metadata));
}
}  // namespace

Aufgabenkarte::Aufgabenkarte() {
    static const bool einmal = [] {
        FocusableProperty()->OverrideMetadata(&Aufgabenkarte::Klasse(), false);
        IsTabStopProperty()->OverrideMetadata(&Aufgabenkarte::Klasse(), false);
        ArtProperty();
        TitelProperty();
        TextProperty();
        DetailsProperty();
        DetailsImFussProperty();
        FortschrittProperty();
        OptionenProperty();
        KontrollkaestchenTextProperty();
        KnoepfeProperty();
        StandardknopfProperty();
        FusszeileProperty();
        return true;
    }();
    (void)einmal;
}

const OrvanePropertyVon<std::int32_t>* Aufgabenkarte::ArtProperty() {
    static const auto* p = Neu<std::int32_t>("Art", {.Pruefung = [](const std::int32_t& a) { return a >= 0; }});
    return p;
}

const OrvanePropertyVon<std::string>* Aufgabenkarte::TitelProperty() {
    static const auto* p = Neu<std::string>("Titel");
    return p;
}

const OrvanePropertyVon<std::string>* Aufgabenkarte::TextProperty() {
    static const auto* p = Neu<std::string>("Text");
    return p;
}

const OrvanePropertyVon<std::string>* Aufgabenkarte::DetailsProperty() {
    static const auto* p = Neu<std::string>("Details");
    return p;
}

const OrvanePropertyVon<bool>* Aufgabenkarte::DetailsImFussProperty() {
    static const auto* p = Neu<bool>("DetailsImFuss");
    return p;
}

const OrvanePropertyVon<std::optional<double>>* Aufgabenkarte::FortschrittProperty() {
    static const auto* p = Neu<std::optional<double>>(
        "Fortschritt", {.Pruefung = [](const std::optional<double>& w) { return !w || (*w >= 0 && *w <= 100); }});
    return p;
}

const OrvanePropertyVon<std::vector<std::string>>* Aufgabenkarte::OptionenProperty() {
    static const auto* p = Neu<std::vector<std::string>>(
        "Optionen", {.Geaendert = [](OrvaneObject& o, const std::vector<std::string>&, const std::vector<std::string>&) {
            // A new list of options has none chosen.
            static_cast<Aufgabenkarte&>(o).gewaehlteOption_ = -1;
        }});
    return p;
}

const OrvanePropertyVon<std::string>* Aufgabenkarte::KontrollkaestchenTextProperty() {
    static const auto* p = Neu<std::string>("KontrollkaestchenText");
    return p;
}

const OrvanePropertyVon<std::vector<std::string>>* Aufgabenkarte::KnoepfeProperty() {
    static const auto* p = Neu<std::vector<std::string>>("Knoepfe");
    return p;
}

const OrvanePropertyVon<std::int32_t>* Aufgabenkarte::StandardknopfProperty() {
    static const auto* p = Neu<std::int32_t>(
        "Standardknopf", {.Pruefung = [](const std::int32_t& i) { return i >= -1; }, .Standardwert = -1});
    return p;
}

const OrvanePropertyVon<std::string>* Aufgabenkarte::FusszeileProperty() {
    static const auto* p = Neu<std::string>("Fusszeile");
    return p;
}

Aufgabenkarte::Symbolwahl Aufgabenkarte::Symbol(std::int32_t art) {
    switch (art) {
        case 0: return {nullptr, &ThemeFarben::SymbolInfo(), 14};
        case 1: return {&Symbole::Info(), &ThemeFarben::SymbolInfo(), 14};
        case 2: return {&Symbole::Warnung(), &ThemeFarben::SymbolWarnung(), 15};
        case 3: return {&Symbole::Fehler(), &ThemeFarben::SymbolFehler(), 16};
        case 4: return {&Symbole::Schild(), &ThemeFarben::SymbolInfo(), 18};
        default: return {&Symbole::Schild(), &ThemeFarben::DialogKopfbandText(), 18};
    }
}

void Aufgabenkarte::WaehleOption(std::int32_t index, bool an) {
    PruefeZugriff();
    const auto anzahl = static_cast<std::int32_t>(GetValue(OptionenProperty()).size());
    if (index < 0 || index >= anzahl) throw plattform::ArgumentFehler("Die Option " + std::to_string(index) + " gibt es nicht.", "index");
    if (an)
        gewaehlteOption_ = index;
    else if (gewaehlteOption_ == index)
        gewaehlteOption_ = -1;
}

void Aufgabenkarte::WaehleKnopf(std::int32_t knopf) {
    PruefeZugriff();
    const auto anzahl = static_cast<std::int32_t>(GetValue(KnoepfeProperty()).size());
    if (knopf < 0 || knopf >= anzahl) throw plattform::ArgumentFehler("Den Knopf " + std::to_string(knopf) + " gibt es nicht.", "knopf");
    Gewaehlt.Rufe(knopf);
}

}  // namespace orvane::ui
