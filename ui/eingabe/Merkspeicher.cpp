/*
 * Checks keys and values for the memo store without storing anything: IstSchluessel only answers,
 * while the two Pruefe methods throw an ArgumentFehler.
 */
#include "ui/eingabe/Merkspeicher.h"

#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::ui {

namespace {
// Explicit ASCII ranges keep the result independent of the locale and reject every byte of a
// multi-byte UTF-8 character.
bool erlaubt(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}
}  // namespace

bool Merkspeicher::IstSchluessel(std::string_view schluessel) {
    // size() counts bytes, which equals characters for a valid key because only one-byte
    // characters pass the loop below.
    if (schluessel.empty() || schluessel.size() > SchluesselLaenge || schluessel.front() == '.') return false;
    for (char c : schluessel)
        if (!erlaubt(c)) return false;
    return true;
}

void Merkspeicher::PruefeSchluessel(const std::optional<std::string>& schluessel) {
    // A missing key is an error, unlike a missing value in PruefeWert.
    if (schluessel && IstSchluessel(*schluessel)) return;
    throw plattform::ArgumentFehler("„" + schluessel.value_or("") + "“ ist kein Merkschlüssel (1 bis " +
                                        std::to_string(SchluesselLaenge) + " Zeichen aus A–Z, 0–9, . _ -).",
                                    "schluessel");
}

void Merkspeicher::PruefeWert(const std::optional<std::string>& wert) {
    if (!wert || plattform::Text::Laenge(*wert) <= WertLaenge) return;
    throw plattform::ArgumentFehler(
        "Ein gemerkter Wert hat höchstens " + std::to_string(WertLaenge) + " Zeichen.", "wert");
}

}  // namespace orvane::ui
