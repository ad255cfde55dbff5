// The service answers read by hand: the chat list never raises and a chat not found carries
// nothing; the body of a refused lock gives a holder text or a JSON error, nothing else.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kunde/Antwortleser.h"
#include "plattform/Fehler.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
    const std::string_view alles(reinterpret_cast<const char*>(daten), laenge);
    // The first line is the session looked for, the rest the body.
    const auto umbruch = alles.find('\n');
    const auto sitzung = umbruch == std::string_view::npos ? std::string_view{} : alles.substr(0, umbruch);
    const auto inhalt = umbruch == std::string_view::npos ? alles : alles.substr(umbruch + 1);

    const auto chat = kunde::Antwortleser::ChatStand(inhalt, sitzung);
    if (!chat.Gefunden && (chat.Meldung || chat.Belegt)) std::abort();

    try {
        const auto halter = kunde::Antwortleser::Sperrhalter(inhalt);
        if (halter != kunde::Antwortleser::AndererChat && !halter.starts_with("Chat ")) std::abort();
    } catch (const plattform::JsonFehler&) {
    }
    return 0;
}
