/*
 * Validates the names and patterns of a calendar, then uses them to turn dates into text and week
 * numbers. The constructor also derives the separator and the 12-hour flag from the short
 * patterns. Formatiere takes the date apart once and walks the pattern: plain characters go
 * straight to the bounded Schreiber, other pieces come from Musterzerleger, and fields among them
 * pass through teil. Woche works on day numbers and picks the ISO rule or the general one by the
 * stored numbering.
 */
#include "ui/controls/Kalenderformat.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "ui/controls/Musterzerleger.h"
#include "ui/kern/BereichsWertFehler.h"
#include "ui/kern/Standardtexte.h"
#include "ui/text/satz/GeneralCategoryTable.h"

namespace orvane::ui {

namespace {

using plattform::ArgumentFehler;
using plattform::Text;

// Takes the list by value and returns it once count, emptiness and length have passed, so the
// constructor can move it through without copying. Messages count names from 1.
std::vector<std::string> pruefeNamen(std::vector<std::string> namen, std::size_t anzahl, const char* parameter) {
    if (namen.size() != anzahl)
        throw ArgumentFehler("Erwartet werden genau " + std::to_string(anzahl) + " Namen, übergeben wurden " +
                                 std::to_string(namen.size()) + ".",
                             parameter);
    for (std::size_t i = 0; i < namen.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        if (namen[i].empty()) throw ArgumentFehler("Name " + n + " ist leer.", parameter);
        if (Text::Laenge(namen[i]) > Kalenderformat::HoechstensNamenzeichen)
            throw ArgumentFehler("Name " + n + " ist länger als " +
                                     std::to_string(Kalenderformat::HoechstensNamenzeichen) + " Zeichen.",
                                 parameter);
    }
    return namen;
}

void pruefeMuster(const std::string& muster, const char* parameter) {
    if (muster.empty()) throw ArgumentFehler("Das Muster darf nicht leer sein.", parameter);
    if (Text::Laenge(muster) > Kalenderformat::HoechstensMusterzeichen)
        throw ArgumentFehler("Das Muster darf höchstens " + std::to_string(Kalenderformat::HoechstensMusterzeichen) +
                                 " Zeichen haben.",
                             parameter);
}

// Marks, letter numbers (Nl), punctuation and spaces fall to the default, which lets trennerAus
// pick them as a separator.
bool istBuchstabeOderZiffer(char32_t c) {
    using G = GeneralCategory;
    switch (GeneralCategoryTable::Of(static_cast<std::int32_t>(c))) {
        case G::Lu: case G::Ll: case G::Lt: case G::Lm: case G::Lo: case G::Nd:
            return true;
        default:
            return false;
    }
}

// The first character of the short date that is no letter, digit, backslash or apostrophe.
std::string trennerAus(std::string_view muster) {
    for (std::size_t pos = 0; pos < muster.size();) {
        // NaechstesZeichen moves pos past the whole character, so the slice from anfang keeps a
        // multi-byte separator intact. dd.MM.yyyy gives a full stop, ddMMyyyy the empty text.
        const std::size_t anfang = pos;
        const char32_t c = Text::NaechstesZeichen(muster, pos);
        if (c == U'\\' || c == U'\'' || istBuchstabeOderZiffer(c)) continue;
        return std::string(muster.substr(anfang, pos - anfang));
    }
    return {};
}

// An h outside apostrophe quotes and not escaped; double quotes do not count as quotes here.
bool hatZwoelfStunden(std::string_view muster) {
    for (std::size_t i = 0; i < muster.size(); ++i) {
        // Steps over the escaped character too, so an h behind a backslash does not count.
        if (muster[i] == '\\') ++i;
        else if (muster[i] == '\'') {
            const std::size_t schluss = muster.find('\'', i + 1);
            // An unclosed quote reaches to the end of the pattern, so no h after it can count.
            if (schluss == std::string_view::npos) return false;
            i = schluss;
        } else if (muster[i] == 'h') return true;
    }
    return false;
}

// Week numbers on day numbers, which may step into year 0 or 10000 at the ends of the range.
int wocheIso(std::int64_t tagnummer) {
    // Renumbers the weekday so that Monday is 0 and Sunday 6.
    const int montagsTag = (Datum::WochentagVon(tagnummer) + 6) % 7;
    // An ISO week belongs to the year that holds its Thursday, so the count runs from that day.
    // Friday 1 January 2021 has montagsTag 4, its Thursday is 31 December 2020, 365 days after New
    // Year, and 365 / 7 + 1 gives week 53.
    const std::int64_t donnerstag = tagnummer - montagsTag + 3;
    const int jahr = Datum::KalenderAus(donnerstag).Jahr;
    return static_cast<int>((donnerstag - Datum::TagnummerVon(jahr, 1, 1)) / 7 + 1);
}

// Counts weeks that start on ersterTag, with the week holding 1 January as index 0; the numbering
// then decides whether that week is week 1 or still belongs to the previous year.
int wocheAb(std::int64_t tagnummer, int ersterTag, Wochenzaehlung zaehlung) {
    const std::int64_t neujahr = Datum::TagnummerVon(Datum::KalenderAus(tagnummer).Jahr, 1, 1);
    // How many days of the week holding 1 January lie in the previous year.
    const int vorlauf = (Datum::WochentagVon(neujahr) - ersterTag + 7) % 7;
    // Adding vorlauf aligns the division with the start of the week. For 2021 with Monday first, 1
    // January is a Friday and vorlauf is 4, so 3 January gives (2 + 4) / 7 = 0 and 4 January gives
    // 1.
    const int woche = static_cast<int>((tagnummer - neujahr + vorlauf) / 7);
    // The first week has 7 - vorlauf days in the new year, so vorlauf up to 3 means at least four
    // of them and 0 means a full week.
    const bool ersteZaehlt = zaehlung == Wochenzaehlung::ErsterTag ||
                             (zaehlung == Wochenzaehlung::ErsteVierTageWoche && vorlauf <= 3) ||
                             (zaehlung == Wochenzaehlung::ErsteVolleWoche && vorlauf == 0);
    if (ersteZaehlt) return woche + 1;
    // The day takes the number of the previous 31 December. That day lies at least 364 days after
    // its own New Year, so its index is 52 or more and the recursion ends after one step.
    if (woche == 0) return wocheAb(neujahr - 1, ersterTag, zaehlung);
    // The uncounted first week took index 0, so index 1 is already week 1 and nothing is added.
    return woche;
}

}  // namespace

Kalenderformat::Kalenderformat(std::string name, std::string sprache, std::vector<std::string> monate,
                               std::vector<std::string> monateKurz, std::vector<std::string> wochentage,
                               std::vector<std::string> wochentageKurz, std::vector<std::string> wochentageKnapp,
                               std::vector<std::string> wochentageBuchstabe, int ersterWochentag,
                               Wochenzaehlung wochenzaehlung, std::string kurzesDatum, std::string langesDatum,
                               std::string monatJahr, std::string kurzeZeit, std::string langeZeit,
                               std::string vormittag, std::string nachmittag)
    : ersterWochentag_(ersterWochentag), wochenzaehlung_(wochenzaehlung) {
    if (Text::Laenge(name) > HoechstensNamenzeichen)
        throw ArgumentFehler("Der Name darf höchstens " + std::to_string(HoechstensNamenzeichen) + " Zeichen haben.",
                             "name");
    if (Text::Laenge(sprache) != 2) throw ArgumentFehler("Die Sprache ist ein Kürzel aus zwei Buchstaben.", "sprache");
    if (ersterWochentag < 0 || ersterWochentag > 6)
        throw BereichsWertFehler("Kein gültiger Wochentag.", "ersterWochentag", std::to_string(ersterWochentag));
    // The cast turns a negative value into a large one, so a single comparison covers both ends of
    // the range.
    if (static_cast<unsigned>(wochenzaehlung) > 3)
        throw BereichsWertFehler("Keine gültige Wochenzählung.", "wochenzaehlung",
                                 std::to_string(static_cast<unsigned>(wochenzaehlung)));
    monate_ = pruefeNamen(std::move(monate), 12, "monate");
    monateKurz_ = pruefeNamen(std::move(monateKurz), 12, "monateKurz");
    wochentage_ = pruefeNamen(std::move(wochentage), 7, "wochentage");
    wochentageKurz_ = pruefeNamen(std::move(wochentageKurz), 7, "wochentageKurz");
    wochentageKnapp_ = pruefeNamen(std::move(wochentageKnapp), 7, "wochentageKnapp");
    wochentageBuchstabe_ = pruefeNamen(std::move(wochentageBuchstabe), 7, "wochentageBuchstabe");
    pruefeMuster(kurzesDatum, "kurzesDatum");
    pruefeMuster(langesDatum, "langesDatum");
    pruefeMuster(monatJahr, "monatJahr");
    pruefeMuster(kurzeZeit, "kurzeZeit");
    pruefeMuster(langeZeit, "langeZeit");
    // Unlike names, designators may be empty; a t field then writes nothing.
    if (Text::Laenge(vormittag) > HoechstensNamenzeichen || Text::Laenge(nachmittag) > HoechstensNamenzeichen)
        throw ArgumentFehler("Vormittag und Nachmittag dürfen höchstens " + std::to_string(HoechstensNamenzeichen) +
                             " Zeichen haben.");
    name_ = std::move(name);
    sprache_ = std::move(sprache);
    // The separator and the 12-hour flag must be read before the moves below take the text out of
    // kurzesDatum and kurzeZeit.
    trenner_ = trennerAus(kurzesDatum);
    zwoelfStunden_ = hatZwoelfStunden(kurzeZeit);
    kurzesDatum_ = std::move(kurzesDatum);
    langesDatum_ = std::move(langesDatum);
    monatJahr_ = std::move(monatJahr);
    kurzeZeit_ = std::move(kurzeZeit);
    langeZeit_ = std::move(langeZeit);
    vormittag_ = std::move(vormittag);
    nachmittag_ = std::move(nachmittag);
}

// Asks for the language on each call and keeps no copy, so a language change shows at the next
// call.
std::shared_ptr<const Kalenderformat> Kalenderformat::Aktuell() { return StandardFuer(Standardtexte::Sprache()); }

std::shared_ptr<const Kalenderformat> Kalenderformat::StandardFuer(std::string_view sprache) {
    if (sprache == "de") return Vorlagen::Finde("de-CH");
    if (sprache == "fr") return Vorlagen::Finde("fr-CH");
    if (sprache == "it") return Vorlagen::Finde("it-CH");
    return Vorlagen::Finde("en-CH");
}

// ---- writer ----------------------------------------------------------------------------------

void Kalenderformat::Schreiber::zahlLang(std::int64_t wert, int stellen) {
    std::array<char, 24> ziffern;
    std::size_t n = 0;
    // A negative value is written as 0.
    auto rest = static_cast<std::uint64_t>(wert < 0 ? 0 : wert);
    do {
        // Division yields the last digit first, so the digits fill the array from its end; 64 bits
        // need at most 20 of the 24 places.
        ziffern[ziffern.size() - ++n] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    // The width pads but never cuts: 2024 with five places becomes 02024, and 12345 with two stays
    // 12345.
    const std::size_t breite = std::max<std::size_t>(n, static_cast<std::size_t>(std::clamp(stellen, 0, 20)));
    // Checked before the first zero is written, so an overflow leaves no partial number behind.
    if (breite > ziel_.size() - geschrieben_) {
        uebergelaufen_ = true;
        return;
    }
    for (std::size_t i = n; i < breite; ++i) ziel_[geschrieben_++] = '0';
    std::memcpy(ziel_.data() + geschrieben_, ziffern.data() + ziffern.size() - n, n);
    geschrieben_ += n;
}

// ---- formatting ------------------------------------------------------------------------------

// Inlined into the formatting loop, so the writer stays in registers.
[[gnu::always_inline]] inline void Kalenderformat::teil(Schreiber& aus, const Musterteil& feld, const Zerlegt& z, bool langeJahre) const {
    const int n = feld.Anzahl;
    const Datum::Tagesangabe& tag = z.Tag;
    switch (feld.Buchstabe) {
        case 'd':
            // One or two letters give the number, three the short name, more the full name. The
            // month branch below follows the same scheme, but months start at 1 and need the - 1
            // to index their list.
            if (n <= 2) aus.Zahl(tag.Tag, n);
            else aus.Text((n == 3 ? wochentageKurz_ : wochentage_)[static_cast<std::size_t>(z.Wochentag)]);
            break;
        case 'M':
            if (n <= 2) aus.Zahl(tag.Monat, n);
            else aus.Text((n == 3 ? monateKurz_ : monate_)[static_cast<std::size_t>(tag.Monat - 1)]);
            break;
        case 'y':
            // With langeJahre even y and yy show the whole year, padded to four digits, or to five
            // from yyyyy on. Otherwise 2007 gives 7 for y, 07 for yy and 2007 for yyy.
            if (langeJahre) aus.Zahl(tag.Jahr, n <= 4 ? 4 : 5);
            else if (n <= 2) aus.Zahl(tag.Jahr % 100, n);
            else aus.Zahl(tag.Jahr, n);
            break;
        case 'H':
            aus.Zahl(z.Stunde, n);
            break;
        case 'h': {
            // Midnight and noon both leave 0 and are shown as 12, while 15 becomes 3.
            const int stunde = z.Stunde % 12;
            aus.Zahl(stunde == 0 ? 12 : stunde, n);
            break;
        }
        case 'm':
            aus.Zahl(z.Minute, n);
            break;
        case 's':
            aus.Zahl(z.Sekunde, n);
            break;
        case 't': {
            const std::string& text = z.Stunde < 12 ? vormittag_ : nachmittag_;
            // An empty designator takes this branch too, so the single-letter case below has a
            // first character to read.
            if (n >= 2 || text.empty()) {
                aus.Text(text);
            } else {
                std::size_t ende = 0;
                // Finds the end of the first whole character, so a single t does not split a
                // multi-byte one.
                Text::NaechstesZeichen(text, ende);
                aus.Text(std::string_view(text).substr(0, ende));
            }
            break;
        }
        default:
            break;
    }
}

int Kalenderformat::Formatiere(const Datum& datum, std::string_view muster, std::span<char> ziel,
                               bool langeJahre) const {
    // A pattern of at most 128 bytes has at most 128 UTF-16 units; only longer ones need the cut.
    if (muster.size() > HoechstensMusterzeichen) muster = Text::Anfang(muster, HoechstensMusterzeichen);
    Schreiber aus(ziel);
    // Fractions of a second are dropped. A time of 12:34:56 is 45296 seconds: 45296 / 3600 = 12,
    // 45296 / 60 % 60 = 34 and 45296 % 60 = 56.
    const auto sekunden = static_cast<int>(datum.Ticks() % Datum::TicksProTag / Datum::TicksProSekunde);
    const Zerlegt z{datum.Kalender(), datum.Wochentag(), sekunden / 3600, sekunden / 60 % 60, sekunden % 60};
    std::size_t pos = 0;
    while (pos < muster.size()) {
        // Plain characters are one-character literals; they skip the tokenizer.
        if (Musterzerleger::IstSchlicht(muster[pos])) {
            aus.Zeichen(muster[pos++]);
            if (aus.Uebergelaufen()) return -1;
            continue;
        }
        // The loop relies on Naechster to deliver a piece and move pos forward while characters
        // remain. It gets langeJahre as well, so that splitting and writing work under the same
        // setting.
        const auto stueck = Musterzerleger::Naechster(muster, pos, langeJahre);
        if (stueck->IstFeld) teil(aus, *stueck, z, langeJahre);
        else aus.Text(muster.substr(stueck->TextAnfang, stueck->TextEnde - stueck->TextAnfang));
        if (aus.Uebergelaufen()) return -1;
    }
    return aus.Geschrieben();
}

// Tries a stack buffer first, so an output of up to 1024 bytes needs no large allocation. On
// overflow it formats again from the start into 4096 bytes, since the first buffer's contents
// cannot be continued.
std::string Kalenderformat::Formatiere(const Datum& datum, std::string_view muster, bool langeJahre) const {
    if (muster.empty()) return {};
    std::array<char, 1024> puffer;
    int n = Formatiere(datum, muster, puffer, langeJahre);
    if (n >= 0) return std::string(puffer.data(), static_cast<std::size_t>(n));
    std::string gross(4096, '\0');
    n = Formatiere(datum, muster, gross, langeJahre);
    if (n < 0) return {};
    gross.resize(static_cast<std::size_t>(n));
    return gross;
}

// ISO numbering ignores ersterTag because its weeks start on Monday.
int Kalenderformat::Woche(const Datum& datum, int ersterTag) const {
    if (wochenzaehlung_ == Wochenzaehlung::Iso) return wocheIso(datum.Tagnummer());
    return wocheAb(datum.Tagnummer(), ersterTag >= 0 && ersterTag <= 6 ? ersterTag : ersterWochentag_,
                   wochenzaehlung_);
}

}  // namespace orvane::ui
