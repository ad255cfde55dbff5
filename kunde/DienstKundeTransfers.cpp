// The operations that move bytes rather than records: result files of build orders, files passed
// between computers through the store, hand-over packages of a chat's branch, encrypted secret
// packages and order images.
//
// Files stream through the transfer client, which has no time-out, so a large file is not cut
// off; downloads go into `<target>.teil` and resume from its length with a Range request. The
// target is replaced only by the final move, so a failed or interrupted download never leaves
// half a file there. Hand-over packages, secret packages and images are read whole through the
// call client.

#include <limits>
#include <string>
#include <utility>

#include "kunde/DienstKunde.h"
#include "kunde/JsonWege.h"
#include "plattform/Base64.h"
#include "plattform/Krypto.h"
#include "plattform/Text.h"

namespace orvane::kunde {

using plattform::HttpAnfrage;
using plattform::HttpAntwort;

namespace {

std::string Ergebnispfad(std::int64_t nr, std::string_view name) {
    return "api/bauauftraege/" + std::to_string(nr) + "/ergebnisse/" + DienstKunde::Pfad(name);
}

std::string Weitergabepfad(std::int64_t nr) { return "api/ablage/weitergaben/" + std::to_string(nr) + "/datei"; }

std::optional<std::vector<std::uint8_t>> Bytes(const HttpAntwort& antwort) {
    if (!antwort.Erfolg()) return std::nullopt;
    return std::vector<std::uint8_t>(antwort.Inhalt.begin(), antwort.Inhalt.end());
}

}  // namespace

HochladeErgebnis DienstKunde::ErgebnisHochladenAsync(std::int64_t nr, std::string_view name,
                                                     const std::filesystem::path& datei, std::string_view sha256,
                                                     std::stop_token stop) {
    PruefeOffen();
    return TextBeiFehler<plattform::EinAusgabeFehler, plattform::ZugriffVerweigert>(
        [&]() -> HochladeErgebnis {
            const auto verbund = Verbinde(stop);
            plattform::HttpKopfzeilen kopf;
            kopf.Setze("X-Sha256", sha256);
            const auto antwort =
                Geschwaerzt(Transfers().LadeHoch("PUT", Ergebnispfad(nr, name), datei, kopf, verbund.Token()));
            if (antwort.Erfolg()) return {true, std::nullopt};
            return {false, std::to_string(antwort.Status) + ": " + antwort.Inhalt};
        },
        [](std::string text) { return HochladeErgebnis{false, std::move(text)}; });
}

std::optional<std::string> DienstKunde::ErgebnisHolenAsync(std::int64_t nr, std::string_view name,
                                                           const std::filesystem::path& ziel,
                                                           const ErgebnisPruefung& pruefung, std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler<plattform::EinAusgabeFehler, plattform::ZugriffVerweigert>(
        [&]() -> std::optional<std::string> {
            const auto verbund = Verbinde(stop);
            plattform::HttpDateiPruefung vorDemErsetzen;
            if (pruefung)
                vorDemErsetzen = [&](const std::filesystem::path& teil, const plattform::HttpKopfzeilen& kopf) {
                    return pruefung(kopf.Wert("X-Sha256"), teil);
                };
            const auto antwort =
                Transfers().LadeHerunter(Ergebnispfad(nr, name), ziel, {}, vorDemErsetzen, verbund.Token());
            if (!antwort.Erfolg()) return std::nullopt;
            if (antwort.Verworfen) {
                // Its bytes are wrong as a whole; resuming from them would only repeat the mismatch.
                std::error_code egal;
                std::filesystem::remove(std::filesystem::path(ziel) += ".teil", egal);
                return std::nullopt;
            }
            return antwort.Kopfzeilen.Wert("X-Sha256");
        });
}

bool DienstKunde::Sha256Passt(const std::optional<std::string>& sha256, const std::filesystem::path& datei) {
    if (!sha256) return false;
    try {
        return plattform::Text::GleichOhneFall(plattform::Text::Getrimmt(*sha256), plattform::DateiHashHex(datei));
    } catch (const plattform::EinAusgabeFehler&) {
        return false;
    }
}

bool DienstKunde::ErgebnisLoeschenAsync(std::int64_t nr, std::string_view name, std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler([&] { return Aufruf(Anfrage("DELETE", Ergebnispfad(nr, name)), stop).Erfolg(); });
}

std::optional<std::string> DienstKunde::WeitergabeHochladenAsync(std::int64_t nr, const std::filesystem::path& datei,
                                                                 std::stop_token stop) {
    PruefeOffen();
    return TextBeiFehler<plattform::EinAusgabeFehler, plattform::ZugriffVerweigert>(
        [&]() -> std::optional<std::string> {
            const auto verbund = Verbinde(stop);
            const auto antwort =
                Geschwaerzt(Transfers().LadeHoch("PUT", Weitergabepfad(nr), datei, {}, verbund.Token()));
            if (antwort.Erfolg()) return std::nullopt;
            return AblageFehlerAsync(antwort);
        });
}

bool DienstKunde::WeitergabeHolenAsync(std::int64_t nr, const std::filesystem::path& ziel, std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler<plattform::EinAusgabeFehler, plattform::ZugriffVerweigert>([&] {
        const auto verbund = Verbinde(stop);
        return Transfers().LadeHerunter(Weitergabepfad(nr), ziel, {}, verbund.Token()).Erfolg();
    });
}

UebergabeAnnahme DienstKunde::UebergabeHochladenAsync(std::string_view projekt, std::string_view zielRechner,
                                                      std::string_view zweig, const std::optional<std::string>& aufgabe,
                                                      std::string_view notiz, std::span<const std::uint8_t> paket,
                                                      std::stop_token stop) {
    std::string pfad = "api/uebergaben?projekt=" + Daten(projekt) + "&ziel=" + Daten(zielRechner) +
                       "&zweig=" + Daten(zweig);
    if (aufgabe) pfad += "&aufgabe=" + Daten(*aufgabe);
    auto anfrage = Anfrage("POST", std::move(pfad), std::string(paket.begin(), paket.end()));
    anfrage.Kopfzeilen.Setze("X-Notiz", plattform::Base64::Kodiere(notiz));
    const auto antwort = Aufruf(anfrage, std::move(stop));
    if (!antwort.Erfolg()) return {};
    const auto objekt = JsonWege::LiesObjektAsync(antwort.Inhalt);
    if (!objekt || !objekt->contains("nr")) return {};
    return {true, modell::json::Ganzzahl((*objekt)["nr"], std::numeric_limits<std::int64_t>::min(),
                                          std::numeric_limits<std::int64_t>::max(), "nr")};
}

UebergabePaket DienstKunde::UebergabeHolenAsync(std::int64_t nr, std::stop_token stop) {
    auto antwort = Aufruf(Paketanfrage("api/uebergaben/" + std::to_string(nr)), std::move(stop));
    if (!antwort.Erfolg()) return {};
    std::string notiz;
    if (const auto kodiert = antwort.Kopfzeilen.Wert("X-Notiz")) {
        const auto bytes = plattform::Base64::Dekodiere(*kodiert);
        notiz = plattform::Text::Bereinigt(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    return {true, antwort.Kopfzeilen.Wert("X-Zweig").value_or(""), std::move(notiz),
            std::vector<std::uint8_t>(antwort.Inhalt.begin(), antwort.Inhalt.end())};
}

std::optional<std::string> DienstKunde::LiefernAsync(std::string_view id, std::int64_t groesse,
                                                     std::span<const std::uint8_t> paket, std::stop_token stop) {
    PruefeOffen();
    return TextBeiFehler([&]() -> std::optional<std::string> {
        const auto antwort =
            Transfer(Anfrage("PUT", "api/geheimnisse/" + Segment(id) + "/paket?groesse=" + std::to_string(groesse),
                             std::string(paket.begin(), paket.end())),
                     stop);
        if (antwort.Erfolg()) return std::nullopt;
        return GeheimnisFehlertext(antwort.Status, antwort.Inhalt);
    });
}

std::optional<std::vector<std::uint8_t>> DienstKunde::GeheimnisPaketAsync(std::string_view id, std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler(
        [&] { return Bytes(Aufruf(Paketanfrage("api/geheimnisse/" + Segment(id) + "/paket"), stop)); });
}

std::optional<std::vector<std::uint8_t>> DienstKunde::AuftragsbildAsync(std::string_view projekt, std::int64_t bildNr,
                                                                        std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler([&] {
        return Bytes(Aufruf(
            Paketanfrage("api/auftraege/bilder/" + std::to_string(bildNr) + "?projekt=" + Daten(projekt)), stop));
    });
}

}  // namespace orvane::kunde
