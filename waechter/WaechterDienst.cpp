/*
 * Asks the service for the release to run, fetches packages and sends reports, turning expected
 * failures into return values. `ZielAsync` returns a pair: the order, if there is one, and whether
 * the service gave a valid answer. `PaketHolenAsync` returns a bool and keeps the text of a local
 * file failure in `ladefehler_`, which `Ladefehler` reads under the same mutex. The three
 * operations call `PruefeOffen` before their error handling begins, so what it throws reaches the
 * caller.
 */
#include "waechter/WaechterDienst.h"

#include <system_error>

#include "modell/ModellJson.h"
#include "plattform/Fehler.h"
#include "plattform/Http.h"

namespace orvane::waechter {

namespace {

// "https://host:port" of an absolute address, or none for a relative one.
std::optional<std::string> Herkunft(std::string_view adresse) {
    auto schema = adresse.find("://");
    if (schema == std::string_view::npos || adresse.find_first_of("/?#") < schema) return std::nullopt;
    auto ende = adresse.find_first_of("/?#", schema + 3);
    return std::string(adresse.substr(0, ende));
}

}  // namespace

Zielantwort WaechterDienst::ZielAsync(std::string_view rid, std::string_view rechner, std::stop_token stop) {
    PruefeOffen();
    auto pfad = "api/fassung?rid=" + Daten(rid) + "&rechner=" + Daten(rechner);
    return LeerBeiFehler<plattform::JsonFehler>([&]() -> Zielantwort {
        auto antwort = Aufruf(Anfrage("GET", pfad), stop);
        // Status 204 and a JSON null both mean that the service answered and has no order; another
        // status than 200 counts as no answer.
        if (antwort.Status == 204) return {std::nullopt, true};
        if (antwort.Status != 200) return {std::nullopt, false};
        auto wert = plattform::Json::Lies(antwort.Inhalt);
        if (wert.is_null()) return {std::nullopt, true};
        return {modell::ModellJson::LiesWert<modell::FassungsAuftrag>(wert), true};
    });
}

// The shared client decides: if `Adresse` rejects an absolute address with an `ArgumentFehler`, it
// lies elsewhere.
bool WaechterDienst::BeimDienst(std::string_view adresse) const {
    auto herkunft = Herkunft(adresse);
    if (!herkunft) return true;
    try {
        (void)Transfers().Adresse(adresse);
        return true;
    } catch (const plattform::ArgumentFehler&) {
        return false;
    }
}

bool WaechterDienst::PaketHolenAsync(std::string_view adresse, const std::filesystem::path& ziel,
                                     std::stop_token stop) {
    PruefeOffen();
    {
        // Cleared at the start, so that `Ladefehler` does not report the failure of an earlier
        // download.
        std::lock_guard sperre(ladefehlerSperre_);
        ladefehler_.reset();
    }
    // The download goes through "<ziel>.teil"; a stale one must not be resumed.
    auto teil = ziel;
    teil += ".teil";
    std::error_code fehler;
    std::filesystem::remove(teil, fehler);
    try {
        plattform::HttpDateiAntwort antwort;
        // A false result implies that `Herkunft` found an origin, which the other branch relies on
        // when it dereferences it.
        if (BeimDienst(adresse)) {
            antwort = Transfers().LadeHerunter(adresse, ziel, {}, Verbinde(stop).Token());
        } else {
            // Another host never sees the computer's key.
            auto herkunft = *Herkunft(adresse);
            plattform::Http fremd(herkunft + "/");
            antwort = fremd.LadeHerunter(adresse, ziel, {}, Verbinde(stop).Token());
        }
        return antwort.Erfolg();
    } catch (const plattform::HttpFehler&) {
        // A network failure, a cancellation or a bad address leaves `ladefehler_` empty, which
        // sets these cases apart from a local file failure.
        return false;
    } catch (const plattform::AbbruchFehler&) {
        return false;
    } catch (const plattform::EinAusgabeFehler& fehler) {
        // This side's trouble (a full disk, a read-only folder): the report names it.
        std::lock_guard sperre(ladefehlerSperre_);
        ladefehler_ = fehler.what();
        return false;
    } catch (const plattform::ArgumentFehler&) {
        return false;
    }
}

std::optional<std::string> WaechterDienst::Ladefehler() const {
    std::lock_guard sperre(ladefehlerSperre_);
    return ladefehler_;
}

bool WaechterDienst::BerichtAsync(const modell::FassungsBericht& bericht, std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler([&] {
        auto antwort = Aufruf(Anfrage("POST", "api/fassung/bericht", modell::ModellJson::Schreibe(bericht),
                                      "application/json"),
                              stop);
        return antwort.Erfolg();
    });
}

}  // namespace orvane::waechter
