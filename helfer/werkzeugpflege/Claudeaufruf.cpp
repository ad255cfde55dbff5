/*
 * Runs the claude program once and turns a run out limit into an error that names the call. Laufe
 * wraps the caller's token in a Frist and hands the runner only the Frist's token, so cancellation
 * by the caller and by the limit reach the run the same way.
 */
#include "helfer/werkzeugpflege/Claudeaufruf.h"

#include <cstdlib>
#include <filesystem>

#include "helfer/werkzeugpflege/Frist.h"
#include "plattform/Privattemp.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace fs = std::filesystem;

Prozessausgabe Claudeaufruf::Laufe(const ProzessLaeufer& starter, const ProgrammFinder& finder,
                                   const std::vector<std::string>& argumente, std::chrono::seconds limit,
                                   std::stop_token stop) {
    Frist frist(stop, limit);
    const fs::path ordner = Arbeitsordner();
    std::string programm = finder ? finder("claude") : std::string();
    if (programm.empty()) programm = "claude";
    const ProzessLaeufer& laeufer =
        starter ? starter : ProzessLaeufer(&ProzessStarter::LaufeAsync);
    try {
        return laeufer(programm, argumente, ordner, frist.Token());
    } catch (const plattform::AbbruchFehler&) {
        // Both causes arrive as the same exception type. The limit is blamed only if it struck and
        // the caller has not cancelled too; otherwise the exception goes on as it came.
        if (frist.Abgelaufen() && !stop.stop_requested())
            throw plattform::AbbruchFehler(Befehl(argumente) + " antwortete nicht innert " +
                                               std::to_string(limit.count()) + " s.",
                                           true);
        throw;
    }
}

fs::path Claudeaufruf::Arbeitsordner() {
    const char* profil = std::getenv("HOME");
    std::error_code fehler;
    // HOME counts only when set, not empty and an existing folder.
    if (profil && *profil && fs::is_directory(profil, fehler)) return profil;
    return plattform::Privattemp::Kinderordner();
}

std::string Claudeaufruf::Befehl(const std::vector<std::string>& argumente) {
    std::string text = "claude";
    for (const auto& a : argumente) text += " " + a;
    return text;
}

}  // namespace orvane::helfer
