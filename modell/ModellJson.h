#pragma once

// The model JSON of all records: the form in which they travel to and from the central service
// and between the programs.
//
// Writing: one compact object per record, members in declaration order with camelCase names,
// computed members after the stored ones, nulls written; enumerations as member names (a value
// that names no member as its number); date-times as ISO 8601 with offset; byte arrays as Base64.
// Reading: member names in any letter case, unknown members skipped, computed members never read,
// numbers also from strings, enumerations from names in any letter case, from comma-separated
// names or from numbers. A missing member keeps the record's default. Malformed text or a value of
// the wrong kind fails the whole read with a JsonFehler.

#include <string>
#include <string_view>

#include "modell/Datensatz.h"
#include "plattform/Base64.h"
#include "plattform/Json.h"

namespace orvane::modell {

using plattform::JsonWert;

namespace json {

[[noreturn]] void FalscheArt(const JsonWert& wert, std::string_view erwartet, std::string_view ort);
// `streng`: only JSON numbers count, not strings that hold one.
std::int64_t Ganzzahl(const JsonWert& wert, std::int64_t kleinste, std::int64_t groesste, std::string_view ort,
                      bool streng = false);
double Kommazahl(const JsonWert& wert, std::string_view ort, bool streng = false);
bool Wahrheitswert(const JsonWert& wert, std::string_view ort);
std::int32_t Aufzaehlungswert(const JsonWert& wert, const Aufzaehlung& tabelle, std::string_view ort);
const std::string& Zeichenkette(const JsonWert& wert, std::string_view ort);
plattform::DatumZeit DatumZeitAus(const JsonWert& wert, std::string_view ort);
plattform::Dauer DauerAus(const JsonWert& wert, std::string_view ort);
plattform::Uhrzeit UhrzeitAus(const JsonWert& wert, std::string_view ort);
std::vector<std::uint8_t> BytesAus(const JsonWert& wert, std::string_view ort);
// The index of the member that a JSON name means: the exact name first, then (unless `exakt`)
// any letter case.
std::optional<std::size_t> FeldIndex(const std::vector<FeldInfo>& felder, std::string_view name, bool exakt);

template <class T>
void Schreibe(std::string& aus, const T& w);
template <class T>
void Lies(const JsonWert& j, T& ziel, std::string_view ort, bool streng = false);

template <IstDatensatz T>
void SchreibeDatensatz(std::string& aus, const T& r) {
    const auto& info = InfoVon<T>();
    aus.push_back('{');
    bool erstes = true;
    auto feld = [&](const auto& wert, const FeldInfo& f) {
        if (!f.InJson) return;
        if (!erstes) aus.push_back(',');
        erstes = false;
        plattform::Json::SchreibeText(aus, f.JsonName);
        aus.push_back(':');
        Schreibe(aus, wert);
    };
    std::size_t i = 0;
    std::apply([&](const auto&... felder) { (feld(felder, info.Felder[i++]), ...); }, r.Felder());
    std::size_t b = 0;
    std::apply([&](const auto&... werte) { (feld(werte, info.Berechnete[b++]), ...); }, BerechneteVon(r));
    aus.push_back('}');
}

template <class Tupel, class F, std::size_t... I>
void MitFeld(Tupel& felder, std::size_t index, F&& f, std::index_sequence<I...>) {
    ((index == I ? (f(std::get<I>(felder)), 0) : 0), ...);
}

template <IstDatensatz T>
void LiesDatensatz(const JsonWert& j, T& ziel, std::string_view ort) {
    if (!j.is_object()) FalscheArt(j, "ein Objekt", ort);
    const auto& info = InfoVon<T>();
    const bool streng = info.Form == JsonForm::Einstellungen;
    auto felder = ziel.Felder();
    constexpr auto anzahl = std::tuple_size_v<decltype(felder)>;
    for (const auto& eintrag : j.items()) {
        const auto& wert = eintrag.value();
        auto index = FeldIndex(info.Felder, eintrag.key(), streng);
        if (!index || !info.Felder[*index].InJson) continue;
        MitFeld(felder, *index, [&](auto& feld) { Lies(wert, feld, info.Felder[*index].JsonName, streng); },
                std::make_index_sequence<anzahl>{});
    }
}

template <class T>
void Schreibe(std::string& aus, const T& w) {
    if constexpr (IstOptional<T>::value) {
        if (w) Schreibe(aus, *w);
        else aus += "null";
    } else if constexpr (std::is_same_v<T, Bytes>) {
        if (!w) {
            aus += "null";
        } else {
            aus.push_back('"');
            aus += plattform::Base64::Kodiere(*w);
            aus.push_back('"');
        }
    } else if constexpr (IstGeteilt<T>::value) {
        if (w) Schreibe(aus, *w);
        else aus += "null";
    } else if constexpr (std::is_same_v<T, std::string>) {
        plattform::Json::SchreibeText(aus, w);
    } else if constexpr (std::is_same_v<T, bool>) {
        aus += w ? "true" : "false";
    } else if constexpr (IstAufzaehlung<T>) {
        if (const auto* name = TabelleVon<T>().NameVon(static_cast<std::int32_t>(w)))
            plattform::Json::SchreibeText(aus, *name);
        else
            aus += std::to_string(static_cast<std::int32_t>(w));
    } else if constexpr (std::is_integral_v<T>) {
        aus += std::to_string(w);
    } else if constexpr (std::is_floating_point_v<T>) {
        plattform::Json::SchreibeZahl(aus, w);
    } else if constexpr (std::is_same_v<T, plattform::DatumZeit> || std::is_same_v<T, plattform::Dauer> ||
                         std::is_same_v<T, plattform::Uhrzeit>) {
        aus.push_back('"');
        aus += w.Iso();
        aus.push_back('"');
    } else if constexpr (std::is_same_v<T, JsonWert>) {
        plattform::Json::Schreibe(aus, w);
    } else if constexpr (IstDatensatz<T>) {
        SchreibeDatensatz(aus, w);
    } else if constexpr (requires { typename T::mapped_type; }) {
        aus.push_back('{');
        bool erstes = true;
        for (const auto& [schluessel, wert] : w) {
            if (!erstes) aus.push_back(',');
            erstes = false;
            plattform::Json::SchreibeText(aus, schluessel);
            aus.push_back(':');
            Schreibe(aus, wert);
        }
        aus.push_back('}');
    } else if constexpr (requires { typename T::value_type; w.size(); }) {
        aus.push_back('[');
        bool erstes = true;
        for (const auto& element : w) {
            if (!erstes) aus.push_back(',');
            erstes = false;
            Schreibe(aus, element);
        }
        aus.push_back(']');
    } else {
        static_assert(sizeof(T) == 0, "Diese Art von Eigenschaft kennt das Modell nicht.");
    }
}

template <class T>
void Lies(const JsonWert& j, T& ziel, std::string_view ort, bool streng) {
    if constexpr (IstOptional<T>::value) {
        if (j.is_null()) {
            ziel.reset();
        } else {
            typename T::value_type wert{};
            Lies(j, wert, ort, streng);
            ziel = std::move(wert);
        }
    } else if constexpr (std::is_same_v<T, Bytes>) {
        if (j.is_null()) ziel = nullptr;
        else ziel = BytesVon(BytesAus(j, ort));
    } else if constexpr (IstGeteilt<T>::value) {
        if (j.is_null()) {
            ziel = nullptr;
        } else {
            std::remove_const_t<typename T::element_type> wert{};
            Lies(j, wert, ort, streng);
            ziel = std::make_shared<const std::remove_const_t<typename T::element_type>>(std::move(wert));
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        // A null for text that is never null reads as empty text.
        if (j.is_null()) ziel.clear();
        else ziel = Zeichenkette(j, ort);
    } else if constexpr (std::is_same_v<T, bool>) {
        ziel = Wahrheitswert(j, ort);
    } else if constexpr (IstAufzaehlung<T>) {
        ziel = static_cast<T>(Aufzaehlungswert(j, TabelleVon<T>(), ort));
    } else if constexpr (std::is_integral_v<T>) {
        ziel = static_cast<T>(Ganzzahl(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), ort, streng));
    } else if constexpr (std::is_floating_point_v<T>) {
        ziel = Kommazahl(j, ort, streng);
    } else if constexpr (std::is_same_v<T, plattform::DatumZeit>) {
        ziel = DatumZeitAus(j, ort);
    } else if constexpr (std::is_same_v<T, plattform::Dauer>) {
        ziel = DauerAus(j, ort);
    } else if constexpr (std::is_same_v<T, plattform::Uhrzeit>) {
        ziel = UhrzeitAus(j, ort);
    } else if constexpr (std::is_same_v<T, JsonWert>) {
        ziel = j;
    } else if constexpr (IstDatensatz<T>) {
        if (j.is_null()) ziel = T{};
        else LiesDatensatz(j, ziel, ort);
    } else if constexpr (requires { typename T::mapped_type; }) {
        if (!j.is_object()) FalscheArt(j, "ein Objekt", ort);
        ziel.clear();
        for (const auto& [schluessel, wert] : j.items()) {
            typename T::mapped_type element{};
            Lies(wert, element, ort, streng);
            ziel.insert_or_assign(schluessel, std::move(element));
        }
    } else if constexpr (requires { typename T::value_type; ziel.push_back(typename T::value_type{}); }) {
        if (!j.is_array()) FalscheArt(j, "eine Liste", ort);
        ziel.clear();
        ziel.reserve(j.size());
        for (const auto& wert : j) {
            typename T::value_type element{};
            Lies(wert, element, ort, streng);
            ziel.push_back(std::move(element));
        }
    } else {
        static_assert(sizeof(T) == 0, "Diese Art von Eigenschaft kennt das Modell nicht.");
    }
}

// A record or a list whose text begins as a value of another kind is refused by that first
// character, before the document of a large answer of the wrong kind is built. Null and
// malformed text are left to the reader.
template <class T>
void PruefeAnfang(std::string_view text) {
    if constexpr (IstOptional<T>::value) {
        PruefeAnfang<typename T::value_type>(text);
    } else if constexpr (IstDatensatz<T> ||
                         (!std::is_same_v<T, std::string> && requires { typename T::value_type; } &&
                          !requires { typename T::mapped_type; } &&
                          requires(T t) { t.push_back(typename T::value_type{}); })) {
        constexpr char Erwartet = IstDatensatz<T> ? '{' : '[';
        const auto stelle = text.find_first_not_of(" \t\r\n");
        if (stelle == std::string_view::npos) return;
        const char c = text[stelle];
        if (c == Erwartet || c == 'n') return;
        JsonWert art;
        if (c == '{') art = JsonWert::object();
        else if (c == '[') art = JsonWert::array();
        else if (c == '"') art = "";
        else if (c == 't' || c == 'f') art = false;
        else if (c == '-' || (c >= '0' && c <= '9')) art = 0;
        else return;
        FalscheArt(art, IstDatensatz<T> ? "ein Objekt" : "eine Liste", "");
    }
}

}  // namespace json

// The shared JSON context of all model records, their lists and their nullable forms.
class ModellJson {
public:
    template <class T>
    static std::string Schreibe(const T& wert) {
        std::string aus;
        json::Schreibe(aus, wert);
        return aus;
    }

    // The same JSON laid out indented, for files that people read.
    template <class T>
    static std::string SchreibeEingerueckt(const T& wert) {
        return plattform::Json::SchreibeEingerueckt(plattform::Json::Lies(Schreibe(wert)));
    }

    // Reads a record, a std::vector of records, a std::optional of a record ("null" gives none)
    // or any kind of property. JsonFehler on malformed text or a value of the wrong kind.
    template <class T>
    static T Lies(std::string_view text) {
        json::PruefeAnfang<T>(text);
        return LiesWert<T>(plattform::Json::Lies(text));
    }

    template <class T>
    static T LiesWert(const JsonWert& wert) {
        if constexpr (IstDatensatz<T> || requires(T t) { t.push_back(typename T::value_type{}); }) {
            if (wert.is_null()) json::FalscheArt(wert, IstDatensatz<T> ? "ein Objekt" : "eine Liste", "");
        }
        T ergebnis{};
        json::Lies(wert, ergebnis, "");
        return ergebnis;
    }

    template <class T>
    static JsonWert AlsWert(const T& wert) {
        return plattform::Json::Lies(Schreibe(wert));
    }
};

}  // namespace orvane::modell
