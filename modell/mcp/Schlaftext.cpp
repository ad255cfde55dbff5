#include "modell/mcp/Schlaftext.h"

#include <chrono>

#include "modell/ressourcen/Lagetext.h"

namespace orvane::modell {

std::optional<std::string> Schlaftext::Kurz(const std::optional<Schlafzeile>& zeile, plattform::DatumZeit jetzt) {
    if (!zeile) return std::nullopt;
    plattform::Dauer seit = jetzt - zeile->Seit;
    if (zeile->Schlaeft) return "schläft seit " + Lagetext::Dauer(seit);
    if (seit > plattform::Dauer(std::chrono::minutes(15))) return std::nullopt;
    std::string text = "wieder wach seit " + Lagetext::Dauer(seit);
    if (zeile->GeschlafenSekunden)
        text += " (schlief " + Lagetext::Dauer(std::chrono::seconds(*zeile->GeschlafenSekunden)) + ")";
    return text;
}

}  // namespace orvane::modell
