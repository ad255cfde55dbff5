#include "modell/mcp/Platzauswahl.h"

#include <algorithm>

#include "modell/ressourcen/Plaetze.h"
#include "plattform/Text.h"

namespace orvane::modell {

std::optional<KiModellwahl> Platzauswahl::Wahl(const std::optional<KiAngebot>& ki,
                                               std::optional<std::string_view> modell) {
    if (!ki || !modell || !ki->Auswahl) return std::nullopt;
    for (const KiModellwahl& m : *ki->Auswahl)
        if (m.Kennung == *modell) return m;
    for (const KiModellwahl& m : *ki->Auswahl)
        if (plattform::Text::GleichOhneFall(m.Kennung, *modell)) return m;
    return std::nullopt;
}

std::optional<std::vector<std::string>> Platzauswahl::ErlaubteStufen(const std::optional<KiAngebot>& ki,
                                                                     std::optional<std::string_view> modell) {
    if (auto m = Wahl(ki, modell); m && m->StufeImModell) return std::vector<std::string>{};
    if (!ki || !ki->Stufen) return std::nullopt;
    std::vector<std::string> stufen;
    for (const std::string& s : *ki->Stufen)
        if (Plaetze::GueltigerAufwand(s) && std::find(stufen.begin(), stufen.end(), s) == stufen.end())
            stufen.push_back(s);
    return stufen;
}

}  // namespace orvane::modell
