#include "waechter/HelferZustand.h"

#include <iostream>
#include <string>

#include "plattform/Fehler.h"
#include "plattform/Json.h"

namespace orvane::waechter {

HelferZustand::HelferZustand(std::int32_t port, Melder melde) : melde_(std::move(melde)) {
    if (!melde_) melde_ = [](const std::string& text) { std::cerr << "Steuerhof-Wächter: " << text << std::endl; };
    plattform::HttpOptionen optionen;
    optionen.Zeitlimit = std::chrono::milliseconds(2000);
    optionen.NurEigenesKonto = true;
    http_ = std::make_unique<plattform::Http>("http://127.0.0.1:" + std::to_string(port) + "/", optionen);
}

std::optional<NutzlastMeldung> HelferZustand::ZustandAsync(std::stop_token stop) {
    try {
        auto antwort = http_->Hole("zustand", stop);
        gemeldet_ = false;
        if (!antwort.Erfolg()) return std::nullopt;
        auto wert = plattform::Json::Lies(antwort.Inhalt);
        if (!wert.is_object()) return std::nullopt;
        auto flag = [&](const char* name) -> std::optional<bool> {
            auto it = wert.find(name);
            if (it == wert.end() || it->is_null()) return false;
            if (!it->is_boolean()) return std::nullopt;
            return it->get<bool>();
        };
        auto erreicht = flag("dienstErreicht");
        auto baut = flag("baut");
        if (!erreicht || !baut) return std::nullopt;
        return NutzlastMeldung{.QuelleErreicht = *erreicht, .Beschaeftigt = *baut};
    } catch (const plattform::FremdesKonto& fremd) {
        if (!gemeldet_.exchange(true)) melde_(fremd.what());
    } catch (const plattform::HttpFehler&) {
    } catch (const plattform::AbbruchFehler&) {
    } catch (const plattform::JsonFehler&) {
    }
    return std::nullopt;
}

}  // namespace orvane::waechter
