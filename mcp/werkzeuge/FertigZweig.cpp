/*
 * Decides whether a finished task's branch goes to review, is closed without one, or has its close
 * refused, from the non-blank lines of the branch's commit log, the task's id and the caller's
 * wish to close without a branch.
 */
#include "mcp/werkzeuge/FertigZweig.h"

#include "mcp/werkzeuge/SchonErledigt.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using plattform::Text;

FertigZweig::Entscheid FertigZweig::Entscheide(std::string_view kennung, std::string_view zweig, bool ohneZweig,
                                               const std::optional<std::string>& log) {
    bool eigene = false;
    if (log) {
        for (auto zeile : Text::Teile(*log, '\n')) {
            if (!Text::Getrimmt(zeile).empty()) eigene = true;
        }
    }
    const std::string name(zweig);
    if (!log || eigene) {
        // With no log it is unknown whether the branch has commits, so it goes to review as if it
        // had some.
        if (!ohneZweig) return {true, std::nullopt, std::nullopt};
        if (const auto zeile = SchonErledigt::AusCommits(*log, kennung); log && zeile) {
            return {false, std::nullopt,
                    "Nicht gesetzt: ohne_zweig, aber Commit „" + *zeile + "“ auf " + name + " nennt " +
                        std::string(kennung) + " – das gehört ins Review. fertig ohne ohne_zweig aufrufen."};
        }
        return {false, "Ohne Zweig abgeschlossen (" + name + " bleibt für seine eigene Aufgabe im Review).",
                std::nullopt};
    }
    // Reached only with a log that holds nothing but blank lines; ohneZweig makes no difference
    // here.
    return {false, "Zweig " + name + " hat keinen eigenen Commit gegenüber origin/main: ohne Review abgeschlossen.",
            std::nullopt};
}

}  // namespace orvane::mcp
