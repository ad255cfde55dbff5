// The outcomes of AI work on the code and the coordination of a project's main branch: review
// verdicts, branch reviews, security findings, the tickets of a decomposition, the files changed
// for the security review, the import of a roadmap, the lock on merging into main and the three
// steps of a release. Unlike most of the client, several of these raise on failure: their
// caller must not carry on as if the report had arrived. All go through the call client.

#include <string>
#include <utility>

#include "kunde/Antwortleser.h"
#include "kunde/DienstKunde.h"
#include "modell/arbeit/ZerlegAntwort.h"

namespace orvane::kunde {

using plattform::HttpAntwort;

namespace {

std::string Auftragspfad(std::int64_t nr, std::string_view was) {
    return "api/bauauftraege/" + std::to_string(nr) + "/" + std::string(was);
}

[[noreturn]] void Abgewiesen(const HttpAntwort& antwort) {
    throw plattform::HttpFehler("Der Dienst antwortet mit " + std::to_string(antwort.Status) + ".", antwort.Status);
}

const HttpAntwort& Angenommen(const HttpAntwort& antwort) {
    if (!antwort.Erfolg()) Abgewiesen(antwort);
    return antwort;
}

}  // namespace

void DienstKunde::ReviewMeldenAsync(std::int64_t nr, const modell::ReviewErgebnis& ergebnis, std::stop_token stop) {
    Angenommen(Aufruf(Datensatz("POST", Auftragspfad(nr, "review"), ergebnis), std::move(stop)));
}

void DienstKunde::ZweigreviewMeldenAsync(std::int64_t nr, const modell::ZweigreviewErgebnis& ergebnis,
                                         std::stop_token stop) {
    Angenommen(Aufruf(Datensatz("POST", Auftragspfad(nr, "zweigreview"), ergebnis), std::move(stop)));
}

void DienstKunde::BefundeMeldenAsync(std::int64_t nr, const modell::BefundMeldung& meldung, std::stop_token stop) {
    Angenommen(Aufruf(Datensatz("POST", Auftragspfad(nr, "befunde"), meldung), std::move(stop)));
}

ZerlegtAntwort DienstKunde::ZerlegtMeldenAsync(std::int64_t nr, const modell::ZerlegErgebnis& ergebnis,
                                               std::stop_token stop) {
    const auto antwort = Aufruf(Datensatz("POST", Auftragspfad(nr, "zerlegt"), ergebnis), std::move(stop));
    if (!antwort.Erfolg())
        return {std::nullopt, std::to_string(antwort.Status) + ": " + std::string(OhneAnfuehrung(antwort.Inhalt))};
    const auto gelesen = modell::ModellJson::Lies<std::optional<modell::ZerlegAntwort>>(antwort.Inhalt);
    std::vector<std::string> kennungen;
    if (gelesen && gelesen->Kennungen) kennungen = *gelesen->Kennungen;
    return {std::move(kennungen), std::nullopt};
}

void DienstKunde::AenderungenMeldenAsync(std::string_view projekt, const modell::Aenderungsmeldung& meldung,
                                         std::stop_token stop) {
    Melde(Datensatz("POST", "api/sicherheit/aenderungen?projekt=" + Daten(projekt), meldung), std::move(stop));
}

void DienstKunde::RoadmapEinlesenAsync(std::string_view projekt, std::string_view bereich, std::string_view markdown,
                                       std::stop_token stop) {
    Melde(Anfrage("POST",
                  "api/roadmap/einlesen?projekt=" + Daten(projekt) + "&bereich=" + Daten(bereich) +
                      "&automatisch=true",
                  std::string(markdown), "text/markdown; charset=utf-8"),
          std::move(stop));
}

std::optional<std::string> DienstKunde::MainSperrenAsync(std::string_view projekt, std::string_view sitzung,
                                                         std::stop_token stop) {
    const auto antwort = PostJson("api/merge/sperren", Sperre(projekt, sitzung), std::move(stop));
    if (antwort.Erfolg()) return std::nullopt;
    if (antwort.Status == 409) return Antwortleser::Sperrhalter(antwort.Inhalt);
    Abgewiesen(antwort);
}

void DienstKunde::MainFreigebenAsync(std::string_view projekt, std::string_view sitzung, std::stop_token stop) {
    // A lock that is gone already is as good as a released one.
    PostJson("api/merge/freigeben", Sperre(projekt, sitzung), std::move(stop));
}

std::optional<modell::VersionsAntwort> DienstKunde::VersionAsync(std::string_view pfad, std::string inhalt,
                                                                 std::stop_token stop) const {
    PruefeOffen();
    return LeerBeiFehler<plattform::JsonFehler>([&]() -> std::optional<modell::VersionsAntwort> {
        const auto antwort =
            Aufruf(Anfrage("POST", std::string(pfad), std::move(inhalt), std::string(JsonInhalt)), std::move(stop));
        if (antwort.Erfolg()) return modell::ModellJson::Lies<std::optional<modell::VersionsAntwort>>(antwort.Inhalt);
        // A refused step with the service's reason, not an exception.
        return modell::VersionsAntwort{.Art = modell::VersionsArt::Abgelehnt,
                                       .Text = std::to_string(antwort.Status) + ": " + antwort.Inhalt};
    });
}

std::optional<modell::VersionsAntwort> DienstKunde::VersionAnmeldenAsync(const modell::VersionsAnmeldung& anmeldung,
                                                                         std::stop_token stop) {
    return VersionAsync("api/versionen/anmelden", modell::ModellJson::Schreibe(anmeldung), std::move(stop));
}

std::optional<modell::VersionsAntwort> DienstKunde::VersionAusliefernAsync(const modell::VersionsSchritt& schritt,
                                                                           std::stop_token stop) {
    return VersionAsync("api/versionen/ausliefern", modell::ModellJson::Schreibe(schritt), std::move(stop));
}

std::optional<modell::VersionsAntwort> DienstKunde::VersionErstelltAsync(const modell::VersionsSchritt& schritt,
                                                                         std::stop_token stop) {
    return VersionAsync("api/versionen/erstellt", modell::ModellJson::Schreibe(schritt), std::move(stop));
}

}  // namespace orvane::kunde
