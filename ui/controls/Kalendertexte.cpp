/*
 * Holds the calendar's wording as function-local statics, each built on the first call of its
 * accessor and then returned by reference. The Austrian set is derived from the German one, and
 * `Fuer` chooses a set by language code.
 */
#include "ui/controls/Kalendertexte.h"

namespace orvane::ui {

namespace {

// Returns a fresh value so that `Oesterreichisch` can change its copy without touching the German
// set. The lists follow the member order of the class; the day lists share one type, so swapping
// two of them would still compile and show the wrong texts.
Kalendertexte deutsch() {
    return {"de",
            {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
             "November", "Dezember"},
            {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
            {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
            {"So.", "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa."},
            {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"},
            {"S", "M", "D", "M", "D", "F", "S"},
            "KW"};
}

}  // namespace

const Kalendertexte& Kalendertexte::Deutsch() {
    static const Kalendertexte texte = deutsch();
    return texte;
}

const Kalendertexte& Kalendertexte::Oesterreichisch() {
    static const Kalendertexte texte = [] {
        Kalendertexte t = deutsch();
        // Only January differs, in its long and short form. `Sprache` stays "de", so code that
        // tests the language treats this set as German.
        t.Monate[0] = "Jänner";
        t.MonateKurz[0] = "Jän";
        return t;
    }();
    return texte;
}

// Single letters repeat within a week, here T for Tuesday and Thursday, so a day must be
// identified by its index and not by its letter.
const Kalendertexte& Kalendertexte::Englisch() {
    static const Kalendertexte texte{
        "en",
        {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
         "November", "December"},
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
        {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"},
        {"S", "M", "T", "W", "T", "F", "S"},
        "Wk"};
    return texte;
}

// Month and day names are lower case in the data, as French writes them; a caller wanting capitals
// has to convert them.
const Kalendertexte& Kalendertexte::Franzoesisch() {
    static const Kalendertexte texte{
        "fr",
        {"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre", "octobre",
         "novembre", "décembre"},
        {"janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.", "août", "sept.", "oct.", "nov.", "déc."},
        {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"},
        {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."},
        {"di", "lu", "ma", "me", "je", "ve", "sa"},
        {"D", "L", "M", "M", "J", "V", "S"},
        "Sem"};
    return texte;
}

const Kalendertexte& Kalendertexte::Italienisch() {
    static const Kalendertexte texte{
        "it",
        {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre", "ottobre",
         "novembre", "dicembre"},
        {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"},
        {"domenica", "lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato"},
        {"dom", "lun", "mar", "mer", "gio", "ven", "sab"},
        {"do", "lu", "ma", "me", "gi", "ve", "sa"},
        {"D", "L", "M", "M", "G", "V", "S"},
        "Sett"};
    return texte;
}

// Expects a bare language code: "de-CH" matches nothing and gives English. The Austrian set is not
// reachable here and has to be requested through `Oesterreichisch`.
const Kalendertexte& Kalendertexte::Fuer(std::string_view sprache) {
    if (sprache == "de") return Deutsch();
    if (sprache == "fr") return Franzoesisch();
    if (sprache == "it") return Italienisch();
    return Englisch();
}

}  // namespace orvane::ui
