/*
 * Splits absolute HTTP addresses with libcurl's URL parser and routes requests to one Http client
 * per origin. Zerlegt is the common gate: what it refuses makes Fuer throw and the optional
 * readers return none. A request goes through Fuer, which uses the text from Herkunft as key into
 * kunden_, and then runs on the client found there. The mutex covers only that lookup, so
 * transfers do not wait for each other here.
 */
#include "plattform/WebHttp.h"

#include "plattform/Fehler.h"

#include <curl/curl.h>

namespace orvane::plattform {

namespace {

struct UrlFrei {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlZeiger = std::unique_ptr<CURLU, UrlFrei>;

std::optional<std::string> Teil(CURLU* url, CURLUPart teil, unsigned int schalter = 0) {
    char* wert = nullptr;
    if (curl_url_get(url, teil, &wert, schalter) != CURLUE_OK || wert == nullptr) return std::nullopt;
    std::string text(wert);
    curl_free(wert);
    return text;
}

bool OhneSteuerzeichen(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

// An absolute http(s) address parsed, or null.
UrlZeiger Zerlegt(std::string_view adresse) {
    // Has to come before c_str() below: a NUL byte inside the view would end the C string early,
    // and only the front part would be parsed.
    if (!OhneSteuerzeichen(adresse)) return nullptr;
    UrlZeiger url(curl_url());
    if (!url) return nullptr;
    const std::string text(adresse);
    if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return nullptr;
    const auto schema = Teil(url.get(), CURLUPART_SCHEME);
    const auto rechner = Teil(url.get(), CURLUPART_HOST);
    if (!schema || (*schema != "http" && *schema != "https") || !rechner || rechner->empty()) return nullptr;
    return url;
}

std::string Klein(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

WebHttp::WebHttp(HttpOptionen optionen) : optionen_(std::move(optionen)) {}

WebHttp::~WebHttp() = default;

const Http& WebHttp::Fuer(std::string_view adresse) const {
    const auto herkunft = Herkunft(adresse);
    if (!herkunft) throw ArgumentFehler("„" + std::string(adresse) + "“ ist keine absolute HTTP-Adresse.");
    // The reference outlives the lock because the map owns each client through a pointer and no
    // method here removes an entry.
    std::lock_guard sperre(sperre_);
    auto& kunde = kunden_[*herkunft];
    if (!kunde) kunde = std::make_unique<Http>(*herkunft + "/", optionen_);
    return *kunde;
}

HttpAntwort WebHttp::Hole(std::string_view adresse, std::stop_token stop) const {
    return Fuer(adresse).Hole(adresse, std::move(stop));
}

HttpAntwort WebHttp::HoleStrom(std::string_view adresse, const std::function<void(std::string_view)>& empfaenger,
                               std::stop_token stop) const {
    return Fuer(adresse).HoleStrom(adresse, empfaenger, std::move(stop));
}

std::string WebHttp::Aufgeloest(std::string_view basis, std::string_view ziel) {
    auto url = Zerlegt(basis);
    const std::string referenz(ziel);
    // Setting a URL on a handle that already holds one resolves it against the old one. The flag
    // also admits other schemes, so the result need not be http or https.
    if (!url || !OhneSteuerzeichen(ziel) ||
        curl_url_set(url.get(), CURLUPART_URL, referenz.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        throw ArgumentFehler("„" + referenz + "“ ergibt keine gültige Adresse.");
    const auto ergebnis = Teil(url.get(), CURLUPART_URL);
    if (!ergebnis) throw ArgumentFehler("„" + referenz + "“ ergibt keine gültige Adresse.");
    return *ergebnis;
}

std::optional<std::string> WebHttp::Herkunft(std::string_view adresse) {
    const auto url = Zerlegt(adresse);
    if (!url) return std::nullopt;
    const auto port = Teil(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    // Dereferencing is allowed because Zerlegt returns a handle only when scheme and host are both
    // present.
    return Klein(*Teil(url.get(), CURLUPART_SCHEME)) + "://" + Klein(*Teil(url.get(), CURLUPART_HOST)) + ":" +
           port.value_or("");
}

std::optional<std::string> WebHttp::Rechner(std::string_view adresse) {
    const auto url = Zerlegt(adresse);
    if (!url) return std::nullopt;
    return Klein(*Teil(url.get(), CURLUPART_HOST));
}

std::optional<std::string> WebHttp::Schema(std::string_view adresse) {
    const auto url = Zerlegt(adresse);
    if (!url) return std::nullopt;
    return Klein(*Teil(url.get(), CURLUPART_SCHEME));
}

std::optional<std::string> WebHttp::Pfad(std::string_view adresse) {
    const auto url = Zerlegt(adresse);
    if (!url) return std::nullopt;
    return Teil(url.get(), CURLUPART_PATH).value_or("/");
}

}  // namespace orvane::plattform
