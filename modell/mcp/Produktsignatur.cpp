#include "modell/mcp/Produktsignatur.h"

#include "plattform/Base64.h"
#include "plattform/Fehler.h"
#include "plattform/Schluessel.h"

namespace orvane::modell {

using plattform::AlsBytes;
using plattform::Base64;
using plattform::Schluessel;

std::string Produktsignatur::Signiere(std::string_view pem, std::string_view nachricht) {
    // A fresh key object per signature; nothing of the key outlives the call.
    Schluessel schluessel = Schluessel::AusPrivatPem(pem);
    return Base64::Kodiere(schluessel.Signiere(AlsBytes(nachricht)));
}

bool Produktsignatur::Pruefe(std::string_view schluessel, std::string_view nachricht, std::string_view signatur) {
    if (signatur.empty()) return false;
    try {
        Schluessel oeffentlich = Schluessel::AusOeffentlichDer(Base64::Dekodiere(schluessel));
        return oeffentlich.Pruefe(AlsBytes(nachricht), Base64::Dekodiere(signatur));
    } catch (const plattform::Fehler&) {
        return false;
    }
}

}  // namespace orvane::modell
