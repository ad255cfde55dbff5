/*
 * Maps what was typed to one task by three passes over the same list, each looser than the one
 * before, and offers single comparisons for callers that already hold an identifier. Identifiers
 * compare case-sensitively, titles do not.
 */
#include "modell/mcp/Kennungen.h"

#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

std::optional<Aufgabe> Kennungen::Aufloesen(std::string_view text, const std::vector<Aufgabe>& aufgaben) {
    text = Text::Getrimmt(text);
    for (const Aufgabe& a : aufgaben)
        if (a.Kennung == text) return a;
    const Aufgabe* laengste = nullptr;
    // A text can be the long form of several identifiers: "27 (2) Titel" fits both "27" and "27
    // (2)", and the longer one wins.
    for (const Aufgabe& a : aufgaben)
        if (Langform(text, a.Kennung) && (!laengste || a.Kennung.size() > laengste->Kennung.size())) laengste = &a;
    if (laengste) return *laengste;
    for (const Aufgabe& a : aufgaben)
        if (Text::GleichOhneFall(Text::Getrimmt(a.Titel), text)) return a;
    return std::nullopt;
}

bool Kennungen::Meint(std::string_view text, std::string_view kennung) {
    text = Text::Getrimmt(text);
    kennung = Text::Getrimmt(kennung);
    if (kennung.empty()) return false;
    return text == kennung || Langform(text, kennung);
}

bool Kennungen::Langform(std::string_view text, std::string_view kennung) {
    // The size test keeps text[kennung.size()] in range. "27.4" is no long form of "27", because a
    // dot follows.
    if (kennung.empty() || kennung.size() >= text.size() || !text.starts_with(kennung)) return false;
    char danach = text[kennung.size()];
    return danach == '\t' || danach == ' ' || danach == ':';
}

}  // namespace orvane::modell
