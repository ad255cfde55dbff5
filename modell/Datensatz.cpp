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

namespace {

std::vector<std::string> Namen(std::string_view liste) {
    std::vector<std::string> namen;
    for (auto teil : Text::Teile(liste, ',')) {
        auto name = Text::Getrimmt(teil);
        if (name.size() >= 2 && name.substr(name.size() - 2) == "()") name.remove_suffix(2);
        name = Text::Getrimmt(name);
        if (!name.empty()) namen.emplace_back(name);
    }
    return namen;
}

bool Enthaelt(const std::vector<std::string>& namen, const std::string& name) {
    for (const auto& n : namen)
        if (n == name) return true;
    return false;
}

}  // namespace

DatensatzInfo ErzeugeInfo(std::string_view typ, std::string_view felder, std::string_view berechnet,
                          std::string_view nichtInJson, std::string_view verdeckt) {
    DatensatzInfo info;
    auto ohneJson = Namen(nichtInJson);
    auto geheim = Namen(verdeckt);
    auto feld = [&](const std::string& name) {
        return FeldInfo{name, JsonNameVon(name), !Enthaelt(ohneJson, name), Enthaelt(geheim, name)};
    };
    for (const auto& name : Namen(felder)) info.Felder.push_back(feld(name));
    for (const auto& name : Namen(berechnet)) info.Berechnete.push_back(feld(name));
    // A fixed seed per type, so that records of different types with equal members differ.
    std::uint32_t saat = 2166136261u;
    for (char c : typ) saat = (saat ^ static_cast<unsigned char>(c)) * 16777619u;
    info.Saat = saat;
    return info;
}

std::int32_t TextHash(std::string_view text) {
    return Hash64(static_cast<std::int64_t>(std::hash<std::string_view>{}(text)));
}

void DruckeZahl(std::string& aus, double wert) { aus += Text::Zahl(wert); }

}  // namespace orvane::modell
