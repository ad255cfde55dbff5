/*
 * Shortens the free texts of a hardware inventory and caps its adapter list, working on copies so
 * that the caller's record keeps its values.
 */
#include "modell/ressourcen/Ausstattungen.h"

#include <algorithm>

namespace orvane::modell {

using plattform::Text;

namespace {

// Trimmed first, then cut without an ellipsis; a cut never splits a code point.
std::string Kurz(std::string_view text) {
    // Trimming first keeps leading blanks from using up the limit.
    return std::string(Text::Anfang(Text::Getrimmt(text), Ausstattungen::HoechstensZeichen));
}

}  // namespace

Ausstattung Ausstattungen::Gekuerzt(const Ausstattung& ausstattung) {
    auto kopie = ausstattung;
    if (kopie.Prozessor) kopie.Prozessor = Kurz(*kopie.Prozessor);
    if (ausstattung.Grafik) {
        const auto& karten = *ausstattung.Grafik;
        std::vector<Grafikkarte> gekuerzt;
        gekuerzt.reserve(std::min(karten.size(), HoechstensKarten));
        // With 10 adapters, indexes 0 to 7 are kept and the last two are dropped without a note.
        for (std::size_t i = 0; i < karten.size() && i < HoechstensKarten; ++i) {
            auto karte = karten[i];
            karte.Name = Kurz(karte.Name);
            gekuerzt.push_back(std::move(karte));
        }
        kopie.Grafik = ListeVon(std::move(gekuerzt));
    }
    return kopie;
}

}  // namespace orvane::modell
