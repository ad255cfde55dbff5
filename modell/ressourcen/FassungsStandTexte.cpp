/*
 * Derives two short texts from a rollout state that it only reads: one computer's sleep text and
 * the hint that the service lags behind.
 */
#include "modell/ressourcen/FassungsStand.h"

#include "modell/mcp/Fassungen.h"
#include "modell/mcp/Schlaftext.h"
#include "plattform/Text.h"

namespace orvane::modell {

std::optional<std::string> FassungsStand::SchlafText(const FassungsStand& stand, std::string_view rechner,
                                                     plattform::DatumZeit jetzt) {
    if (!stand.Schlaf) return std::nullopt;
    // The first row with that name decides; later ones are not looked at.
    for (const Schlafzeile& zeile : *stand.Schlaf)
        if (plattform::Text::GleichOhneFall(zeile.Rechner, rechner)) return Schlaftext::Kurz(zeile, jetzt);
    return std::nullopt;
}

std::optional<std::string> FassungsStand::DienstHinweis(const FassungsStand& stand) {
    // The code below dereferences Dienst, so this check has to come first.
    if (!Fassungen::Gueltig(stand.Dienst)) return std::nullopt;
    std::optional<std::string> hoechste;
    if (stand.Berichte)
        for (const FassungsBericht& bericht : *stand.Berichte)
            // Strictly higher only, so that among equal releases the earliest report stays.
            if (Fassungen::Gueltig(bericht.Aktiv) && (!hoechste || Fassungen::Vergleiche(*bericht.Aktiv, *hoechste) > 0))
                hoechste = bericht.Aktiv;
    if (!hoechste || Fassungen::Vergleiche(*hoechste, *stand.Dienst) <= 0) return std::nullopt;
    return "Der Dienst läuft mit " + *stand.Dienst + ", Rechner schon mit " + *hoechste +
           ": auf dem Server das Abbild zelbor/orvane.steuerhof ziehen (docker-compose pull && docker-compose up -d).";
}

}  // namespace orvane::modell
