// The build orders between the central service and the build-order executor: which orders wait
// and which this computer placed, one order, its input, the state reports while it runs and the
// usage of an AI run. All go through the call client.

#include <string>
#include <utility>

#include "kunde/DienstKunde.h"
#include "plattform/Text.h"

namespace orvane::kunde {

using plattform::HttpAnfrage;
using plattform::JsonWert;

namespace {

// Common base of the addresses for a single order: 42 gives "api/bauauftraege/42", to which
// callers append "/stand", "/verbrauch" or "/eingabe".
std::string Auftragspfad(std::int64_t nr) { return "api/bauauftraege/" + std::to_string(nr); }

// Builds the part of the body that BauStandAsync and PruefStandAsync share; each then adds its own
// field. The state travels as its name, and the key protokoll is present even without a log, then
// as null.
JsonWert Stand(modell::BauZustand zustand, const std::optional<std::string>& protokoll) {
    JsonWert objekt = JsonWert::object();
    objekt["zustand"] = modell::Name(zustand);
    objekt["protokoll"] = protokoll ? JsonWert(*protokoll) : JsonWert(nullptr);
    return objekt;
}

}  // namespace

std::vector<modell::Bauauftrag> DienstKunde::BauauftraegeAsync(std::string_view rechner, std::stop_token stop) {
    return ListeAsync<modell::Bauauftrag>("api/bauauftraege?rechner=" + Daten(rechner), std::move(stop));
}

// Differs from BauauftraegeAsync only in the query key: "von" selects by the computer that placed
// the order, "rechner" by the one it waits for.
std::vector<modell::Bauauftrag> DienstKunde::MeineBauauftraegeAsync(std::string_view rechner, std::stop_token stop) {
    return ListeAsync<modell::Bauauftrag>("api/bauauftraege?von=" + Daten(rechner), std::move(stop));
}

// An unsuccessful answer of whatever status gives nullopt. An unknown number therefore can't be
// told from a refused call.
std::optional<modell::Bauauftrag> DienstKunde::BauauftragAsync(std::int64_t nr, std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler<plattform::JsonFehler>([&]() -> std::optional<modell::Bauauftrag> {
        const auto antwort = Aufruf(Anfrage("GET", Auftragspfad(nr)), std::move(stop));
        if (!antwort.Erfolg()) return std::nullopt;
        return modell::ModellJson::Lies<modell::Bauauftrag>(antwort.Inhalt);
    });
}

void DienstKunde::BauStandAsync(std::int64_t nr, modell::BauZustand zustand, const std::optional<std::string>& protokoll,
                                std::optional<std::int32_t> zeitlimitMinuten, std::stop_token stop) {
    PruefeOffen();
    auto objekt = Stand(zustand, protokoll);
    // The test is for presence, not for the value: a limit of 0 is sent as 0, and only a missing
    // one becomes null.
    objekt["zeitlimitMinuten"] = zeitlimitMinuten ? JsonWert(*zeitlimitMinuten) : JsonWert(nullptr);
    // The wrapper's result is dropped, so the caller learns nothing about a report that didn't
    // arrive.
    LeerBeiFehler([&] { return PostJson(Auftragspfad(nr) + "/stand", objekt, std::move(stop)); });
}

// Posts to the same address as BauStandAsync, but the body carries auswertung in place of
// zeitlimitMinuten.
void DienstKunde::PruefStandAsync(std::int64_t nr, modell::BauZustand zustand, const std::optional<std::string>& protokoll,
                                  const modell::PruefAuswertung& auswertung, std::stop_token stop) {
    PruefeOffen();
    auto objekt = Stand(zustand, protokoll);
    // The evaluation is embedded as a nested JSON value, not as a string holding JSON.
    objekt["auswertung"] = modell::ModellJson::AlsWert(auswertung);
    LeerBeiFehler([&] { return PostJson(Auftragspfad(nr) + "/stand", objekt, std::move(stop)); });
}

void DienstKunde::VerbrauchMeldenAsync(std::int64_t nr, const modell::LaufVerbrauch& verbrauch, std::stop_token stop) {
    Melde(Datensatz("POST", Auftragspfad(nr) + "/verbrauch", verbrauch), std::move(stop));
}

// The body is handed over unparsed. An empty input from a successful answer is still a set value,
// distinct from nullopt.
std::optional<std::string> DienstKunde::EingabeAsync(std::int64_t nr, std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler([&]() -> std::optional<std::string> {
        auto antwort = Aufruf(Paketanfrage(Auftragspfad(nr) + "/eingabe"), std::move(stop));
        if (!antwort.Erfolg()) return std::nullopt;
        // A member of a local object isn't moved implicitly on return. The explicit move avoids
        // copying the body and needs antwort to be non-const.
        return std::move(antwort.Inhalt);
    });
}

// The three flags build on each other: "offen" sets the first, "nein" the first two, "ja" all
// three. An unsuccessful answer and an unknown word both give the default result.
FremdIsoliertAntwort DienstKunde::FremdIsoliertAsync(std::string_view rechner, std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler([&]() -> FremdIsoliertAntwort {
        const auto antwort =
            Aufruf(Anfrage("GET", "api/fremdbau/" + Segment(rechner) + "/isoliert"), std::move(stop));
        if (!antwort.Erfolg()) return {};
        // The comparisons below are exact, so the body is trimmed first. Case still matters: "Ja"
        // would fall through to the default result.
        const auto text = plattform::Text::Getrimmt(antwort.Inhalt);
        if (text == "ja") return {true, true, true};
        if (text == "nein") return {true, true, false};
        if (text == "offen") return {true, false, false};
        return {};
    });
}

}  // namespace orvane::kunde
