// Reading what an agent program printed: the answer, the token usage and the total.
//
// "agy", "claude" and "gemini" print one JSON object as their result, often after lines of
// progress; "codex" and "copilot" print plain text. The result line is the last line that begins
// with "{". Everything is outside input: a value of an unexpected kind means "not reported".

#include "ki/KiAbo.h"

#include <cmath>
#include <limits>
#include <set>

#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Text.h"

namespace orvane::ki {

using plattform::JsonWert;
using plattform::Text;

namespace {

constexpr std::string_view kKeineAntwort = "(Die KI hat keine Antwort geliefert.)";

// A figure of the wrong kind, or a sum beyond 64 bits.
struct FalscheArt {};

bool mitJson(std::string_view name) { return KiAbo::MitJson(name); }

// A later line beginning with "{" replaces an earlier one whether or not it parses. When the last
// one is malformed, `dokument` does not go back to an earlier candidate.
std::optional<std::string_view> ergebniszeile(std::string_view ausgabe) {
    std::optional<std::string_view> letzte;
    for (std::string_view zeile : Text::Teile(ausgabe, '\n')) {
        zeile = Text::Getrimmt(zeile);
        if (zeile.starts_with('{')) letzte = zeile;
    }
    return letzte;
}

std::optional<JsonWert> dokument(std::string_view ausgabe) {
    const auto zeile = ergebniszeile(ausgabe);
    if (!zeile) return std::nullopt;
    try {
        auto wert = plattform::Json::Lies(*zeile);
        if (wert.is_object()) return wert;
    } catch (const plattform::JsonFehler&) {
    }
    return std::nullopt;
}

// Gives null for a missing member and also when `objekt` is no object, so list elements of any
// kind may be passed in. A member holding JSON null is found, not missing. The pointer leads into
// `objekt` and must not outlive it.
const JsonWert* feld(const JsonWert& objekt, const char* name) {
    if (!objekt.is_object()) return nullptr;
    const auto it = objekt.find(name);
    return it == objekt.end() ? nullptr : &*it;
}

const std::string* textFeld(const JsonWert& objekt, const char* name) {
    const JsonWert* wert = feld(objekt, name);
    return wert != nullptr && wert->is_string() ? &wert->get_ref<const std::string&>() : nullptr;
}

// A whole number that fits 64 bits; a missing one counts 0.
std::int64_t ganzzahl(const JsonWert& objekt, const char* name) {
    const JsonWert* wert = feld(objekt, name);
    if (wert == nullptr) return 0;
    // `is_number_integer` holds for unsigned values too, so those are told apart and checked
    // against the signed maximum: 2^63 - 1 passes, 2^63 throws. A number written as 3.0 is a float
    // and throws as well.
    if (wert->is_number_integer() && !wert->is_number_unsigned()) return wert->get<std::int64_t>();
    if (wert->is_number_unsigned() && wert->get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max())
        return static_cast<std::int64_t>(wert->get<std::uint64_t>());
    throw FalscheArt{};
}

// Signed overflow is undefined behaviour in C++, so the builtin detects it. `NutzungAus` and
// `TokensAus` catch the throw and report nothing instead of a wrapped figure.
std::int64_t plus(std::int64_t a, std::int64_t b) {
    std::int64_t summe = 0;
    if (__builtin_add_overflow(a, b, &summe)) throw FalscheArt{};
    return summe;
}

std::int64_t minus(std::int64_t a, std::int64_t b) {
    std::int64_t differenz = 0;
    if (__builtin_sub_overflow(a, b, &differenz)) throw FalscheArt{};
    return differenz;
}

// Keeps "no usage" (null) apart from a usage of the wrong kind (throws). A JSON null counts as the
// wrong kind, and in `AusDokument` the throw makes the whole result fall back to the printed text.
const JsonWert* nutzungVon(const JsonWert& dokument) {
    const JsonWert* nutzung = feld(dokument, "usage");
    if (nutzung != nullptr && !nutzung->is_object()) throw FalscheArt{};
    return nutzung;
}

// The distinct names of the refused actions; elements without a name are left out.
std::optional<std::string> abgelehnt(const JsonWert& dokument) {
    const JsonWert* liste = feld(dokument, "denied_actions");
    if (liste == nullptr || !liste->is_array() || liste->empty()) return std::nullopt;
    std::string namen;
    std::set<std::string> gesehen;
    for (const auto& element : *liste) {
        const std::string* name = textFeld(element, "display_name");
        if (name == nullptr) name = textFeld(element, "action");
        // `insert` tells whether the name is new, so the order of first appearance is kept:
        // "Shell", "Edit", "Shell" gives "Shell, Edit".
        if (name == nullptr || !gesehen.insert(*name).second) continue;
        if (!namen.empty()) namen += ", ";
        namen += *name;
    }
    // When no element of a non-empty list has a name, this is an empty string and not none, so
    // callers still see that something was refused.
    return namen;
}

// Accepts fractions as well, unlike `ganzzahl`: the figure is only shown in the log line, not
// added up.
std::string zahl(const JsonWert& wert) {
    if (!wert.is_number()) throw FalscheArt{};
    return plattform::Json::Schreibe(wert);
}

std::string angaben(const JsonWert& dokument, std::string_view bezeichnung) {
    std::string zeile(bezeichnung);
    auto fuege = [&](const std::string& teil) { zeile += ", " + teil; };
    if (const JsonWert* nutzung = nutzungVon(dokument)) {
        // The total wins where it is reported. Otherwise both parts are needed: 1200 and 300 give
        // "1200 + 300 Tokens", while one part alone adds nothing.
        if (const JsonWert* gesamt = feld(*nutzung, "total_tokens")) {
            fuege(zahl(*gesamt) + " Tokens");
        } else {
            const JsonWert* ein = feld(*nutzung, "input_tokens");
            const JsonWert* aus = feld(*nutzung, "output_tokens");
            if (ein != nullptr && aus != nullptr) fuege(zahl(*ein) + " + " + zahl(*aus) + " Tokens");
        }
    }
    if (const JsonWert* dauer = feld(dokument, "duration_seconds")) {
        if (!dauer->is_number()) throw FalscheArt{};
        fuege(Text::Zahl(std::round(dauer->get<double>())) + " s");
    }
    if (auto namen = abgelehnt(dokument)) fuege("abgelehnt: " + *namen);
    return zeile;
}

}  // namespace

bool KiAbo::MitJson(std::string_view name) { return name == "agy" || name == "claude" || name == "gemini"; }

std::string_view KiAbo::Antwortfeld(std::string_view name) { return name == "claude" ? "result" : "response"; }

// The order of the checks matters. A reported error raises even when an answer is present; a
// non-blank answer then passes even if actions were refused, which `angaben` still lists. Refused
// actions raise only when there is no usable answer.
void KiAbo::AgyFehler(const std::optional<JsonWert>& dokument, std::string_view bezeichnung) {
    if (!dokument) return;
    const std::string* status = textFeld(*dokument, "status");
    if (status != nullptr && *status == "ERROR") {
        const std::string* fehler = textFeld(*dokument, "error");
        throw plattform::UngueltigeOperation(std::string(bezeichnung) + " meldet einen Fehler: " +
                                             (fehler != nullptr && !fehler->empty() ? *fehler : "ohne Angabe"));
    }
    const std::string* antwort = textFeld(*dokument, "response");
    if (antwort != nullptr && !Text::IstLeer(*antwort)) return;
    if (auto namen = abgelehnt(*dokument)) {
        throw plattform::UngueltigeOperation(
            std::string(bezeichnung) +
            " hat keine Antwort geliefert: es wollte ein Werkzeug benutzen, das ohne Rückfrage nicht erlaubt ist (" +
            *namen + "), und hat abgebrochen.");
    }
}

// For an agent without JSON output no line is searched, so a plain text answer that contains a
// line with "{" stays whole. An exception from `AgyFehler` passes through to the caller.
KiAntwort KiAbo::Auswerten(std::string_view name, std::string_view ausgabe, std::string_view bezeichnung) {
    if (auto antwort = AusErgebniszeile(name, mitJson(name) ? ergebniszeile(ausgabe) : std::nullopt, bezeichnung))
        return *std::move(antwort);
    return {std::string(Text::Getrimmt(ausgabe)), std::string(bezeichnung)};
}

std::optional<KiAntwort> KiAbo::AusErgebniszeile(std::string_view name, std::optional<std::string_view> zeile,
                                                 std::string_view bezeichnung) {
    if (!mitJson(name)) return std::nullopt;
    return AusDokument(name, zeile ? dokument(*zeile) : std::nullopt, bezeichnung);
}

std::optional<KiAntwort> KiAbo::AusDokument(std::string_view name, const std::optional<JsonWert>& gelesen,
                                            std::string_view bezeichnung) {
    if (!mitJson(name)) return std::nullopt;
    // Must come before the fallbacks below, or a reported failure would reach the user as if it
    // were an answer.
    if (name == "agy") AgyFehler(gelesen, bezeichnung);
    if (!gelesen) return std::nullopt;
    // `feld` takes a C string and a view need not end in a zero byte; the temporary string lives
    // until the call has returned.
    const std::string* antwort = textFeld(*gelesen, std::string(Antwortfeld(name)).c_str());
    if (antwort == nullptr) return std::nullopt;
    try {
        // An empty answer is replaced by a fixed sentence, but one of blanks only is kept. A
        // malformed figure in `angaben` discards the whole result, not just the details.
        return KiAntwort{antwort->empty() ? std::string(kKeineAntwort) : *antwort, angaben(*gelesen, bezeichnung)};
    } catch (const FalscheArt&) {
        return std::nullopt;
    }
}

std::optional<KiNutzung> KiAbo::Nutzung(std::string_view name, std::string_view ausgabe) {
    if (!mitJson(name)) return std::nullopt;
    return NutzungAus(name, dokument(ausgabe));
}

// Splits the usage into four parts that do not overlap. A missing member counts 0, whereas one of
// the wrong kind makes the entire usage none.
std::optional<KiNutzung> KiAbo::NutzungAus(std::string_view name, const std::optional<JsonWert>& gelesen) {
    if (!mitJson(name) || !gelesen) return std::nullopt;
    try {
        const JsonWert* nutzung = nutzungVon(*gelesen);
        if (nutzung == nullptr) return std::nullopt;
        KiNutzung ergebnis;
        if (name == "claude") {
            ergebnis = {.Eingabe = ganzzahl(*nutzung, "input_tokens"),
                        .CacheLesen = ganzzahl(*nutzung, "cache_read_input_tokens"),
                        .CacheSchreiben = ganzzahl(*nutzung, "cache_creation_input_tokens"),
                        .Ausgabe = ganzzahl(*nutzung, "output_tokens")};
        } else {
            ergebnis.Ausgabe = ganzzahl(*nutzung, "output_tokens");
            ergebnis.CacheLesen = ganzzahl(*nutzung, "cache_read_tokens");
            // Fresh input is what the total leaves after output and cache reads: 1000 - 200 - 300
            // = 500. With a total of 400 the difference would be -100 and is raised to 0.
            if (feld(*nutzung, "total_tokens") != nullptr)
                ergebnis.Eingabe = std::max<std::int64_t>(
                    0, minus(minus(ganzzahl(*nutzung, "total_tokens"), ergebnis.Ausgabe), ergebnis.CacheLesen));
            else
                ergebnis.Eingabe = ganzzahl(*nutzung, "input_tokens");
        }
        // Also proves that the four parts together fit 64 bits, as `plus` throws otherwise; the
        // result is given out only after that.
        const std::int64_t summe =
            plus(plus(plus(ergebnis.Eingabe, ergebnis.CacheLesen), ergebnis.CacheSchreiben), ergebnis.Ausgabe);
        // Zeros throughout count as "not reported" for these agents, while for "claude" they are
        // returned as a real usage.
        if (name != "claude" && summe == 0) return std::nullopt;
        return ergebnis;
    } catch (const FalscheArt&) {
        return std::nullopt;
    }
}

KiTokens KiAbo::Tokens(std::string_view name, std::string_view ausgabe) {
    if (!mitJson(name)) return {};
    return TokensAus(name, dokument(ausgabe));
}

// For "claude" the total is made from input, output and cache writes, leaving out cache reads: 10
// + 20 + 5 = 35. It can therefore be smaller than the sum of the parts from `NutzungAus`.
KiTokens KiAbo::TokensAus(std::string_view name, const std::optional<JsonWert>& gelesen) {
    if (!mitJson(name) || !gelesen) return {};
    try {
        const JsonWert* nutzung = nutzungVon(*gelesen);
        if (nutzung == nullptr) return {};
        if (name == "claude")
            return {true, plus(plus(ganzzahl(*nutzung, "input_tokens"), ganzzahl(*nutzung, "output_tokens")),
                               ganzzahl(*nutzung, "cache_creation_input_tokens"))};
        // Without this check a missing total would be read as 0 and reported as found. Input and
        // output are not added up in its place.
        if (feld(*nutzung, "total_tokens") == nullptr) return {};
        return {true, ganzzahl(*nutzung, "total_tokens")};
    } catch (const FalscheArt&) {
        return {};
    }
}

KiNutzung KiAbo::Schaetzung(const std::optional<std::string>& eingabe, const std::optional<std::string>& ausgabe) {
    return SchaetzungNachLaenge(Text::Laenge(eingabe.value_or("")), Text::Laenge(ausgabe.value_or("")));
}

KiNutzung KiAbo::SchaetzungNachLaenge(std::size_t eingabe, std::size_t ausgabe) {
    // Adding 3 before the division rounds up: 0 gives 0, 1 and 4 give 1, 5 gives 2.
    auto tokens = [](std::size_t laenge) { return static_cast<std::int64_t>((laenge + 3) / 4); };
    return {.Eingabe = tokens(eingabe), .Ausgabe = tokens(ausgabe), .Geschaetzt = true};
}

}  // namespace orvane::ki
