/*
 * Assembles the Werkzeugwege table from a client that takes over the given HTTP options and the
 * "werkzeuge" folder inside the settings folder.
 */
#include "helfer/HelferApp.h"

namespace orvane::helfer {

werkzeugwege::Werkzeugwege::Tabelle HelferApp::Werkzeugwege(const std::filesystem::path& einstellungsordner,
                                                            plattform::HttpOptionen http) {
    return werkzeugwege::Werkzeugwege::Baue(werkzeugwege::Werkzeugwege::Kunde("Orvane-Steuerhof-Helfer", std::move(http)),
                                            einstellungsordner / "werkzeuge");
}

}  // namespace orvane::helfer
