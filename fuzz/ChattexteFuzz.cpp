// Texts the chat side takes from outside: message texts of the service (listing and state short
// lines), a claude run's output as a hand-over note, a hook payload checked for a push, and a task
// name turned into a work name. None may raise, the note keeps its bounds and the work name its
// alphabet.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "helfer/Befehlsausfuehrer.h"
#include "helfer/Postfach.h"
#include "helfer/StandHinweis.h"
#include "plattform/Json.h"
#include "plattform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    using namespace orvane;
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    const auto teil = text.find('\x01');
    const auto an = teil == std::string::npos ? std::string("alle") : text.substr(teil + 1);
    modell::Nachricht nachricht{.Nr = 1, .Von = "v", .An = an, .Text = text.substr(0, teil)};
    (void)helfer::Postfach::Text({nachricht, nachricht});
    (void)helfer::Postfach::StandZeile(nachricht);

    const auto notiz = helfer::Befehlsausfuehrer::Notiz(text);
    if (plattform::Text::Laenge(notiz) > 8000) std::abort();
    std::size_t zeilen = 1;
    for (char c : notiz) zeilen += c == '\n';
    if (zeilen > 20 || notiz.find('\r') != std::string::npos) std::abort();

    const auto arbeit = helfer::Befehlsausfuehrer::Arbeit(text);
    for (char c : arbeit.substr(10))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) std::abort();
    if (arbeit.size() > 50) std::abort();

    try {
        (void)helfer::StandHinweis::IstPush(plattform::Json::Lies(text));
    } catch (const plattform::JsonFehler&) {
    }
    return 0;
}
