#pragma once

// The headless window's folder picker: records the checked options and answers from a test
// callback (an empty list when none is set); a cancellation already requested gives a cancelled
// task.

#include <functional>
#include <optional>

#include "ui/eingabe/IDateiauswahl.h"

namespace orvane::ui::test {

class DateiauswahlAttrappe : public IDateiauswahl {
public:
    Erwartung<Ordnerliste> WaehleOrdnerAsync(const OrdnerOptionen& optionen, std::stop_token abbruch) override {
        Zusage<Ordnerliste> zusage;
        if (abbruch.stop_requested()) {
            zusage.SetzeAbgebrochen();
            return zusage.GibErwartung();
        }
        Optionen = optionen.Geprueft();
        auto gewaehlt = Antwort ? Antwort(*Optionen) : std::vector<std::shared_ptr<Ordner>>{};
        if (!Optionen->Mehrfach && gewaehlt.size() > 1) gewaehlt.resize(1);
        zusage.SetzeWert(std::make_shared<const std::vector<std::shared_ptr<Ordner>>>(std::move(gewaehlt)));
        return zusage.GibErwartung();
    }
    std::optional<OrdnerOptionen> Optionen;
    std::function<std::vector<std::shared_ptr<Ordner>>(const OrdnerOptionen&)> Antwort;
};

}  // namespace orvane::ui::test
