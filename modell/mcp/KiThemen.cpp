/*
 * Assigns an order to a theme by comparing its words with a fixed table of signal words. Erkenne
 * cuts each text into words and returns the theme's name; Thema turns such a name, in any letter
 * case, back into the full entry.
 */
#include "modell/mcp/KiThemen.h"

#include "plattform/Regex.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

const std::vector<KiThema>& KiThemen::Themen() {
    static const std::vector<KiThema> themen{
        KiThema{.Name = "Musik/Video",
                .Woerter = TexteVon({"mus", "musik", "music", "noten", "midi", "musicxml", "audio", "video", "film",
                                     "klang", "sound"}),
                .Staerke = "Gemini 4 Carbon und Gemini 4 Neon sind besser für Musik- und Videoarbeiten."},
    };
    return themen;
}

std::optional<KiThema> KiThemen::Thema(std::optional<std::string_view> name) {
    if (!name || Text::IstLeer(*name)) return std::nullopt;
    std::string_view gesucht = Text::Getrimmt(*name);
    for (const KiThema& t : Themen())
        if (Text::GleichOhneFall(t.Name, gesucht)) return t;
    return std::nullopt;
}

std::vector<std::string_view> KiThemen::Woerter(std::string_view text) {
    // Digits, hyphens and underscores separate words, so "Musik-Video" gives two. The result holds
    // views, so the text must outlive it.
    static const plattform::Regex buchstaben(R"(\p{L}+)");
    std::vector<std::string_view> woerter;
    for (const auto& treffer : buchstaben.AlleTreffer(text)) woerter.push_back(treffer.Text());
    return woerter;
}

std::optional<std::string> KiThemen::Erkenne(const std::vector<std::optional<std::string>>& texte) {
    for (const auto& text : texte) {
        if (!text || text->empty()) continue;
        // The first hit ends the search, so an earlier text outranks a later one.
        for (std::string_view wort : Woerter(*text))
            for (const KiThema& thema : Themen())
                for (const std::string& signal : *thema.Woerter) {
                    // The short signal "mus" must not fire on "Muster", hence equality; "musik"
                    // may be the start of "Musikstück".
                    bool passt = Text::Laenge(signal) <= 3 ? Text::GleichOhneFall(wort, signal)
                                                           : Text::BeginntOhneFall(wort, signal);
                    if (passt) return thema.Name;
                }
    }
    return std::nullopt;
}

}  // namespace orvane::modell
