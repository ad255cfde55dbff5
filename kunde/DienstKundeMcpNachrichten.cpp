#include "kunde/Dienstfehler.h"
#include "kunde/DienstKundeMcp.h"
#include "modell/ModellJson.h"
#include "plattform/Fehler.h"

namespace orvane::kunde {

std::vector<modell::Nachricht> DienstKundeMcp::NachrichtenOderFehlerAsync(std::string_view projekt,
                                                                          std::string_view fuer, std::int64_t nach,
                                                                          std::stop_token stop) {
    PruefeOffen();
    const auto antwort = Aufruf(Anfrage("GET", "api/nachrichten?projekt=" + Daten(projekt) + "&fuer=" + Daten(fuer) +
                                                   "&nach=" + std::to_string(nach)),
                                stop);
    if (!antwort.Erfolg()) throw plattform::HttpFehler(Dienstfehler::TextAsync(antwort), antwort.Status);
    const auto wert = plattform::Json::Lies(antwort.Inhalt);
    if (wert.is_null()) return {};
    return modell::ModellJson::LiesWert<std::vector<modell::Nachricht>>(wert);
}

}  // namespace orvane::kunde
