/*
 * Signs and checks a catalogue text through its SHA-256 digest, computed so that Windows and Unix
 * line ends give the same signature.
 */
#include "modell/mcp/Katalogsignatur.h"

#include "modell/mcp/Produktsignatur.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Text.h"

namespace orvane::modell {

std::string Katalogsignatur::Pruefsumme(std::optional<std::string_view> katalog) {
    if (!katalog) throw plattform::ArgumentFehler("katalog: Der Text des Katalogs fehlt.");
    plattform::Hasher hasher(plattform::HashArt::Sha256);
    // Hashed piece by piece, each CR of a CR LF pair left out.
    std::string_view rest = *katalog;
    std::size_t pos;
    while ((pos = rest.find("\r\n")) != std::string_view::npos) {
        hasher.Dazu(rest.substr(0, pos));
        // Removes the text up to and including the CR; the LF stays and is hashed with the next
        // piece. "a\r\nb" is hashed as "a" and then "\nb". A CR without a following LF is kept.
        rest.remove_prefix(pos + 1);
    }
    hasher.Dazu(rest);
    return hasher.ErgebnisHex();
}

std::string Katalogsignatur::Nachricht(std::string_view pruefsumme) {
    return std::string(Kennzeichen) + plattform::Text::Klein(pruefsumme);
}

std::string Katalogsignatur::Signiere(std::string_view pem, std::optional<std::string_view> katalog) {
    return Produktsignatur::Signiere(pem, Nachricht(Pruefsumme(katalog)));
}

bool Katalogsignatur::Pruefe(std::optional<std::string_view> katalog, std::optional<std::string_view> signatur,
                             std::string_view schluessel) {
    // Pruefsumme raises on a missing catalogue, so that case has to be answered before it is
    // called.
    if (!katalog || !signatur || plattform::Text::IstLeer(*signatur)) return false;
    // Surrounding white space is removed from the signature, so a trailing line feed does no harm.
    return Produktsignatur::Pruefe(schluessel, Nachricht(Pruefsumme(katalog)), plattform::Text::Getrimmt(*signatur));
}

}  // namespace orvane::modell
