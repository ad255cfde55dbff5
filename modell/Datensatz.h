#pragma once

// Model records. A record is an aggregate whose public members are its stored properties in
// declaration order, with default member initialisers for the defaults; one declaration inside the
// struct lists the members once and everything generic follows from that list:
//
//   struct Aufgabe {
//       std::string Projekt;
//       AufgabenStand Stand{};
//       std::optional<std::string> Verweis;
//       ORVANE_DATENSATZ(Aufgabe, Projekt, Stand, Verweis)
//   };
//
// gives ==, the 32-bit hash code (HashCode, std::hash), the printed form "Aufgabe { Projekt = x,
// Stand = Offen, Verweis =  }" (Gedruckt, operator<<) and the model JSON (ModellJson). Computed
// members are member functions listed with ORVANE_BERECHNET(Name(), ...); properties left out of
// JSON with ORVANE_NICHT_IN_JSON(Name, ...); properties that must not show in the printed form
// (keys, codes, passwords) with ORVANE_VERDECKT(Name, ...), which prints them as "***".
//
// Kinds of property: std::string (text that is never null), std::optional<std::string> (text
// that may be null), std::int32_t, std::int64_t, double, bool, enumerations of
// ORVANE_AUFZAEHLUNG, plattform::DatumZeit, plattform::Dauer, plattform::Uhrzeit, std::optional
// of any of these, nested records (by value or std::optional), Liste<T>, Tabelle<T>, Bytes, and
// plattform::JsonWert for a member that holds any JSON value.
// Lists, maps and byte arrays are shared immutable instances: a copy shares them, and equality
// compares the instance, not the content.

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "modell/Aufzaehlung.h"
#include "plattform/Json.h"
#include "plattform/Text.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

template <class T>
using Liste = std::shared_ptr<const std::vector<T>>;
template <class T>
using Tabelle = std::shared_ptr<const std::map<std::string, T>>;
using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

template <class T>
Liste<T> ListeVon(std::vector<T> elemente) {
    return std::make_shared<const std::vector<T>>(std::move(elemente));
}
template <class T>
Liste<T> ListeVon(std::initializer_list<T> elemente) {
    return std::make_shared<const std::vector<T>>(elemente);
}
inline Liste<std::string> TexteVon(std::initializer_list<std::string> elemente) { return ListeVon(elemente); }
template <class T>
Tabelle<T> TabelleVon(std::map<std::string, T> eintraege) {
    return std::make_shared<const std::map<std::string, T>>(std::move(eintraege));
}
inline Bytes BytesVon(std::vector<std::uint8_t> bytes) {
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

// How a record's members are named and read in JSON. `Modell` is the form in which records travel
// between the programs and the central service: camelCase names read in any letter case, numbers
// also from strings. `Einstellungen` is the form of settings files: snake_case names matched
// exactly, numbers only as JSON numbers, computed members not written.
enum class JsonForm { Modell, Einstellungen };

// What the declaration says about one member.
struct FeldInfo {
    std::string Name;
    std::string JsonName;
    bool InJson = true;
    bool Verdeckt = false;
};

struct DatensatzInfo {
    std::vector<FeldInfo> Felder;
    std::vector<FeldInfo> Berechnete;
    JsonForm Form = JsonForm::Modell;
    std::uint32_t Saat = 0;
};

// The camelCase form of a property name: a leading run of capitals is lower-cased as a whole,
// except the last capital of a run that goes on with a small letter ("URLWert" -> "urlWert").
std::string JsonNameVon(std::string_view name);
// The snake_case form: "RechteModus" -> "rechte_modus".
std::string SchlangenNameVon(std::string_view name);

// The texts of a record's declaration macros.
struct Deklaration {
    std::string_view Typ;
    std::string_view Felder;
    std::string_view Berechnet;
    std::string_view NichtInJson;
    std::string_view Verdeckt;
    // "Name = jsonname, ..." for members whose JSON name is not the derived one.
    std::string_view JsonNamen;
    JsonForm Form = JsonForm::Modell;
};

DatensatzInfo ErzeugeInfo(const Deklaration& deklaration);

template <class T>
concept IstDatensatz = requires(const T& r) {
    { T::DatensatzName } -> std::convertible_to<std::string_view>;
    r.Felder();
};

namespace detail {
template <class T>
constexpr std::string_view BerechnetText() {
    if constexpr (requires { T::DatensatzBerechnet; }) return T::DatensatzBerechnet;
    else return {};
}
template <class T>
constexpr std::string_view NichtInJsonText() {
    if constexpr (requires { T::DatensatzNichtInJson; }) return T::DatensatzNichtInJson;
    else return {};
}
template <class T>
constexpr std::string_view VerdecktText() {
    if constexpr (requires { T::DatensatzVerdeckt; }) return T::DatensatzVerdeckt;
    else return {};
}
template <class T>
constexpr std::string_view JsonNamenText() {
    if constexpr (requires { T::DatensatzJsonNamen; }) return T::DatensatzJsonNamen;
    else return {};
}
template <class T>
constexpr JsonForm FormVon() {
    if constexpr (requires { T::DatensatzForm; }) return T::DatensatzForm;
    else return JsonForm::Modell;
}
}  // namespace detail

template <IstDatensatz T>
const DatensatzInfo& InfoVon() {
    static const DatensatzInfo info = ErzeugeInfo(Deklaration{
        T::DatensatzName, T::DatensatzFelder, detail::BerechnetText<T>(), detail::NichtInJsonText<T>(),
        detail::VerdecktText<T>(), detail::JsonNamenText<T>(), detail::FormVon<T>()});
    return info;
}

template <class T>
auto BerechneteVon(const T& r) {
    if constexpr (requires { r.Berechnete(); }) return r.Berechnete();
    else return std::tuple<>();
}

// ---- Value kinds: hash and printed form ----

template <class T>
struct IstOptional : std::false_type {};
template <class T>
struct IstOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IstGeteilt : std::false_type {};
template <class T>
struct IstGeteilt<std::shared_ptr<T>> : std::true_type {};

inline std::int32_t Hash64(std::int64_t wert) {
    auto u = static_cast<std::uint64_t>(wert);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(u) ^ static_cast<std::uint32_t>(u >> 32));
}
std::int32_t TextHash(std::string_view text);

template <class T>
std::int32_t WertHash(const T& w);
template <class T>
void DruckeWert(std::string& aus, const T& w);
template <IstDatensatz T>
void DruckeDatensatz(std::string& aus, const T& r);

template <IstDatensatz T>
std::int32_t HashCode(const T& r) {
    std::uint32_t h = InfoVon<T>().Saat;
    std::apply([&](const auto&... felder) {
        ((h = h * 0xA5555529u + static_cast<std::uint32_t>(WertHash(felder))), ...);
    }, r.Felder());
    return static_cast<std::int32_t>(h);
}

template <class T>
std::int32_t WertHash(const T& w) {
    if constexpr (IstOptional<T>::value) {
        return w ? WertHash(*w) : 0;
    } else if constexpr (IstGeteilt<T>::value) {
        return Hash64(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(w.get())));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return TextHash(w);
    } else if constexpr (std::is_same_v<T, bool>) {
        return w ? 1 : 0;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::int32_t>(w);
    } else if constexpr (std::is_integral_v<T>) {
        return Hash64(static_cast<std::int64_t>(w));
    } else if constexpr (std::is_floating_point_v<T>) {
        double d = w == 0 ? 0.0 : w;  // -0 equals 0
        std::int64_t bits;
        static_assert(sizeof bits == sizeof d);
        std::memcpy(&bits, &d, sizeof d);
        return Hash64(bits);
    } else if constexpr (std::is_same_v<T, plattform::DatumZeit>) {
        return Hash64(w.UtcTicks());
    } else if constexpr (std::is_same_v<T, plattform::Dauer> || std::is_same_v<T, plattform::Uhrzeit>) {
        return Hash64(w.AlleTicks());
    } else if constexpr (std::is_same_v<T, plattform::JsonWert>) {
        return TextHash(plattform::Json::Schreibe(w));
    } else if constexpr (IstDatensatz<T>) {
        return HashCode(w);
    } else {
        static_assert(sizeof(T) == 0, "Diese Art von Eigenschaft kennt das Modell nicht.");
    }
}

void DruckeZahl(std::string& aus, double wert);

template <class T>
void DruckeWert(std::string& aus, const T& w) {
    if constexpr (IstOptional<T>::value) {
        if (w) DruckeWert(aus, *w);
    } else if constexpr (std::is_same_v<T, Bytes>) {
        if (w) aus += "Bytes";
    } else if constexpr (IstGeteilt<T>::value) {
        using Inhalt = std::remove_const_t<typename T::element_type>;
        if (w) aus += (requires { typename Inhalt::mapped_type; }) ? "Tabelle" : "Liste";
    } else if constexpr (std::is_same_v<T, std::string>) {
        aus += w;
    } else if constexpr (std::is_same_v<T, bool>) {
        aus += w ? "True" : "False";
    } else if constexpr (IstAufzaehlung<T>) {
        aus += Name(w);
    } else if constexpr (std::is_integral_v<T>) {
        aus += std::to_string(w);
    } else if constexpr (std::is_floating_point_v<T>) {
        DruckeZahl(aus, w);
    } else if constexpr (std::is_same_v<T, plattform::DatumZeit> || std::is_same_v<T, plattform::Dauer> ||
                         std::is_same_v<T, plattform::Uhrzeit>) {
        aus += w.Gedruckt();
    } else if constexpr (std::is_same_v<T, plattform::JsonWert>) {
        plattform::Json::Schreibe(aus, w);
    } else if constexpr (IstDatensatz<T>) {
        DruckeDatensatz(aus, w);
    } else {
        static_assert(sizeof(T) == 0, "Diese Art von Eigenschaft kennt das Modell nicht.");
    }
}

template <IstDatensatz T>
void DruckeDatensatz(std::string& aus, const T& r) {
    const auto& info = InfoVon<T>();
    aus += T::DatensatzName;
    aus += " { ";
    std::size_t i = 0;
    auto drucke = [&](const auto& wert, const FeldInfo& feld) {
        if (i++ > 0) aus += ", ";
        aus += feld.Name;
        aus += " = ";
        if (feld.Verdeckt) aus += "***";
        else DruckeWert(aus, wert);
    };
    std::size_t f = 0;
    std::apply([&](const auto&... felder) { (drucke(felder, info.Felder[f++]), ...); }, r.Felder());
    std::size_t b = 0;
    std::apply([&](const auto&... werte) { (drucke(werte, info.Berechnete[b++]), ...); }, BerechneteVon(r));
    aus += " }";
}

// The printed form of a record.
template <IstDatensatz T>
std::string Gedruckt(const T& r) {
    std::string aus;
    DruckeDatensatz(aus, r);
    return aus;
}

template <IstDatensatz T>
std::ostream& DruckeDatensatz(std::ostream& aus, const T& r) {
    return aus << Gedruckt(r);
}

}  // namespace orvane::modell

template <orvane::modell::IstDatensatz T>
struct std::hash<T> {
    std::size_t operator()(const T& r) const noexcept {
        return static_cast<std::uint32_t>(orvane::modell::HashCode(r));
    }
};

#define ORVANE_DATENSATZ(Typ, ...)                                                             \
    static constexpr std::string_view DatensatzName = #Typ;                                    \
    static constexpr std::string_view DatensatzFelder = #__VA_ARGS__;                          \
    auto Felder() const { return std::tie(__VA_ARGS__); }                                      \
    auto Felder() { return std::tie(__VA_ARGS__); }                                            \
    bool operator==(const Typ&) const = default;                                               \
    friend std::ostream& operator<<(std::ostream& aus, const Typ& r) {                         \
        return ::orvane::modell::DruckeDatensatz(aus, r);                                      \
    }

// Computed members, written as calls: ORVANE_BERECHNET(IstFertig(), Anzeige()).
#define ORVANE_BERECHNET(...)                                                                  \
    static constexpr std::string_view DatensatzBerechnet = #__VA_ARGS__;                       \
    auto Berechnete() const { return std::make_tuple(__VA_ARGS__); }

#define ORVANE_NICHT_IN_JSON(...) static constexpr std::string_view DatensatzNichtInJson = #__VA_ARGS__;

#define ORVANE_VERDECKT(...) static constexpr std::string_view DatensatzVerdeckt = #__VA_ARGS__;

// JSON names that differ from the derived ones: ORVANE_JSON_NAMEN(GeheimnisOrte = geheimnisorte).
#define ORVANE_JSON_NAMEN(...) static constexpr std::string_view DatensatzJsonNamen = #__VA_ARGS__;

// The JSON form of a record other than the model form: ORVANE_JSON_FORM(Einstellungen).
#define ORVANE_JSON_FORM(Form) \
    static constexpr ::orvane::modell::JsonForm DatensatzForm = ::orvane::modell::JsonForm::Form;
