/*
 * Writes the capability summary of a computer and reads access rights typed as text. Faehigkeiten
 * sorts tools into found and missing by whether a version is present, then joins the parts.
 * RechteLesen splits its input into entries and hands the word after "=" to Rechte::AusWort, whose
 * empty result turns into a FormatFehler.
 */
#include "modell/mcp/Aufnahmen.h"

#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

namespace {

std::string Verbunden(const std::vector<std::string>& teile, std::string_view trenner) {
    std::string text;
    for (const std::string& t : teile) text += (text.empty() ? "" : std::string(trenner)) + t;
    return text;
}

}  // namespace

std::string Aufnahmen::Faehigkeiten(const std::vector<WerkzeugBefund>& werkzeuge, const std::vector<KiAngebot>& kis) {
    std::vector<std::string> gefunden, fehlt, ki;
    for (const WerkzeugBefund& w : werkzeuge) {
        // A tool without a version counts as missing. An AI offer without one is still listed
        // below, just without the number.
        if (w.Fassung) gefunden.push_back(w.Anzeige + " " + *w.Fassung);
        else fehlt.push_back(w.Anzeige);
    }
    for (const KiAngebot& k : kis) {
        std::string eintrag = k.Anzeige;
        if (k.Fassung) eintrag += " " + *k.Fassung;
        if (k.Hinweis) eintrag += " (" + *k.Hinweis + ")";
        ki.push_back(std::move(eintrag));
    }
    std::vector<std::string> teile{"Werkzeuge: " + (gefunden.empty() ? "keine" : Verbunden(gefunden, ", "))};
    if (!fehlt.empty()) teile.push_back("fehlt: " + Verbunden(fehlt, ", "));
    teile.push_back("KI: " + (ki.empty() ? "keine unterstützte gefunden" : Verbunden(ki, ", ")));
    return Verbunden(teile, " · ");
}

// Missing text gives an empty map. One bad entry discards the whole result, because the map is
// local and the exception leaves before it is returned.
std::map<std::string, Recht> Aufnahmen::RechteLesen(std::optional<std::string_view> text) {
    std::map<std::string, Recht> rechte;
    std::string_view rest = text.value_or("");
    while (!rest.empty()) {
        std::size_t ende = rest.find_first_of(",;\n");
        std::string_view roh = rest.substr(0, ende);
        // Without a further separator the rest becomes empty, which ends the loop; computing ende
        // + 1 from npos would wrap to 0 and read the same entry forever.
        rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende + 1);
        std::string_view eintrag = Text::Getrimmt(roh);
        if (eintrag.empty()) continue;
        std::size_t gleich = eintrag.find('=');
        std::optional<Recht> recht;
        std::string_view projekt;
        if (gleich != std::string_view::npos) {
            projekt = Text::Getrimmt(eintrag.substr(0, gleich));
            recht = Rechte::AusWort(eintrag.substr(gleich + 1));
        }
        // An entry without "=" leaves both values unset and fails here too, like "=lesen" with its
        // empty project.
        if (projekt.empty() || !recht)
            throw plattform::FormatFehler("„" + std::string(eintrag) + "“: erwartet besitzer/repo=lesen|schreiben|steuern.");
        // Assignment, unlike insert, replaces an earlier value: "a/b=lesen; a/b=steuern" ends as
        // steuern. Keys keep their letter case, so "A/b" would be a separate project.
        rechte[std::string(projekt)] = *recht;
    }
    return rechte;
}

std::optional<Recht> Rechte::AusWort(std::string_view wort) {
    return Rechtswort::Aus(Text::Klein(Text::Getrimmt(wort)));
}

}  // namespace orvane::modell
