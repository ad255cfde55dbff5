/*
 * Installs and removes one board core by running arduino-cli as a child process. InstallierenAsync
 * settles the version and checks the index source, then makes two calls that depend on each other,
 * the index update and the install. Both go through LaufeAsync, as does the uninstall, and a
 * non-zero exit code becomes an exception with the shortened output.
 */
#include "helfer/werkzeugpflege/ArduinoKernWeg.h"

#include "helfer/werkzeugpflege/Geraetewege.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

// An empty starter is replaced here by the process starter's own function, so starter_ can be
// called without a check.
ArduinoKernWeg::ArduinoKernWeg(ProzessLaeufer starter, std::string paket, std::string index,
                               std::optional<modell::Werkzeugfund> fund, ProgrammFinder finder)
    : starter_(starter ? std::move(starter) : ProzessLaeufer(&ProzessStarter::LaufeMitFehlernAsync)),
      paket_(std::move(paket)),
      index_(std::move(index)),
      fund_(std::move(fund)),
      finder_(std::move(finder)) {}

std::optional<std::string> ArduinoKernWeg::NeuesteAsync(std::stop_token) const {
    return fund_ ? fund_->Fassung : std::nullopt;
}

// The try block covers both finding the program and starting it, so an input/output error from
// either one becomes the hint to assign the CLI first.
Prozessausgabe ArduinoKernWeg::LaufeAsync(const std::vector<std::string>& argumente, std::stop_token stop) const {
    try {
        return starter_(Geraetewege::Gefunden(finder_, "arduino-cli"), argumente, Claudeaufruf::Arbeitsordner(), stop);
    } catch (const plattform::EinAusgabeFehler&) {
        throw plattform::UngueltigeOperation("Die Arduino CLI fehlt – zuerst „Arduino CLI“ zuweisen und aktivieren.");
    }
}

std::string ArduinoKernWeg::InstallierenAsync(std::string_view fassung, std::stop_token stop) const {
    const std::string v = Geraetewege::Genau(fassung, fund_, paket_);
    Geraetewege::PruefeFassung(v);
    // This has to stay ahead of the first LaufeAsync, because both calls below pass index_ on as a
    // download address.
    if (!Geraetewege::Erlaubt(index_))
        throw plattform::UngueltigeOperation(paket_ + ": " + index_ + " ist kein erlaubter Server.");
    auto aus = LaufeAsync({"core", "update-index", "--additional-urls", index_}, stop);
    if (aus.Code != 0)
        throw plattform::UngueltigeOperation("arduino-cli core update-index endete mit " + std::to_string(aus.Code) +
                                             ".\n" + Geraetewege::Kurz(aus.Text));
    aus = LaufeAsync({"core", "install", paket_ + "@" + v, "--additional-urls", index_}, stop);
    if (aus.Code != 0)
        throw plattform::UngueltigeOperation("arduino-cli core install " + paket_ + "@" + v + " endete mit " +
                                             std::to_string(aus.Code) + ".\n" + Geraetewege::Kurz(aus.Text));
    return "Arduino-Kern " + paket_ + " " + v + " installiert.";
}

// The version is ignored, since the core is uninstalled by name alone. The empty stop token means
// a caller cannot cancel the removal.
std::string ArduinoKernWeg::Entfernen(std::string_view) const {
    auto aus = LaufeAsync({"core", "uninstall", paket_}, {});
    if (aus.Code != 0)
        throw plattform::UngueltigeOperation("arduino-cli core uninstall " + paket_ + " endete mit " +
                                             std::to_string(aus.Code) + ".\n" + Geraetewege::Kurz(aus.Text));
    return "Arduino-Kern " + paket_ + " entfernt.";
}

}  // namespace orvane::helfer
