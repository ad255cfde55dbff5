/*
 * Stores the settings shared by package manager ways and fills in a default runner.
 */
#include "helfer/werkzeugpflege/Paketweg.h"

#include "helfer/Prozess.h"

namespace orvane::helfer {

// An empty `starter` is replaced here, so derived classes can call starter_ without a check.
// `finder` gets no default and may stay empty.
Paketweg::Paketweg(ProzessLaeufer starter, std::filesystem::path wurzel, std::string paket, std::string programmname,
                   std::optional<modell::Werkzeugfund> fund, ProgrammFinder finder, bool windows)
    : starter_(starter ? std::move(starter) : ProzessLaeufer(&ProzessStarter::LaufeMitFehlernAsync)),
      wurzel_(std::move(wurzel)),
      paket_(std::move(paket)),
      programmname_(std::move(programmname)),
      fund_(std::move(fund)),
      finder_(std::move(finder)),
      windows_(windows) {}

}  // namespace orvane::helfer
