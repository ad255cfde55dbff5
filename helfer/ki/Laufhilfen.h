#pragma once

// Small pieces that the AI, review, release, roadmap and branch runs share.

#include <filesystem>
#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "helfer/auftraege/ProzessStarter.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Privattemp.h"
#include "plattform/Prozess.h"
#include "plattform/Schreibordner.h"

namespace orvane::helfer::laufhilfen {

// git -C <ordner> <argumente> in the folder; exit code and standard output and error, since the
// runs quote git's complaints in their messages.
inline Prozessausgabe Git(const std::filesystem::path& ordner, std::vector<std::string> argumente,
                          std::stop_token stop) {
    argumente.insert(argumente.begin(), {"-C", ordner.string()});
    return ProzessStarter::LaufeMitFehlernAsync("git", argumente, ordner, std::move(stop));
}

// git -C <ordner> <argumente> with its standard output going into `datei`, a file the helper
// opened itself (never to a path that git would open and follow); a non-zero exit code raises
// "git <first argument> endete mit <code>.".
inline void GitInDatei(const std::filesystem::path& ordner, std::vector<std::string> argumente,
                       const plattform::Dateideskriptor& datei, std::stop_token stop) {
    if (stop.stop_requested()) throw plattform::AbbruchFehler();
    const auto erstes = argumente.empty() ? std::string() : argumente.front();
    argumente.insert(argumente.begin(), {"-C", ordner.string()});
    auto ergebnis = plattform::Prozess::Laufe({.Programm = "git",
                                               .Argumente = std::move(argumente),
                                               .Ordner = ordner,
                                               .AusgabeDatei = plattform::Schreibordner::Deskriptorpfad(datei),
                                               .NachEnde = plattform::Nachlauf::Belassen},
                                              std::move(stop));
    if (ergebnis.Abgebrochen) throw plattform::AbbruchFehler();
    if (ergebnis.Code != 0)
        throw plattform::UngueltigeOperation("git " + erstes + " endete mit " + std::to_string(ergebnis.Code) + ".");
}

inline std::string Verbunden(const std::vector<std::string>& teile, std::string_view trenner) {
    std::string text;
    for (const auto& teil : teile) {
        if (!text.empty()) text += trenner;
        text += teil;
    }
    return text;
}

// A hash as the texts show it.
inline std::string KurzerCommit(const std::string& hash) { return hash.substr(0, 10); }

// An order's folder of one kind below the account's own temporary folder: "<art>/<nr>".
inline std::filesystem::path Laufname(std::string_view art, std::int64_t nr) {
    return std::filesystem::path(std::string(art)) / std::to_string(nr);
}
inline std::filesystem::path Laufordner(std::string_view art, std::int64_t nr) {
    return plattform::Privattemp::Wurzel() / Laufname(art, nr);
}

// 32 random hexadecimal digits, for names that nobody can guess and plant something at ahead.
inline std::string ZufallHex() {
    static constexpr char ziffern[] = "0123456789abcdef";
    std::string text;
    for (auto b : plattform::Zufall::Ziehe(16)) {
        text.push_back(ziffern[b >> 4]);
        text.push_back(ziffern[b & 0xF]);
    }
    return text;
}

// A file of a run's own, removed on every way out.
struct Wegwerfdatei {
    std::filesystem::path Pfad;
    ~Wegwerfdatei() {
        std::error_code fehler;
        std::filesystem::remove(Pfad, fehler);
    }
};

// Removes a folder or file with everything in it; failures are left alone.
inline void Weg(const std::filesystem::path& pfad) {
    std::error_code fehler;
    std::filesystem::remove_all(pfad, fehler);
}

// The same for an order's folder below the account's own temporary folder, reached without
// following a link: a link that an agent put in the place of a folder on the way goes nowhere.
// A refused temporary folder holds nothing of the run's.
inline void WegAusTemp(const std::filesystem::path& relativ) {
    try {
        plattform::Schreibordner::Oeffne(plattform::Privattemp::Wurzel()).Entferne(relativ);
    } catch (const plattform::EinAusgabeFehler&) {
    } catch (const plattform::UngueltigeOperation&) {
    }
}

}  // namespace orvane::helfer::laufhilfen
