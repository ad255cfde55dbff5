// What this computer reports about itself and asks about itself: whether it must stay awake,
// its sleep state, its offer, tools, device catalogue, branches, running sessions and their
// usage. All go through the call client. Most are reports whose answer does not matter; the few
// questions give a plain value and never raise for the service's sake.

#include <string>
#include <utility>

#include "kunde/DienstKunde.h"
#include "modell/ressourcen/Wachauskunft.h"
#include "plattform/Text.h"

namespace orvane::kunde {

std::optional<std::int32_t> DienstKunde::WachAsync(std::string_view rechner, std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler<plattform::JsonFehler>([&]() -> std::optional<std::int32_t> {
        const auto antwort = Aufruf(Anfrage("GET", "api/wach?rechner=" + Daten(rechner)), std::move(stop));
        // Only a full answer counts; 204 and other success statuses carry no decision.
        if (antwort.Status != 200) return std::nullopt;
        const auto auskunft = modell::ModellJson::Lies<std::optional<modell::Wachauskunft>>(antwort.Inhalt);
        if (!auskunft) return std::nullopt;
        return auskunft->Sekunden;
    });
}

bool DienstKunde::SchlafAsync(const modell::Schlafmeldung& meldung, std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler([&] {
        return Aufruf(Datensatz("PUT", "api/schlaf/" + Segment(meldung.Rechner), meldung), std::move(stop)).Erfolg();
    });
}

void DienstKunde::ZweigeAsync(const modell::ZweigMeldung& meldung, std::stop_token stop) {
    Melde(Datensatz("PUT", "api/zweige/" + Segment(meldung.Rechner), meldung), std::move(stop));
}

bool DienstKunde::VerbrauchAsync(const modell::SitzungsVerbrauch& verbrauch, std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler([&] {
        const auto antwort =
            Aufruf(Datensatz("PUT", "api/verbrauch/" + Segment(verbrauch.SitzungsId), verbrauch), std::move(stop));
        if (antwort.Erfolg()) return true;
        // The service does not know the session: sending the report again would not help.
        return antwort.Status == 404 && antwort.Inhalt.find("Sitzung unbekannt.") != std::string::npos;
    });
}

std::vector<std::string> DienstKunde::SitzungenAsync(const modell::SitzungsMeldung& meldung, std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler<plattform::JsonFehler>([&]() -> std::vector<std::string> {
        const auto antwort =
            Aufruf(Datensatz("PUT", "api/sitzungen/" + Segment(meldung.Rechner), meldung), std::move(stop));
        if (!antwort.Erfolg() || antwort.Inhalt.empty()) return {};
        return Eintraege<std::string>(antwort.Inhalt).value_or(std::vector<std::string>{});
    });
}

bool DienstKunde::AngebotErneuernAsync(std::string_view rechner, std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler([&] {
        const auto antwort = Aufruf(Anfrage("GET", "api/angebote/" + Segment(rechner) + "/erneuern"), std::move(stop));
        return antwort.Erfolg() && plattform::Text::Getrimmt(antwort.Inhalt) == "ja";
    });
}

void DienstKunde::AngebotAsync(const modell::RechnerAngebot& angebot, std::stop_token stop) {
    Melde(Datensatz("PUT", "api/angebote/" + Segment(angebot.Rechner), angebot), std::move(stop));
}

void DienstKunde::WerkzeugeMeldenAsync(const modell::Werkzeugmeldung& meldung, std::stop_token stop) {
    Melde(Datensatz("PUT", "api/werkzeuge/" + Segment(meldung.Rechner), meldung), std::move(stop));
}

std::optional<modell::Geraetekatalog> DienstKunde::GeraetekatalogAsync(std::string_view rechner,
                                                                       std::string_view plattform,
                                                                       std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler<plattform::JsonFehler>([&]() -> std::optional<modell::Geraetekatalog> {
        const auto antwort = Aufruf(
            Anfrage("GET", "api/geraete/" + Segment(rechner) + "/katalog?plattform=" + Daten(plattform)),
            std::move(stop));
        if (!antwort.Erfolg()) return std::nullopt;
        return modell::ModellJson::Lies<std::optional<modell::Geraetekatalog>>(antwort.Inhalt);
    });
}

}  // namespace orvane::kunde
