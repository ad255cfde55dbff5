#include "modell/mcp/PlanMarkdown.h"

#include <algorithm>
#include <vector>

#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

namespace {

std::string Ersetze(std::string_view text, std::string_view alt, std::string_view neu) {
    std::string ergebnis;
    std::size_t pos = 0;
    while (true) {
        std::size_t fund = text.find(alt, pos);
        if (fund == std::string_view::npos) break;
        ergebnis.append(text.substr(pos, fund - pos)).append(neu);
        pos = fund + alt.size();
    }
    ergebnis.append(text.substr(pos));
    return ergebnis;
}

std::vector<std::string> Zeilen(std::string_view text) {
    std::vector<std::string> zeilen;
    for (std::string_view z : Text::Teile(text, '\n')) zeilen.emplace_back(z);
    return zeilen;
}

bool Leer(const std::string& zeile) { return Text::Getrimmt(zeile).empty(); }

bool IstMermaid(const std::string& zeile) {
    std::string_view t = Text::Getrimmt(zeile);
    return t.starts_with("```") && Text::AnfangGetrimmt(t.substr(3)).starts_with("mermaid");
}

std::size_t NaechsteNichtLeere(const std::vector<std::string>& zeilen, std::size_t ab) {
    while (ab < zeilen.size() && Leer(zeilen[ab])) ++ab;
    return ab;
}

}  // namespace

std::string PlanMarkdown::Einsetzen(std::string_view roadmap, std::string_view block) {
    bool crlf = roadmap.find("\r\n") != std::string_view::npos;
    std::vector<std::string> zeilen = Zeilen(Ersetze(roadmap, "\r\n", "\n"));
    while (!block.empty() && block.back() == '\n') block.remove_suffix(1);
    std::vector<std::string> blockZeilen = Zeilen(block);

    auto einsetzen = [&](std::size_t von, std::size_t bis, const std::vector<std::string>& neu) {
        zeilen.erase(zeilen.begin() + static_cast<long>(von), zeilen.begin() + static_cast<long>(bis));
        zeilen.insert(zeilen.begin() + static_cast<long>(von), neu.begin(), neu.end());
    };
    auto umrahmt = [&](std::vector<std::string> neu) {
        neu.insert(neu.end(), blockZeilen.begin(), blockZeilen.end());
        neu.emplace_back("");
        return neu;
    };

    std::size_t anfang = zeilen.size(), ende = zeilen.size();
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        if (Text::AnfangGetrimmt(zeilen[i]).starts_with("<!-- steuerhof:uebersicht")) {
            anfang = i;
            break;
        }
    for (std::size_t i = anfang; i < zeilen.size(); ++i)
        if (Text::Getrimmt(zeilen[i]) == "<!-- /steuerhof:uebersicht -->") {
            ende = i;
            break;
        }

    if (ende < zeilen.size()) {
        einsetzen(anfang, ende + 1, blockZeilen);
    } else {
        auto erste = [&](auto bedingung) {
            return static_cast<std::size_t>(std::find_if(zeilen.begin(), zeilen.end(), bedingung) - zeilen.begin());
        };
        std::size_t h = erste([](const std::string& z) {
            return z.starts_with("#") && Text::EnthaeltOhneFall(z, "auf einen Blick");
        });
        if (h == zeilen.size()) {
            std::size_t vor = erste([](const std::string& z) { return z.starts_with("## "); });
            einsetzen(vor, vor, umrahmt({"## Meilensteine auf einen Blick", ""}));
        } else {
            std::size_t e = NaechsteNichtLeere(zeilen, h + 1);
            if (e < zeilen.size() && IstMermaid(zeilen[e]))
                for (std::size_t j = e + 1; j < zeilen.size(); ++j)
                    if (Text::Getrimmt(zeilen[j]).starts_with("```")) {
                        e = j + 1;
                        break;
                    }
            std::size_t i = NaechsteNichtLeere(zeilen, e);
            if (i < zeilen.size() && zeilen[i].starts_with("Fortschritt je Plan")) {
                std::size_t j = NaechsteNichtLeere(zeilen, i + 1);
                while (j < zeilen.size() && Text::AnfangGetrimmt(zeilen[j]).starts_with("|")) ++j;
                std::size_t k = NaechsteNichtLeere(zeilen, j);
                e = k < zeilen.size() && zeilen[k].starts_with("Die Grafik und die Tabelle") ? k + 1 : j;
            }
            einsetzen(h + 1, std::min(e, zeilen.size()), umrahmt({""}));
        }
    }

    std::string text;
    for (std::size_t i = 0; i < zeilen.size(); ++i) text += (i ? "\n" : "") + zeilen[i];
    return crlf ? Ersetze(text, "\n", "\r\n") : text;
}

}  // namespace orvane::modell
