/*
 * Streams the content of one address to a callback and turns every status but 200 into an
 * exception.
 */
#include "helfer/fremdbau/HttpPaketquelle.h"

#include <chrono>
#include <string>

#include "plattform/Fehler.h"

namespace orvane::helfer {

HttpPaketquelle::HttpPaketquelle(plattform::HttpOptionen optionen) : http_(std::move(optionen)) {}

std::shared_ptr<HttpPaketquelle> HttpPaketquelle::Standard(plattform::HttpOptionen optionen) {
    // Replaces a time limit set by the caller; the other options stay as passed.
    optionen.Zeitlimit = std::chrono::seconds(900);
    return std::make_shared<HttpPaketquelle>(std::move(optionen));
}

void HttpPaketquelle::OeffnenAsync(std::string_view adresse, const std::function<void(std::string_view)>& empfaenger,
                                   std::stop_token stop) const {
    auto antwort = http_.HoleStrom(adresse, empfaenger, stop);
    // Runs after the transfer, and the callback is told no status. Receivers must therefore not
    // rely on the bytes before this method has returned normally.
    if (antwort.Status != 200)
        throw plattform::HttpFehler(plattform::WebHttp::Rechner(adresse).value_or(std::string(adresse)) +
                                        " antwortet mit " + std::to_string(antwort.Status) + " für " +
                                        plattform::WebHttp::Pfad(adresse).value_or("") + ".",
                                    antwort.Status);
}

}  // namespace orvane::helfer
