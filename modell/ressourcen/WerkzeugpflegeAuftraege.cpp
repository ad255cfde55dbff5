// The order kinds of tool care and the readers of their input texts.

#include <algorithm>
#include <array>

#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Text.h"

namespace orvane::modell {

namespace {

constexpr std::array<std::string_view, 8> Auftragsarten{
    "werkzeug-installieren", "werkzeug-entfernen", "werkzeug-aktivieren",  "werkzeug-deaktivieren",
    "pruefung-beheben",      "werkzeuge-einschalten", "admin-einrichten", "admin-beenden"};

}  // namespace

// An absent kind is no order, and the match is exact, so "Werkzeug-Entfernen" with capitals fails.
bool Werkzeugpflege::IstAuftrag(std::optional<std::string_view> art) {
    return art && std::find(Auftragsarten.begin(), Auftragsarten.end(), *art) != Auftragsarten.end();
}

// Accepts "<name> <version>" with an optional third word "fremd", so "ripgrep 14.1 fremd" passes
// and "ripgrep 14.1 x" does not. Absent input reads as empty text and fails on the word count.
Werkzeugpflege::Eingabe Werkzeugpflege::EingabeLesen(std::optional<std::string_view> eingabe) {
    // Single blanks only: two in a row give an empty word, which fails below.
    auto woerter = plattform::Text::Teile(eingabe.value_or(""), ' ');
    bool form = woerter.size() == 2 || (woerter.size() == 3 && woerter[2] == "fremd");
    if (!form || !GueltigerName(woerter[0]) || !GueltigeFassung(woerter[1])) return {};
    return {.Ok = true, .Werkzeug = std::string(woerter[0]), .Fassung = std::string(woerter[1])};
}

bool Werkzeugpflege::Fremd(std::optional<std::string_view> eingabe) {
    // Ok is tested first because it proves that the input is present; only then may it be
    // dereferenced.
    return EingabeLesen(eingabe).Ok && plattform::Text::Teile(*eingabe, ' ').size() == 3;
}

// Here, unlike in EingabeLesen, empty input is valid and leaves both flags unset, and extra blanks
// are skipped. One unknown word discards the flags set before it.
Werkzeugpflege::AdminEnde Werkzeugpflege::AdminBeendenLesen(std::optional<std::string_view> eingabe) {
    AdminEnde ende{.Ok = true};
    for (auto wort : plattform::Text::Teile(eingabe.value_or(""), ' ')) {
        wort = plattform::Text::Getrimmt(wort);
        if (wort.empty()) continue;
        if (wort == "programm") ende.Programm = true;
        else if (wort == "werkzeuge") ende.Werkzeuge = true;
        else return {};
    }
    return ende;
}

}  // namespace orvane::modell
