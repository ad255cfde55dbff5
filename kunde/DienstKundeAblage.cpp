// The shared store of files per project and the transfers of files between computers: register
// a copy, list and remove entries, request a transfer, list transfers and report their state.
// The commands answer with a German error text (none on success), built by the store's rule
// `AblageFehlerAsync`; a call that got no answer gives the failure's message. The bytes of a
// transfer move through DienstKundeTransfers.cpp.

#include <string>
#include <utility>

#include "kunde/DienstKunde.h"

namespace orvane::kunde {

namespace {

// None on success, else the store error text.
std::optional<std::string> Ablagebefehl(const plattform::HttpAntwort& antwort,
                                        std::string (*fehler)(const plattform::HttpAntwort&)) {
    // The error builder runs only for an unsuccessful answer, so nullopt means that the service
    // accepted the command.
    if (antwort.Erfolg()) return std::nullopt;
    return fehler(antwort);
}

}  // namespace

// PruefeOffen stays outside the TextBeiFehler wrapper, so whatever it throws reaches the caller
// instead of becoming an error text. Only the call itself runs inside.
std::optional<std::string> DienstKunde::AblageMeldenAsync(std::string_view projekt,
                                                          const modell::Ablagemeldung& meldung, std::stop_token stop) {
    PruefeOffen();
    return TextBeiFehler([&] {
        return Ablagebefehl(Aufruf(Datensatz("PUT", "api/ablage?projekt=" + Daten(projekt), meldung), stop),
                            &AblageFehlerAsync);
    });
}

// The result has three cases: nullopt for an unsuccessful answer, an empty list when nothing
// matches, and otherwise the entries. Callers must keep the first two apart, because only the
// second says something about the store.
std::optional<std::vector<modell::Ablageeintrag>> DienstKunde::AblageAsync(
    const std::optional<std::string>& projekt, const std::optional<std::string>& schluessel,
    const std::optional<std::string>& rechner, std::stop_token stop) {
    PruefeOffen();
    const auto pfad =
        MitAbfrage("api/ablage", {{"projekt", projekt}, {"schluessel", schluessel}, {"rechner", rechner}});
    return LeerBeiFehler<plattform::JsonFehler>([&]() -> std::optional<std::vector<modell::Ablageeintrag>> {
        const auto antwort = Aufruf(Anfrage("GET", pfad), std::move(stop));
        // The service answers 404 when nothing matches.
        if (antwort.Status == 404) return std::vector<modell::Ablageeintrag>{};
        // This test has to come after the one for 404. Swapped, a search without matches would
        // come back as nullopt and look like a failed call.
        if (!antwort.Erfolg()) return std::nullopt;
        // If Eintraege yields no value, value_or turns that into an empty list. PlaetzeAsync
        // passes such a missing value on to its caller instead.
        return Eintraege<modell::Ablageeintrag>(antwort.Inhalt).value_or(std::vector<modell::Ablageeintrag>{});
    });
}

// The project and key are always part of the query, while computer and file are optional and
// narrow it further.
std::optional<std::string> DienstKunde::AblageEntfernenAsync(std::string_view projekt, std::string_view schluessel,
                                                             const std::optional<std::string>& rechner,
                                                             const std::optional<std::string>& datei, bool endgueltig,
                                                             std::stop_token stop) {
    PruefeOffen();
    // MitAbfrage gets a path that already carries a query here, unlike in AblageAsync, so it has
    // to cope with both forms.
    auto pfad = MitAbfrage("api/ablage?projekt=" + Daten(projekt) + "&schluessel=" + Daten(schluessel),
                           {{"rechner", rechner}, {"datei", datei}});
    // The leading "&" relies on the "?" already set before projekt. When endgueltig is false the
    // parameter is left out, not sent as false.
    if (endgueltig) pfad += "&endgueltig=true";
    return TextBeiFehler([&]() -> std::optional<std::string> {
        const auto antwort = Aufruf(Anfrage("DELETE", pfad), stop);
        // A 404 is handled before Ablagebefehl, which would otherwise build the general store
        // text. With the key "plan" the caller gets "plan gibt es nicht."; the key appears as
        // passed in, not in its form for the address.
        if (antwort.Status == 404) return std::string(schluessel) + " gibt es nicht.";
        return Ablagebefehl(antwort, &AblageFehlerAsync);
    });
}

// An unsuccessful answer or a caught failure fills only the second part of the result, the error
// text. A successful answer fills only the first, with the transfer read from the reply.
WeitergabeAntwort DienstKunde::WeitergabeAnfordernAsync(std::string_view projekt, std::string_view schluessel,
                                                        std::string_view datei, std::string_view von,
                                                        std::string_view an, std::stop_token stop) {
    PruefeOffen();
    // Nr 0 and the state Angefordert are just the starting values sent to the service. The caller
    // gets the object from the reply, not this one, so the number to use later comes from there.
    const modell::Weitergabe anforderung{.Nr = 0,
                                         .Projekt = std::string(projekt),
                                         .Schluessel = std::string(schluessel),
                                         .Datei = std::string(datei),
                                         .Von = std::string(von),
                                         .An = std::string(an),
                                         .Zustand = modell::WeitergabeZustand::Angefordert};
    // The reply is parsed inside the wrapper, hence JsonFehler as an additional failure type. The
    // second lambda puts the message into the same result shape that the service errors use.
    return TextBeiFehler<plattform::JsonFehler>(
        [&]() -> WeitergabeAntwort {
            const auto antwort =
                Aufruf(Datensatz("POST", "api/ablage/weitergaben?projekt=" + Daten(projekt), anforderung), stop);
            if (!antwort.Erfolg()) return {std::nullopt, AblageFehlerAsync(antwort)};
            return {modell::ModellJson::Lies<modell::Weitergabe>(antwort.Inhalt), std::nullopt};
        },
        [](std::string text) { return WeitergabeAntwort{std::nullopt, std::move(text)}; });
}

std::vector<modell::Weitergabe> DienstKunde::WeitergabenAsync(const std::optional<std::string>& von,
                                                              const std::optional<std::string>& an,
                                                              std::stop_token stop) {
    return ListeAsync<modell::Weitergabe>(MitAbfrage("api/ablage/weitergaben", {{"von", von}, {"an", an}}),
                                          std::move(stop));
}

// The number selects the transfer through the path, so nr 7 posts to
// api/ablage/weitergaben/7/meldung. The outcome is reported as in AblageMeldenAsync: none on
// success, else a text.
std::optional<std::string> DienstKunde::WeitergabeMeldenAsync(std::int64_t nr, const modell::WeitergabeMeldung& meldung,
                                                              std::stop_token stop) {
    PruefeOffen();
    return TextBeiFehler([&] {
        return Ablagebefehl(
            Aufruf(Datensatz("POST", "api/ablage/weitergaben/" + std::to_string(nr) + "/meldung", meldung), stop),
            &AblageFehlerAsync);
    });
}

}  // namespace orvane::kunde
