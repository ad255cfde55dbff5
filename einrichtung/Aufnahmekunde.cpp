#include "einrichtung/Aufnahmekunde.h"

#include "einrichtung/Pruefung.h"
#include "modell/ModellJson.h"
#include "modell/austausch/EinladungAnfrage.h"
#include "plattform/Fehler.h"

namespace orvane::einrichtung {

namespace {

constexpr std::string_view kJson = "application/json; charset=utf-8";

// Every character but A–Z, a–z, 0–9, "-", ".", "_" and "~" escaped, so an identifier stays one
// path segment.
std::string alsSegment(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string aus;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
            b == '_' || b == '~') {
            aus.push_back(c);
        } else {
            aus.push_back('%');
            aus.push_back(kHex[b >> 4]);
            aus.push_back(kHex[b & 0xF]);
        }
    }
    return aus;
}

// The service's refusal text. A JSON string is shown decoded (the service may escape umlauts);
// any other text that begins or ends with a quotation mark loses all of them at both ends.
std::string ablehnungstext(const std::string& inhalt, int status) {
    std::string text = inhalt;
    if (!text.empty() && (text.front() == '"' || text.back() == '"')) {
        std::optional<std::string> entschluesselt;
        try {
            const auto wert = plattform::Json::Lies(text);
            if (wert.is_string()) entschluesselt = wert.get<std::string>();
        } catch (const plattform::JsonFehler&) {
        }
        if (entschluesselt) {
            text = std::move(*entschluesselt);
        } else {
            const auto anfang = text.find_first_not_of('"');
            text = anfang == std::string::npos ? std::string()
                                                : text.substr(anfang, text.find_last_not_of('"') - anfang + 1);
        }
    }
    return text.empty() ? Pruefung::StatusText(status) : text;
}

template <class T>
using Mit = Aufnahmekunde::Mit<T>;

// A POST of a JSON body; a transport failure, time-out or cancellation becomes the message.
template <class T>
std::optional<Mit<T>> sende(const Aufnahmekunde& kunde, const std::string& adresse, std::string pfad,
                            std::string inhalt, std::stop_token abbruch, plattform::HttpAntwort& antwort) {
    try {
        plattform::HttpAnfrage anfrage;
        anfrage.Methode = "POST";
        anfrage.Pfad = std::move(pfad);
        anfrage.Inhalt = std::move(inhalt);
        anfrage.Inhaltstyp = kJson;
        antwort = kunde.Neu(adresse)->Sende(anfrage, abbruch);
    } catch (const plattform::AbbruchFehler& f) {
        return Mit<T>{std::nullopt, std::string(Pruefung::Unerreichbar) + f.Meldung()};
    } catch (const plattform::HttpFehler& f) {
        return Mit<T>{std::nullopt, std::string(Pruefung::Unerreichbar) + f.Meldung()};
    }
    return std::nullopt;
}

template <class T>
Mit<T> gelesen(const std::string& inhalt) {
    try {
        return {modell::ModellJson::Lies<std::optional<T>>(inhalt), std::nullopt};
    } catch (const plattform::JsonFehler&) {
        return {std::nullopt, std::string(Pruefung::KeinSteuerhof)};
    }
}

}  // namespace

Aufnahmekunde::Aufnahmekunde(std::optional<plattform::HttpOptionen> optionen) : optionen_(std::move(optionen)) {}

std::unique_ptr<plattform::Http> Aufnahmekunde::Neu(std::string_view adresse) const {
    return Pruefung::Kunde(optionen_, adresse, Zeitlimit);
}

Aufnahmekunde::Mit<modell::AufnahmeQuittung> Aufnahmekunde::StellenAsync(std::string_view adresse,
                                                                         const modell::AufnahmeEingang& eingang,
                                                                         std::stop_token abbruch) const {
    std::optional<std::string> meldung;
    const auto normal = Pruefung::Normalisiere(adresse, meldung);
    if (!normal) return {std::nullopt, meldung};
    plattform::HttpAntwort antwort;
    if (auto fehler = sende<modell::AufnahmeQuittung>(*this, *normal, "aufnahme", modell::ModellJson::Schreibe(eingang),
                                                      abbruch, antwort))
        return *fehler;
    if (antwort.Status == 404) return {std::nullopt, "Dieser Steuerhof kennt die Aufnahme noch nicht (Dienst zu alt)."};
    if (antwort.Erfolg()) return gelesen<modell::AufnahmeQuittung>(antwort.Inhalt);
    return {std::nullopt, ablehnungstext(antwort.Inhalt, antwort.Status)};
}

Aufnahmekunde::Mit<modell::EinladungInfo> Aufnahmekunde::EinladungAsync(std::string_view adresse, std::string_view code,
                                                                        std::stop_token abbruch) const {
    std::optional<std::string> meldung;
    const auto normal = Pruefung::Normalisiere(adresse, meldung);
    if (!normal) return {std::nullopt, meldung};
    const modell::EinladungAnfrage anfrage{.Code = std::string(code), .Rid = std::nullopt};
    plattform::HttpAntwort antwort;
    if (auto fehler = sende<modell::EinladungInfo>(*this, *normal, "einladung/info", modell::ModellJson::Schreibe(anfrage),
                                                   abbruch, antwort))
        return *fehler;
    if (antwort.Status == 429) return {std::nullopt, "Zu viele Versuche – in einer Minute wieder."};
    if (antwort.Status == 404) return {std::nullopt, "Diese Einladung gilt nicht mehr – bitte eine neue anfordern."};
    if (antwort.Erfolg()) return gelesen<modell::EinladungInfo>(antwort.Inhalt);
    return {std::nullopt, Pruefung::StatusText(antwort.Status)};
}

std::optional<modell::AufnahmeAbholung> Aufnahmekunde::AbholenAsync(std::string_view adresse,
                                                                    const modell::AufnahmeQuittung& quittung,
                                                                    std::stop_token abbruch) const {
    const auto normal = Pruefung::Normalisiert(adresse);
    if (!normal) return std::nullopt;
    plattform::HttpAnfrage anfrage;
    anfrage.Pfad = "aufnahme/" + alsSegment(quittung.Id);
    anfrage.Kopfzeilen.Setze("X-Steuerhof-Abholung", quittung.Abholung);
    const auto antwort = Neu(*normal)->Sende(anfrage, abbruch);
    if (antwort.Status == 404) return std::nullopt;
    if (!antwort.Erfolg()) throw plattform::HttpFehler(Pruefung::StatusText(antwort.Status), antwort.Status);
    return modell::ModellJson::Lies<std::optional<modell::AufnahmeAbholung>>(antwort.Inhalt);
}

std::optional<std::string> Aufnahmekunde::StartAdresse(const std::vector<std::string>& argumente) {
    if (argumente.size() < 2) return std::nullopt;
    for (std::size_t i = 0; i + 1 < argumente.size(); ++i)
        if (argumente[i] == "--steuerhof") return Pruefung::Normalisiert(argumente[i + 1]);
    return std::nullopt;
}

}  // namespace orvane::einrichtung
