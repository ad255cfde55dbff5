#include "helfer/auftraege/ProzessStarter.h"

#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace {
plattform::ProzessErgebnis Laufe(std::string_view programm, const std::vector<std::string>& argumente,
                                 const std::filesystem::path& ordner, std::stop_token stop,
                                 std::optional<std::size_t> fehlerHoechstens = std::nullopt) {
    if (stop.stop_requested()) throw plattform::AbbruchFehler();
    auto ergebnis = plattform::Prozess::Laufe({.Programm = std::string(programm),
                                               .Argumente = argumente,
                                               .Ordner = ordner,
                                               .FehlerHoechstens = fehlerHoechstens,
                                               .NachEnde = plattform::Nachlauf::Belassen},
                                              stop);
    if (ergebnis.Abgebrochen) throw plattform::AbbruchFehler();
    return ergebnis;
}
}  // namespace

Prozessausgabe ProzessStarter::LaufeAsync(std::string_view programm, const std::vector<std::string>& argumente,
                                          const std::filesystem::path& ordner, std::stop_token stop) {
    auto ergebnis = Laufe(programm, argumente, ordner, std::move(stop));
    return {ergebnis.Code, std::move(ergebnis.Ausgabe)};
}

Prozessausgabe ProzessStarter::LaufeMitFehlernAsync(std::string_view programm,
                                                    const std::vector<std::string>& argumente,
                                                    const std::filesystem::path& ordner, std::stop_token stop) {
    auto ergebnis = Laufe(programm, argumente, ordner, std::move(stop));
    auto ganz = ergebnis.Ausgabe + "\n" + ergebnis.Fehler;
    return {ergebnis.Code, std::string(plattform::Text::Getrimmt(ganz))};
}

ProzessausgabeGetrennt ProzessStarter::LaufeGetrenntAsync(std::string_view programm,
                                                          const std::vector<std::string>& argumente,
                                                          const std::filesystem::path& ordner, std::stop_token stop) {
    auto ergebnis = Laufe(programm, argumente, ordner, std::move(stop), FehlerHoechstens);
    return {ergebnis.Code, std::move(ergebnis.Ausgabe), std::move(ergebnis.Fehler)};
}

}  // namespace orvane::helfer
