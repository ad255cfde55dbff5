/*
 * Turns the member lists that the record macros keep as text into the names and flags used for
 * printing and the seed that starts a record's hash. SatzbildVon calls this once per type and
 * keeps the result.
 */
#include "plattform/Datensatz.h"

#include <functional>

namespace orvane::plattform {

std::vector<std::string> DatensatzNamen(std::string_view liste) {
    std::vector<std::string> namen;
    for (auto teil : Text::Teile(liste, ',')) {
        auto name = Text::Getrimmt(teil);
        // Computed members are listed as calls: "IstFertig()" becomes "IstFertig", so it matches
        // the same name in the hidden list.
        if (name.size() >= 2 && name.substr(name.size() - 2) == "()") name.remove_suffix(2);
        name = Text::Getrimmt(name);
        if (!name.empty()) namen.emplace_back(name);
    }
    return namen;
}

Satzbild ErzeugeSatzbild(std::string_view typ, std::string_view felder, std::string_view berechnet,
                         std::string_view verdeckt, std::string_view ungedruckt) {
    Satzbild bild;
    auto geheim = DatensatzNamen(verdeckt);
    auto still = DatensatzNamen(ungedruckt);
    auto enthalten = [](const std::vector<std::string>& namen, const std::string& name) {
        for (const auto& n : namen)
            if (n == name) return true;
        return false;
    };
    auto istGeheim = [&](const std::string& name) { return enthalten(geheim, name); };
    bild.Felder = DatensatzNamen(felder);
    bild.Berechnete = DatensatzNamen(berechnet);
    for (const auto& name : bild.Felder) {
        // One entry per name, in step with Felder: DruckeDatensatz reads all three vectors with
        // one index.
        bild.FeldVerdeckt.push_back(istGeheim(name));
        bild.FeldGedruckt.push_back(!enthalten(still, name));
    }
    for (const auto& name : bild.Berechnete) bild.BerechnetVerdeckt.push_back(istGeheim(name));
    // A fixed seed per type, so that records of different types with equal members differ.
    std::uint32_t saat = 2166136261u;
    // FNV-1a; without the cast, a signed char above 127 would sign-extend into the upper bits.
    for (char c : typ) saat = (saat ^ static_cast<unsigned char>(c)) * 16777619u;
    bild.Saat = saat;
    return bild;
}

std::int32_t TextHash(std::string_view text) {
    // std::hash differs between standard libraries, so this value is not fit for storing.
    return Hash64(static_cast<std::int64_t>(std::hash<std::string_view>{}(text)));
}

}  // namespace orvane::plattform
