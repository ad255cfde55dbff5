#include "waechter/HelferZustand.h"

#include <string>

#include "plattform/Fehler.h"
#include "plattform/Json.h"

namespace orvane::waechter {

HelferZustand::HelferZustand(std::int32_t port) {
    plattform::HttpOptionen optionen;
    optionen.Zeitlimit = std::chrono::milliseconds(2000);
    http_ = std::make_unique<plattform::Http>("http://127.0.0.1:" + std::to_string(port) + "/", optionen);
}

std::optional<NutzlastMeldung> HelferZustand::ZustandAsync(std::stop_token stop) {
    try {
        auto antwort = http_->Hole("zustand", stop);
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
    } catch (const plattform::HttpFehler&) {
    } catch (const plattform::AbbruchFehler&) {
    } catch (const plattform::JsonFehler&) {
    }
    return std::nullopt;
}

}  // namespace orvane::waechter
