#pragma once

// The device catalogue's vocabulary and small rules: offer groups, installer ways, detection kinds
// and platforms of sources, the built-in offers, a JSON path reader used by offer sources and
// installers, the file name of a download address, and whether installed versions satisfy an
// assignment. Everything here is free of side effects; the static values are built once on
// first use and never change, so any thread may read them.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "modell/Datensatz.h"
#include "modell/ressourcen/Werkzeugangebot.h"
#include "modell/ressourcen/Werkzeugquelle.h"
#include "plattform/Json.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

class Geraetepflege {
public:
    // "KI", "Laufzeiten", "Mikrocontroller", "Editoren", "Eigene", in display order.
    static const std::vector<std::string>& Gruppen();
    // Installer ways; "npm", "pip", "archiv" and "arduino-kern" are the device-tool installers.
    static const std::set<std::string>& Wege();
    static const std::set<std::string>& Erkennungen();
    // "alle" and the six platform identifiers.
    static const std::set<std::string>& Plattformen();
    // The built-in offers, in their fixed order.
    static const std::vector<Werkzeugangebot>& Angebote();

    // Constants of the central service's source checks, carried with the class; nothing in the
    // programs reads them.
    static inline const plattform::Dauer QuellenAbstand = std::chrono::hours(24);
    static inline const plattform::Dauer FundAlter = std::chrono::hours(24 * 7);
    static inline const plattform::Dauer ServerAbstand = std::chrono::hours(24);
    static const std::vector<std::string>& Sonderfaelle();

    // The text at a path below a JSON element, or null when the path leads nowhere. Segments are
    // separated by "." outside brackets: a property name, an array index of decimal digits, or a
    // filter "[k=v,...]" that picks the first object element of an array whose properties have
    // those texts.
    static std::optional<std::string> JsonPfad(const plattform::JsonWert& element, std::string_view pfad);
    static std::vector<std::string> PfadTeile(std::string_view pfad);
    // The text of a scalar: a string as it is, a number in its written form, "true" or "false";
    // null for objects, arrays and null.
    static std::optional<std::string> Text(const plattform::JsonWert& element);

    // The last piece of an absolute address's path with percent-escapes decoded; null for null
    // and relative addresses, and for pieces that are no plain file name once decoded.
    static std::optional<std::string> Dateiname(const std::optional<std::string>& adresse);

    // "neueste" is met by any installed version, any other request by a version that equals it
    // or begins with it followed by ".".
    static bool Erfuellt(std::string_view wunsch, const std::vector<std::string>& fassungen);

    // Builders of the built-in offers.
    static Werkzeugquelle Npm(const std::string& paket);
    static Werkzeugquelle GithubFassung(const std::string& repo);
    static Werkzeugquelle GithubArchiv(const std::string& plattform, const std::string& repo,
                                       const std::string& datei);
    static Werkzeugquelle ArduinoCli(const std::string& plattform, const std::string& endung);
    static Werkzeugquelle Agy(const std::string& plattform, const std::string& name);
    static Werkzeugquelle Oracle(const std::string& plattform, const std::string& os, const std::string& arch,
                                 const std::string& form);
    static Werkzeugquelle VsCode(const std::string& plattform, const std::string& name);
    static Tabelle<std::string> Alle(const std::string& programm);
    static Tabelle<std::string> Je(const std::string& windows, const std::string& osx, const std::string& linux);
    static Werkzeugangebot NpmCli(const std::string& name, const std::string& anzeige, const std::string& paket,
                                  const std::string& programm, const std::optional<std::string>& hinweis);
};

}  // namespace orvane::modell
