#include "modell/bau/Reviews.h"

#include <algorithm>

#include "modell/bau/Marken.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

namespace {

constexpr std::size_t HoechstensZeichen = 200;

bool IstAsciiBuchstabeOderZiffer(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool GueltigerTestpfad(std::string_view pfad) {
    if (pfad.empty() || pfad.size() > 300) return false;
    if (pfad.front() == '-' || pfad.front() == '.' || pfad.front() == '/') return false;
    for (char c : pfad)
        if (!IstAsciiBuchstabeOderZiffer(c) && c != '-' && c != '.' && c != '/' && c != '_') return false;
    for (auto teil : Text::Teile(pfad, '/'))
        if (teil == "..") return false;
    return true;
}

bool GueltigerFilter(std::string_view filter) {
    if (filter.empty() || filter.size() > 200 || filter.front() == '-') return false;
    constexpr std::string_view erlaubt = "!&().=_|~";
    for (char c : filter)
        if (!IstAsciiBuchstabeOderZiffer(c) && erlaubt.find(c) == std::string_view::npos) return false;
    return true;
}

}  // namespace

Reviews::Antwort Reviews::Lies(std::optional<std::string_view> antwort, std::string_view ersatzBetreff) {
    std::optional<std::string> urteil, begruendung, betreff;
    for (auto roh : Text::Teile(antwort.value_or(std::string_view()), '\n')) {
        auto zeile = Text::Getrimmt(roh);
        if (auto rest = Marken::Nach(zeile, "Urteil:")) {
            urteil = Text::Klein(*rest);
        } else if (auto rest = Marken::Nach(zeile, "Begründung:")) {
            begruendung = std::string(*rest);
        } else if (auto rest = Marken::Nach(zeile, "Betreff:")) {
            betreff = std::string(*rest);
        }
    }
    Antwort ergebnis;
    ergebnis.Urteil = urteil && std::find(Urteile.begin(), Urteile.end(), *urteil) != Urteile.end()
                          ? *urteil
                          : std::string("nachgebessert");
    ergebnis.Begruendung =
        begruendung ? std::string(Text::Anfang(*begruendung, HoechstensZeichen)) : std::string("ohne Begründung");
    ergebnis.Betreff = betreff ? std::string(Text::Anfang(*betreff, HoechstensZeichen)) : std::string(ersatzBetreff);
    return ergebnis;
}

std::optional<std::vector<std::string>> Reviews::Pruefbefehl(std::optional<std::string_view> befehl) {
    std::vector<std::string_view> teile;
    for (auto teil : Text::Teile(befehl.value_or(std::string_view()), ' '))
        if (!teil.empty()) teile.push_back(teil);
    if (teile.size() != 3 && teile.size() != 5) return std::nullopt;
    if (teile[0] != "dotnet" || teile[1] != "test" || !GueltigerTestpfad(teile[2])) return std::nullopt;
    std::vector<std::string> argumente{"test", std::string(teile[2])};
    if (teile.size() == 5) {
        if (teile[3] != "--filter" || !GueltigerFilter(teile[4])) return std::nullopt;
        argumente.emplace_back("--filter");
        argumente.emplace_back(teile[4]);
    }
    return argumente;
}

std::string Reviews::Betreffzeile(std::string_view text) {
    std::string zeile(text);
    std::replace(zeile.begin(), zeile.end(), '\n', ' ');
    std::replace(zeile.begin(), zeile.end(), '\r', ' ');
    auto rest = Text::Getrimmt(zeile);
    while (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
    return std::string(Text::Getrimmt(rest));
}

std::string Reviews::Commitnachricht(const ReviewAuftrag& auftrag, std::string_view urteil,
                                     std::string_view begruendung, std::string_view betreff, std::int64_t review) {
    std::string nachricht = auftrag.Kennung;
    nachricht += ": ";
    nachricht += Betreffzeile(betreff);
    nachricht += "\n\nReview: ";
    nachricht += urteil;
    nachricht += " – ";
    nachricht += Betreffzeile(begruendung);
    nachricht += "\nArbeit: Lauf ";
    nachricht += std::to_string(auftrag.Arbeitslauf);
    nachricht += " · Review: Lauf ";
    nachricht += std::to_string(review);
    nachricht += '\n';
    return nachricht;
}

}  // namespace orvane::modell
