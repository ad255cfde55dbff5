#pragma once

// Model records: the value records of plattform/Datensatz.h with the model JSON on top. A record is an aggregate whose public members are its stored properties in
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
#include "plattform/Datensatz.h"
#include "plattform/Json.h"
#include "plattform/Text.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

using plattform::BerechneteVon;
using plattform::DruckeDatensatz;
using plattform::DruckeWert;
using plattform::Gedruckt;
using plattform::Hash64;
using plattform::HashCode;
using plattform::IstDatensatz;
using plattform::IstGeteilt;
using plattform::IstOptional;
using plattform::TextHash;
using plattform::WertHash;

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

namespace detail {
template <class T>
constexpr std::string_view NichtInJsonText() {
    if constexpr (requires { T::DatensatzNichtInJson; }) return T::DatensatzNichtInJson;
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
        T::DatensatzName, T::DatensatzFelder, plattform::detail::BerechnetText<T>(), detail::NichtInJsonText<T>(),
        plattform::detail::VerdecktText<T>(), detail::JsonNamenText<T>(), detail::FormVon<T>()});
    return info;
}

}  // namespace orvane::modell

#define ORVANE_NICHT_IN_JSON(...) static constexpr std::string_view DatensatzNichtInJson = #__VA_ARGS__;

// JSON names that differ from the derived ones: ORVANE_JSON_NAMEN(GeheimnisOrte = geheimnisorte).
#define ORVANE_JSON_NAMEN(...) static constexpr std::string_view DatensatzJsonNamen = #__VA_ARGS__;

// The JSON form of a record other than the model form: ORVANE_JSON_FORM(Einstellungen).
#define ORVANE_JSON_FORM(Form) \
    static constexpr ::orvane::modell::JsonForm DatensatzForm = ::orvane::modell::JsonForm::Form;
