#include "modell/Aufzaehlung.h"

#include <cstdlib>

#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

Aufzaehlung::Aufzaehlung(std::string_view typname, std::string_view deklaration) : typname_(typname) {
    std::int32_t naechster = 0;
    for (auto teil : Text::Teile(deklaration, ',')) {
        auto eintrag = Text::Getrimmt(teil);
        if (eintrag.empty()) continue;
        std::int32_t wert = naechster;
        if (auto gleich = eintrag.find('='); gleich != std::string_view::npos) {
            std::string zahl(Text::Getrimmt(eintrag.substr(gleich + 1)));
            wert = static_cast<std::int32_t>(std::strtol(zahl.c_str(), nullptr, 0));
            eintrag = Text::Getrimmt(eintrag.substr(0, gleich));
        }
        mitglieder_.push_back({std::string(eintrag), wert});
        naechster = wert + 1;
    }
}

const std::string* Aufzaehlung::NameVon(std::int32_t wert) const {
    for (const auto& m : mitglieder_)
        if (m.Wert == wert) return &m.Name;
    return nullptr;
}

std::string Aufzaehlung::NameOderZahl(std::int32_t wert) const {
    if (const auto* name = NameVon(wert)) return *name;
    return std::to_string(wert);
}

std::optional<std::int32_t> Aufzaehlung::WertVon(std::string_view name) const {
    for (const auto& m : mitglieder_)
        if (m.Name == name) return m.Wert;
    for (const auto& m : mitglieder_)
        if (Text::GleichOhneFall(m.Name, name)) return m.Wert;
    return std::nullopt;
}

std::optional<std::int32_t> Aufzaehlung::Lies(std::string_view text) const {
    auto ganz = Text::Getrimmt(text);
    if (auto zahl = Text::LiesGanzzahl(ganz)) {
        if (*zahl < INT32_MIN || *zahl > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(*zahl);
    }
    std::int32_t wert = 0;
    for (auto teil : Text::Teile(text, ',')) {
        auto name = Text::Getrimmt(teil);
        auto einzeln = WertVon(name);
        if (!einzeln) return std::nullopt;
        wert |= *einzeln;
    }
    return wert;
}

}  // namespace orvane::modell
