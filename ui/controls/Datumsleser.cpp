#include "ui/controls/Datumsleser.h"

#include <algorithm>
#include <string>

#include "ui/kern/BereichsWertFehler.h"

namespace orvane::ui {

int Datumsleser::ZweistelligesJahr(int jahr, int tag, int monat, const Datum& bezug) {
    if (jahr < 0 || jahr > 99)
        throw BereichsWertFehler("Ein zweistelliges Jahr liegt zwischen 0 und 99.", "jahr", std::to_string(jahr));
    const Datum::Tagesangabe b = bezug.Kalender();
    // The window starts 80 years back; 29 February falls back to the 28th in a common year.
    int startJahr = 1, startMonat = 1, startTag = 1;
    if (b.Jahr > 80) {
        startJahr = b.Jahr - 80;
        startMonat = b.Monat;
        startTag = std::min(b.Tag, Datum::TageImMonat(startJahr, b.Monat));
    }
    const int kandidat = startJahr / 100 * 100 + jahr;
    const bool davor = kandidat < startJahr ||
                       (kandidat == startJahr && (monat < startMonat || (monat == startMonat && tag < startTag)));
    return davor ? kandidat + 100 : kandidat;
}

}  // namespace orvane::ui
