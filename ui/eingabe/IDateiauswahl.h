#pragma once

// The host window's folder picker. Hosts first reduce the options with `OrdnerOptionen::Geprueft`
// and return at most the first chosen folder when `Mehrfach` is false.

#include <memory>
#include <stop_token>
#include <vector>

#include "ui/eingabe/Datei.h"
#include "ui/eingabe/OrdnerOptionen.h"
#include "ui/kern/Erwartung.h"

namespace orvane::ui {

class IDateiauswahl {
public:
    using Ordnerliste = std::shared_ptr<const std::vector<std::shared_ptr<Ordner>>>;
    virtual ~IDateiauswahl() = default;
    virtual Erwartung<Ordnerliste> WaehleOrdnerAsync(const OrdnerOptionen& optionen, std::stop_token abbruch) = 0;
};

}  // namespace orvane::ui
