#include "kunde/DienstKundeMcp.h"

#include <limits>
#include <utility>

#include "kunde/Dienstfehler.h"
#include "kunde/JsonWege.h"
#include "modell/ModellJson.h"
#include "plattform/Base64.h"
#include "plattform/Fehler.h"

namespace orvane::kunde {

using plattform::HttpAntwort;
using plattform::JsonWert;

namespace {

JsonWert Wert(const std::optional<std::string>& text) { return text ? JsonWert(*text) : JsonWert(nullptr); }

std::string Abfragewert(const std::optional<std::string>& text) { return DienstKunde::Daten(text.value_or("")); }

// A JSON number that is a whole number within the 64-bit range; none for anything else.
std::optional<std::int64_t> Ganzzahl(const JsonWert& wert) {
    if (wert.is_number_integer() && !wert.is_number_unsigned()) return wert.get<std::int64_t>();
    if (wert.is_number_unsigned()) {
        const auto zahl = wert.get<std::uint64_t>();
        if (zahl <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(zahl);
    }
    return std::nullopt;
}

// A failure status gives none without reading the body; JSON null gives none too.
template <class T>
std::optional<T> Einzeln(const HttpAntwort& antwort) {
    if (!antwort.Erfolg()) return std::nullopt;
    return modell::ModellJson::Lies<std::optional<T>>(antwort.Inhalt);
}

// The answer of a command: none on success, else the failure text with the rights text for 404.
std::optional<std::string> Befehl(const HttpAntwort& antwort) {
    if (antwort.Erfolg()) return std::nullopt;
    return DienstKunde::Fehlertext(antwort.Status, antwort.Inhalt);
}

// The same for the secret transfers, whose 404 names their own right.
std::optional<std::string> GeheimnisBefehl(const HttpAntwort& antwort) {
    if (antwort.Erfolg()) return std::nullopt;
    return DienstKunde::GeheimnisFehlertext(antwort.Status, antwort.Inhalt);
}

std::string Fehlerstatus(const HttpAntwort& antwort) { return std::to_string(antwort.Status) + ": " + antwort.Inhalt; }

}  // namespace

template <class T>
HttpAntwort DienstKundeMcp::PostDatensatz(std::string pfad, const T& datensatz, std::stop_token stop) const {
    return Aufruf(Datensatz("POST", std::move(pfad), datensatz), std::move(stop));
}

template <class T>
std::vector<T> DienstKundeMcp::ListeOderFehlerAsync(const std::string& pfad, std::stop_token stop) const {
    PruefeOffen();
    const auto antwort = Aufruf(Anfrage("GET", pfad), std::move(stop));
    if (!antwort.Erfolg()) throw plattform::HttpFehler(Dienstfehler::TextAsync(antwort), antwort.Status);
    const auto wert = plattform::Json::Lies(antwort.Inhalt);
    if (wert.is_null()) return {};
    return modell::ModellJson::LiesWert<std::vector<T>>(wert);
}

// ---- Lists and single reads ----

std::vector<modell::RechnerSchluessel> DienstKundeMcp::RechnerSchluesselOderFehlerAsync(std::stop_token stop) {
    return ListeOderFehlerAsync<modell::RechnerSchluessel>("api/rechnerschluessel", std::move(stop));
}

std::vector<modell::Geheimnis> DienstKundeMcp::GeheimnisseOderFehlerAsync(const std::optional<std::string>& an,
                                                                          const std::optional<std::string>& von,
                                                                          std::stop_token stop) {
    return ListeOderFehlerAsync<modell::Geheimnis>(MitAbfrage("api/geheimnisse", {{"an", an}, {"von", von}}),
                                                   std::move(stop));
}

std::vector<modell::Bauauftrag> DienstKundeMcp::ProjektBauauftraegeAsync(std::string_view projekt,
                                                                         std::stop_token stop) {
    return ListeOderFehlerAsync<modell::Bauauftrag>("api/bauauftraege?projekt=" + Daten(projekt), std::move(stop));
}

std::vector<modell::RechnerAngebot> DienstKundeMcp::AngeboteAsync(std::stop_token stop) {
    return ListeOderFehlerAsync<modell::RechnerAngebot>("api/angebote", std::move(stop));
}

std::vector<modell::Werkzeugmeldung> DienstKundeMcp::WerkzeugeAsync(std::stop_token stop) {
    return ListeOderFehlerAsync<modell::Werkzeugmeldung>("api/werkzeuge", std::move(stop));
}

std::vector<modell::KiFreigabe> DienstKundeMcp::KiFreigabenAsync(std::stop_token stop) {
    return ListeOderFehlerAsync<modell::KiFreigabe>("api/ki/freigaben", std::move(stop));
}

std::optional<modell::FassungsStand> DienstKundeMcp::FassungsStandAsync(std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler<plattform::JsonFehler>(
        [&] { return Einzeln<modell::FassungsStand>(Aufruf(Anfrage("GET", "api/fassung/stand"), stop)); });
}

std::optional<modell::Geheimnis> DienstKundeMcp::GeheimnisAsync(std::string_view id, std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler<plattform::JsonFehler>(
        [&] { return Einzeln<modell::Geheimnis>(Aufruf(Anfrage("GET", "api/geheimnisse/" + Segment(id)), stop)); });
}

std::optional<std::int64_t> DienstKundeMcp::BauNummerAsync(std::string_view text, std::stop_token stop) {
    PruefeOffen();
    // A refusal or an unreachable service must reach the tool, not read as "no such order".
    const auto antwort = Aufruf(Anfrage("GET", "api/bauauftraege/nummer?text=" + Daten(text)), stop);
    if (!antwort.Erfolg()) throw plattform::HttpFehler(Dienstfehler::TextAsync(antwort), antwort.Status);
    try {
        const auto wert = plattform::Json::Lies(antwort.Inhalt);
        if (!wert.is_object()) return std::nullopt;
        const auto nr = wert.find("nr");
        if (nr == wert.end()) return std::nullopt;
        return Ganzzahl(*nr);
    } catch (const plattform::JsonFehler&) {
        return std::nullopt;
    }
}

std::optional<std::vector<modell::Angebotsstand>> DienstKundeMcp::WerkzeugquellenAsync(
    std::string_view projekt, const std::optional<std::string>& name, std::stop_token stop) {
    PruefeOffen();
    auto ziel = "api/geraete/quellen?projekt=" + Daten(projekt);
    if (name) ziel += "&name=" + Daten(*name);
    return LeerBeiFehler<plattform::JsonFehler>(
        [&] { return Einzeln<std::vector<modell::Angebotsstand>>(Aufruf(Anfrage("GET", ziel), stop)); });
}

// ---- Commands ----

std::optional<std::string> DienstKundeMcp::WerkzeugquelleSetzenAsync(std::string_view projekt,
                                                                     const modell::Angebotsaenderung& aenderung,
                                                                     std::stop_token stop) {
    PruefeOffen();
    return TextBeiFehler(
        [&] { return Befehl(PostDatensatz("api/geraete/quelle?projekt=" + Daten(projekt), aenderung, stop)); });
}

std::optional<std::string> DienstKundeMcp::FassungsZielSetzenAsync(const std::optional<std::string>& rechner,
                                                                   const std::optional<std::string>& fassung,
                                                                   std::stop_token stop) {
    PruefeOffen();
    JsonWert objekt = JsonWert::object();
    objekt["rechner"] = Wert(rechner);
    objekt["fassung"] = Wert(fassung);
    return TextBeiFehler([&] { return Befehl(PostJson("api/fassung/ziel", objekt, stop)); });
}

std::optional<std::string> DienstKundeMcp::FassungHochladenAsync(std::string_view fassung, std::string_view rid,
                                                                 const std::filesystem::path& pfad,
                                                                 std::string_view sha256, std::string_view signatur,
                                                                 std::stop_token stop) {
    PruefeOffen();
    // The digest is hexadecimal and goes into the query as it is.
    const auto ziel = "api/fassungen?fassung=" + Daten(fassung) + "&rid=" + Daten(rid) + "&sha256=" +
                      std::string(sha256) + "&signatur=" + Daten(signatur);
    return TextBeiFehler<plattform::EinAusgabeFehler>([&] {
        const auto verbund = Verbinde(stop);
        return Befehl(Geschwaerzt(Transfers().LadeHoch("POST", ziel, pfad, {}, verbund.Token())));
    });
}

std::optional<std::string> DienstKundeMcp::BauauftragAbbrechenAsync(std::int64_t nr, std::stop_token stop) {
    PruefeOffen();
    return TextBeiFehler([&]() -> std::optional<std::string> {
        const auto antwort =
            PostJson("api/bauauftraege/" + std::to_string(nr) + "/abbrechen", JsonWert::object(), stop);
        if (antwort.Erfolg()) return std::nullopt;
        // Deliberately not Fehlertext: a 404 here is an unknown order, not a missing right.
        return Fehlerstatus(antwort);
    });
}

std::optional<std::string> DienstKundeMcp::AnfordernAsync(const modell::Geheimnis& anforderung,
                                                          std::stop_token stop) {
    PruefeOffen();
    return TextBeiFehler([&] { return GeheimnisBefehl(PostDatensatz("api/geheimnisse/anforderung", anforderung, stop)); });
}

std::optional<std::string> DienstKundeMcp::SendenAsync(const modell::Geheimnis& geheimnis,
                                                       std::span<const std::uint8_t> paket, std::stop_token stop) {
    PruefeOffen();
    // The id is hexadecimal and goes into the query as it is.
    const auto ziel = "api/geheimnisse?id=" + geheimnis.Id + "&von=" + Daten(geheimnis.Von) +
                      "&an=" + Daten(geheimnis.An) + "&ziel=" + Daten(geheimnis.Ziel) +
                      "&name=" + Daten(geheimnis.Name) + "&groesse=" + std::to_string(geheimnis.Groesse) +
                      "&ueberschreiben=" + (geheimnis.Ueberschreiben ? "true" : "false");
    return TextBeiFehler(
        [&] { return GeheimnisBefehl(Transfer(Anfrage("POST", ziel, std::string(paket.begin(), paket.end())), stop)); });
}

// ---- Orders ----

Auftragsnummer DienstKundeMcp::Nummer(const HttpAntwort& antwort) {
    if (!antwort.Erfolg()) return {std::nullopt, Fehlerstatus(antwort)};
    const auto objekt = JsonWege::LiesObjektAsync(antwort.Inhalt);
    if (!objekt) return {};
    const auto nr = objekt->find("nr");
    if (nr == objekt->end()) return {};
    const auto zahl = Ganzzahl(*nr);
    if (!zahl) {
        throw plattform::UngueltigeDaten(std::string("Die Auftragsnummer im Antwort-JSON ist keine ganze Zahl: ") +
                                         nr->dump() + ".");
    }
    return {zahl, std::nullopt};
}

// Refusals and failures without a status both end as the failure text; only an unreadable
// order number is raised.
template <class F>
Auftragsnummer DienstKundeMcp::Bestelle(F&& senden) {
    return TextBeiFehler<plattform::JsonFehler>(
        senden, [](std::string text) { return Auftragsnummer{std::nullopt, std::move(text)}; });
}

HttpAntwort DienstKundeMcp::PostJsonTransfer(std::string_view pfad, const JsonWert& objekt,
                                             std::stop_token stop) const {
    PruefeOffen();
    const auto verbund = Verbinde(std::move(stop));
    return Geschwaerzt(JsonWege::PostJsonAsync(Transfers(), pfad, objekt, verbund.Token()));
}

Auftragsnummer DienstKundeMcp::AuftragMitEingabeAsync(
    const std::optional<std::string>& projekt, const std::optional<std::string>& anRechner,
    const std::optional<std::string>& vorschrift, const std::optional<std::string>& eingabe,
    const std::optional<std::string>& vonRechner, const std::optional<std::string>& ordner, std::stop_token stop) {
    PruefeOffen();
    JsonWert objekt = JsonWert::object();
    objekt["projekt"] = Wert(projekt);
    objekt["anRechner"] = Wert(anRechner);
    objekt["vorschrift"] = Wert(vorschrift);
    objekt["stand"] = "";
    objekt["vonRechner"] = Wert(vonRechner);
    objekt["eingabe"] = Wert(eingabe);
    objekt["ordner"] = Wert(ordner);
    return Bestelle([&] { return Nummer(PostJson("api/bauauftraege", objekt, stop)); });
}

Auftragsnummer DienstKundeMcp::BauauftragAnlegenAsync(
    const std::optional<std::string>& projekt, const std::optional<std::string>& anRechner,
    const std::optional<std::string>& vorschrift, const std::optional<std::string>& stand,
    const std::optional<std::string>& vonRechner, std::optional<std::span<const std::uint8_t>> buendel,
    const std::optional<std::string>& ordner, std::stop_token stop) {
    PruefeOffen();
    if (buendel) {
        auto ziel = "api/bauauftraege/buendel?projekt=" + Abfragewert(projekt) + "&anRechner=" +
                    Abfragewert(anRechner) + "&vorschrift=" + Abfragewert(vorschrift) + "&stand=" +
                    Abfragewert(stand) + "&vonRechner=" + Abfragewert(vonRechner);
        if (ordner) ziel += "&ordner=" + Daten(*ordner);
        return Bestelle([&] {
            return Nummer(Transfer(Anfrage("POST", ziel, std::string(buendel->begin(), buendel->end())), stop));
        });
    }
    JsonWert objekt = JsonWert::object();
    objekt["projekt"] = Wert(projekt);
    objekt["anRechner"] = Wert(anRechner);
    objekt["vorschrift"] = Wert(vorschrift);
    objekt["stand"] = Wert(stand);
    objekt["vonRechner"] = Wert(vonRechner);
    objekt["ordner"] = Wert(ordner);
    return Bestelle([&] { return Nummer(PostJson("api/bauauftraege", objekt, stop)); });
}

Auftragsnummer DienstKundeMcp::KiAuftragAnlegenAsync(
    const std::optional<std::string>& projekt, const std::optional<std::string>& anRechner, std::string_view art,
    const std::optional<std::string>& eingabe, const std::optional<std::string>& stand,
    const std::optional<std::string>& vonRechner, std::optional<std::span<const std::uint8_t>> buendel,
    const std::optional<std::string>& ordner, std::stop_token stop) {
    PruefeOffen();
    JsonWert objekt = JsonWert::object();
    objekt["projekt"] = Wert(projekt);
    objekt["anRechner"] = Wert(anRechner);
    objekt["vorschrift"] = "ki-" + std::string(art);
    objekt["stand"] = Wert(stand);
    objekt["vonRechner"] = Wert(vonRechner);
    objekt["eingabe"] = Wert(eingabe);
    objekt["buendel"] = buendel ? JsonWert(plattform::Base64::Kodiere(*buendel)) : JsonWert(nullptr);
    objekt["ordner"] = Wert(ordner);
    return Bestelle([&] {
        // A bundle may be large: then the client without time limit.
        return Nummer(buendel ? PostJsonTransfer("api/bauauftraege/ki", objekt, stop)
                              : PostJson("api/bauauftraege/ki", objekt, stop));
    });
}

}  // namespace orvane::kunde
