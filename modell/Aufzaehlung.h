#pragma once

// Enumerations of the model: an `enum class` over 32-bit values together with its name table,
// both from one declaration:
//
//   ORVANE_AUFZAEHLUNG(AufgabenStand, Offen, InArbeit, Fertig, Blockiert)
//
// Members may carry fixed values (`Nie = 4`). A value that names no member stays as it is; it
// prints and travels as its number.

#include <concepts>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace orvane::modell {

class Aufzaehlung {
public:
    struct Mitglied {
        std::string Name;
        std::int32_t Wert;
    };

    // `deklaration` is the member list as written in the source, "A, B = 4, C".
    Aufzaehlung(std::string_view typname, std::string_view deklaration);

    std::string_view Typname() const { return typname_; }
    const std::vector<Mitglied>& Mitglieder() const { return mitglieder_; }
    // The first member with this value, or null.
    const std::string* NameVon(std::int32_t wert) const;
    // The member name, or the value in decimal digits when no member has it.
    std::string NameOderZahl(std::int32_t wert) const;
    // One name: the exact letter case first, then any letter case.
    std::optional<std::int32_t> WertVon(std::string_view name) const;
    // Names separated by commas (values combined) or a number; null when a piece names nothing.
    std::optional<std::int32_t> Lies(std::string_view text) const;

private:
    std::string typname_;
    std::vector<Mitglied> mitglieder_;
};

template <class E>
concept IstAufzaehlung = std::is_enum_v<E> && requires(E e) {
    { AufzaehlungVon(e) } -> std::same_as<const Aufzaehlung&>;
};

template <IstAufzaehlung E>
const Aufzaehlung& TabelleVon() {
    return AufzaehlungVon(E{});
}

template <IstAufzaehlung E>
std::string Name(E wert) {
    return TabelleVon<E>().NameOderZahl(static_cast<std::int32_t>(wert));
}

}  // namespace orvane::modell

#define ORVANE_AUFZAEHLUNG(Typ, ...)                                                           \
    enum class Typ : std::int32_t { __VA_ARGS__ };                                             \
    inline const ::orvane::modell::Aufzaehlung& AufzaehlungVon(Typ) {                          \
        static const ::orvane::modell::Aufzaehlung tabelle(#Typ, #__VA_ARGS__);                \
        return tabelle;                                                                        \
    }                                                                                          \
    inline std::string WertName(Typ wert) {                                                    \
        return AufzaehlungVon(wert).NameOderZahl(static_cast<std::int32_t>(wert));             \
    }                                                                                          \
    inline std::ostream& operator<<(std::ostream& aus, Typ wert) {                             \
        return aus << AufzaehlungVon(wert).NameOderZahl(static_cast<std::int32_t>(wert));              \
    }
