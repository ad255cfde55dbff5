#pragma once

// Value records. A record is an aggregate whose public members are its stored properties in
// declaration order; one declaration inside the struct lists the members once and the generic
// parts follow from that list:
//
//   struct Punkt {
//       double X = 0;
//       double Y = 0;
//       ORVANE_DATENSATZ(Punkt, X, Y)
//   };
//
// gives == (doubles equal when == holds or both are NaN), the 32-bit hash code (HashCode,
// std::hash; every NaN and both zeros hash alike), and the printed form "Punkt { X = 1, Y = 2 }"
// (Gedruckt, operator<<). Computed members are listed with ORVANE_BERECHNET(Name(), ...), members
// printed as "***" with ORVANE_VERDECKT(Name, ...), members left out of the printed form
// with ORVANE_UNGEDRUCKT(Name, ...). The model's JSON form sits on top of this in
// modell/Datensatz.h.
//
// Shared members (std::shared_ptr) compare and hash by identity. Enumerations print through an
// ADL function `WertName(e)` when their namespace has one, else as their number; a shared member
// whose target has an ADL `WertName(const T&)` prints that, lists and maps print "Liste",
// "Tabelle", byte arrays "Bytes".

#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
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

#include "plattform/Json.h"
#include "plattform/Text.h"
#include "plattform/Zeit.h"

namespace orvane::plattform {

// The member names of a declaration, in order.
std::vector<std::string> DatensatzNamen(std::string_view liste);

struct Satzbild {
    std::vector<std::string> Felder;
    std::vector<std::string> Berechnete;
    std::vector<bool> FeldVerdeckt;
    std::vector<bool> BerechnetVerdeckt;
    std::vector<bool> FeldGedruckt;
    std::uint32_t Saat = 0;
};

Satzbild ErzeugeSatzbild(std::string_view typ, std::string_view felder, std::string_view berechnet,
                         std::string_view verdeckt, std::string_view ungedruckt = {});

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
constexpr std::string_view VerdecktText() {
    if constexpr (requires { T::DatensatzVerdeckt; }) return T::DatensatzVerdeckt;
    else return {};
}
template <class T>
constexpr std::string_view UngedrucktText() {
    if constexpr (requires { T::DatensatzUngedruckt; }) return T::DatensatzUngedruckt;
    else return {};
}
}  // namespace detail

template <IstDatensatz T>
const Satzbild& SatzbildVon() {
    static const Satzbild bild = ErzeugeSatzbild(T::DatensatzName, T::DatensatzFelder,
                                                 detail::BerechnetText<T>(), detail::VerdecktText<T>(),
                                                 detail::UngedrucktText<T>());
    return bild;
}

template <class T>
auto BerechneteVon(const T& r) {
    if constexpr (requires { r.Berechnete(); }) return r.Berechnete();
    else return std::tuple<>();
}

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

// ---- Equality ----

template <class T>
bool WertGleich(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (IstOptional<T>::value) {
        if (a.has_value() != b.has_value()) return false;
        return !a || WertGleich(*a, *b);
    } else {
        return a == b;
    }
}

template <IstDatensatz T>
bool FelderGleich(const T& a, const T& b) {
    return std::apply([&](const auto&... x) {
        return std::apply([&](const auto&... y) { return (WertGleich(x, y) && ...); }, b.Felder());
    }, a.Felder());
}

// ---- Hash ----

template <class T>
std::int32_t WertHash(const T& w);

template <IstDatensatz T>
std::int32_t HashCode(const T& r) {
    std::uint32_t h = SatzbildVon<T>().Saat;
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
        // Equal values hash alike: -0 as 0, every NaN as one.
        double d = w == 0 ? 0.0 : std::isnan(w) ? std::numeric_limits<double>::quiet_NaN() : double(w);
        std::int64_t bits;
        static_assert(sizeof bits == sizeof d);
        std::memcpy(&bits, &d, sizeof d);
        return Hash64(bits);
    } else if constexpr (std::is_same_v<T, DatumZeit>) {
        return Hash64(w.UtcTicks());
    } else if constexpr (std::is_same_v<T, Dauer> || std::is_same_v<T, Uhrzeit>) {
        return Hash64(w.AlleTicks());
    } else if constexpr (std::is_same_v<T, JsonWert>) {
        return TextHash(Json::Schreibe(w));
    } else if constexpr (IstDatensatz<T>) {
        return HashCode(w);
    } else {
        static_assert(sizeof(T) == 0, "Diese Art von Eigenschaft kennt der Datensatz nicht.");
    }
}

// ---- Printed form ----

template <class T>
void DruckeWert(std::string& aus, const T& w);
template <IstDatensatz T>
void DruckeDatensatz(std::string& aus, const T& r);

template <class T>
void DruckeWert(std::string& aus, const T& w) {
    if constexpr (IstOptional<T>::value) {
        if (w) DruckeWert(aus, *w);
    } else if constexpr (std::is_same_v<T, std::shared_ptr<const std::vector<std::uint8_t>>>) {
        if (w) aus += "Bytes";
    } else if constexpr (IstGeteilt<T>::value) {
        using Inhalt = std::remove_const_t<typename T::element_type>;
        // An untyped object (shared_ptr<void>) has no reference form; clang refuses the test below.
        if constexpr (std::is_void_v<Inhalt>) {
            if (w) aus += "Objekt";
        } else if constexpr (requires(const Inhalt& i) { { WertName(i) } -> std::convertible_to<std::string>; }) {
            if (w) aus += WertName(*w);
        } else {
            if (w) aus += (requires { typename Inhalt::mapped_type; }) ? "Tabelle" : "Liste";
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        aus += w;
    } else if constexpr (std::is_same_v<T, bool>) {
        aus += w ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (requires { { WertName(w) } -> std::convertible_to<std::string>; })
            aus += WertName(w);
        else
            aus += std::to_string(static_cast<std::underlying_type_t<T>>(w));
    } else if constexpr (std::is_integral_v<T>) {
        aus += std::to_string(w);
    } else if constexpr (std::is_floating_point_v<T>) {
        aus += Text::Zahl(w);
    } else if constexpr (std::is_same_v<T, DatumZeit> || std::is_same_v<T, Dauer> || std::is_same_v<T, Uhrzeit>) {
        aus += w.Gedruckt();
    } else if constexpr (std::is_same_v<T, JsonWert>) {
        Json::Schreibe(aus, w);
    } else if constexpr (IstDatensatz<T>) {
        DruckeDatensatz(aus, w);
    } else {
        static_assert(sizeof(T) == 0, "Diese Art von Eigenschaft kennt der Datensatz nicht.");
    }
}

template <IstDatensatz T>
void DruckeDatensatz(std::string& aus, const T& r) {
    const auto& bild = SatzbildVon<T>();
    aus += T::DatensatzName;
    aus += " { ";
    std::size_t i = 0;
    auto drucke = [&](const auto& wert, const std::string& name, bool verdeckt, bool gedruckt = true) {
        if (!gedruckt) return;
        if (i++ > 0) aus += ", ";
        aus += name;
        aus += " = ";
        if (verdeckt) aus += "***";
        else DruckeWert(aus, wert);
    };
    std::size_t f = 0;
    std::apply([&](const auto&... felder) {
        ((drucke(felder, bild.Felder[f], bild.FeldVerdeckt[f], bild.FeldGedruckt[f]), ++f), ...);
    }, r.Felder());
    std::size_t b = 0;
    std::apply([&](const auto&... werte) {
        ((drucke(werte, bild.Berechnete[b], bild.BerechnetVerdeckt[b]), ++b), ...);
    }, BerechneteVon(r));
    aus += " }";
}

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

}  // namespace orvane::plattform

template <orvane::plattform::IstDatensatz T>
struct std::hash<T> {
    std::size_t operator()(const T& r) const noexcept {
        return static_cast<std::uint32_t>(orvane::plattform::HashCode(r));
    }
};

#define ORVANE_DATENSATZ(Typ, ...)                                                             \
    static constexpr std::string_view DatensatzName = #Typ;                                    \
    static constexpr std::string_view DatensatzFelder = #__VA_ARGS__;                          \
    auto Felder() const { return std::tie(__VA_ARGS__); }                                      \
    auto Felder() { return std::tie(__VA_ARGS__); }                                            \
    friend bool operator==(const Typ& a, const Typ& b) {                                       \
        return ::orvane::plattform::FelderGleich(a, b);                                        \
    }                                                                                          \
    friend std::ostream& operator<<(std::ostream& aus, const Typ& r) {                         \
        return ::orvane::plattform::DruckeDatensatz(aus, r);                                   \
    }

// Computed members, written as calls: ORVANE_BERECHNET(IstFertig(), Anzeige()).
#define ORVANE_BERECHNET(...)                                                                  \
    static constexpr std::string_view DatensatzBerechnet = #__VA_ARGS__;                       \
    auto Berechnete() const { return std::make_tuple(__VA_ARGS__); }

#define ORVANE_VERDECKT(...) static constexpr std::string_view DatensatzVerdeckt = #__VA_ARGS__;

// Members that take part in == and the hash but not in the printed form.
#define ORVANE_UNGEDRUCKT(...) static constexpr std::string_view DatensatzUngedruckt = #__VA_ARGS__;
