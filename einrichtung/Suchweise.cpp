#include "einrichtung/Suchweise.h"

#include "einrichtung/Systemart.h"

namespace orvane::einrichtung {

const Suchweise& Suchweise::Windows() {
    static const Suchweise weise{.ListenTrenner = ';',
                                 .Endungen = {".exe", ".cmd", ".bat", ""},
                                 .OhneAnfuehrung = true,
                                 .NurAusfuehrbare = false};
    return weise;
}

const Suchweise& Suchweise::Linux() {
    static const Suchweise weise{.ListenTrenner = ':', .Endungen = {""}, .OhneAnfuehrung = false,
                                 .NurAusfuehrbare = true};
    return weise;
}

const Suchweise& Suchweise::Fuer(int systemart) { return systemart == Systemart::Windows ? Windows() : Linux(); }

}  // namespace orvane::einrichtung
