#include "modell/Datensatz.h"

#include <functional>

namespace orvane::modell {

using plattform::Text;

std::string JsonNameVon(std::string_view name) {
    std::string ergebnis(name);
    auto gross = [](char c) { return c >= 'A' && c <= 'Z'; };
    for (std::size_t i = 0; i < ergebnis.size(); ++i) {
        if (i == 1 && !gross(ergebnis[i])) break;
        bool weiter = i + 1 < ergebnis.size();
        if (i > 0 && weiter && !gross(ergebnis[i + 1])) break;
        if (gross(ergebnis[i])) ergebnis[i] = static_cast<char>(ergebnis[i] + 32);
    }
    return ergebnis;
}

std::string SchlangenNameVon(std::string_view name) {
    std::string ergebnis;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'A' && c <= 'Z') {
            if (i > 0) ergebnis.push_back('_');
            c = static_cast<char>(c + 32);
        }
        ergebnis.push_back(c);
    }
    return ergebnis;
}

namespace {

const auto Namen = plattform::DatensatzNamen;

bool Enthaelt(const std::vector<std::string>& namen, const std::string& name) {
    for (const auto& n : namen)
        if (n == name) return true;
    return false;
}

}  // namespace

DatensatzInfo ErzeugeInfo(const Deklaration& d) {
    DatensatzInfo info;
    info.Form = d.Form;
    auto ohneJson = Namen(d.NichtInJson);
    auto geheim = Namen(d.Verdeckt);
    std::vector<std::pair<std::string, std::string>> umbenannt;
    for (const auto& eintrag : Namen(d.JsonNamen)) {
        auto gleich = eintrag.find('=');
        if (gleich == std::string::npos) continue;
        umbenannt.emplace_back(std::string(Text::Getrimmt(std::string_view(eintrag).substr(0, gleich))),
                               std::string(Text::Getrimmt(std::string_view(eintrag).substr(gleich + 1))));
    }
    auto feld = [&](const std::string& name, bool berechnet) {
        FeldInfo f{name, d.Form == JsonForm::Einstellungen ? SchlangenNameVon(name) : JsonNameVon(name),
                   !Enthaelt(ohneJson, name) && !(berechnet && d.Form == JsonForm::Einstellungen),
                   Enthaelt(geheim, name)};
        for (const auto& [alt, neu] : umbenannt)
            if (alt == name) f.JsonName = neu;
        return f;
    };
    for (const auto& name : Namen(d.Felder)) info.Felder.push_back(feld(name, false));
    for (const auto& name : Namen(d.Berechnet)) info.Berechnete.push_back(feld(name, true));
    return info;
}

}  // namespace orvane::modell
