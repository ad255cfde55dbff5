/*
 * Asks git a few questions about a chat's folder and turns the answers into at most two pieces of
 * advice. RatAsync first compares the repository's two git folders through Gleich to recognise the
 * main checkout, then measures the commits of the current branch that its remote side lacks.
 * Unusable answers drop the advice that depends on them, and with nothing to say the result is
 * none.
 */
#include "helfer/Startrat.h"

#include <algorithm>

#include "kunde/GitInfo.h"
#include "modell/ressourcen/Lagetext.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace {
// "C:\a\" becomes "C:/a". All trailing slashes go, so a bare "/" becomes empty.
std::string Normal(std::string_view pfad) {
    std::string aus(pfad);
    std::replace(aus.begin(), aus.end(), '\\', '/');
    while (!aus.empty() && aus.back() == '/') aus.pop_back();
    return aus;
}

std::optional<std::int64_t> Zahl(const std::optional<std::string>& text) {
    // The test for empty text is needed because all_of is true for an empty range.
    if (!text || text->empty() ||
        !std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return plattform::Text::LiesGanzzahl(*text);
}

bool Leer(const std::optional<std::string>& text) { return !text || text->empty(); }
}  // namespace

bool Startrat::Gleich(std::string_view a, std::string_view b) {
    return plattform::Text::GleichOhneFall(Normal(a), Normal(b));
}

std::optional<std::string> Startrat::RatAsync(const std::string& ordner, const std::string& sitzung,
                                              const plattform::DatumZeit& jetzt, const GitAbfrage& git) {
    const GitAbfrage abfrage = git ? git : [](const std::string& o, const std::vector<std::string>& a) {
        return kunde::GitInfo::GitAsync(o, a);
    };
    auto gemeinsam = abfrage(ordner, {"rev-parse", "--path-format=absolute", "--git-common-dir"});
    auto gitdir = abfrage(ordner, {"rev-parse", "--path-format=absolute", "--git-dir"});
    if (Leer(gemeinsam) || Leer(gitdir)) return std::nullopt;
    std::vector<std::string> zeilen;
    // In a linked worktree the git folder lies below the common one, in .git/worktrees; the two
    // are equal only in the main checkout.
    if (Gleich(*gemeinsam, *gitdir))
        zeilen.push_back("Dieser Chat läuft im Haupt-Checkout " + ordner +
                         ": vor der ersten Änderung, dem ersten Bau oder Test eigenen Worktree anlegen (git worktree "
                         "add -b claude/" +
                         sitzung.substr(0, 8) +
                         "/<arbeit> <ordner> origin/main) und dort bauen und testen; main nur für Merge und Ausliefern. "
                         "Nur eigene Dateien stagen.");
    auto zweig = abfrage(ordner, {"branch", "--show-current"});
    // On a detached HEAD git prints no branch name, so this part is skipped, as it is for main and
    // master.
    if (!Leer(zweig) && *zweig != "main" && *zweig != "master") {
        auto remote = abfrage(ordner, {"rev-parse", "--verify", "-q", "refs/remotes/origin/" + *zweig});
        // Compares with the branch's own counterpart on origin if there is one, otherwise with
        // origin/main; the commits counted are those HEAD has beyond it.
        const auto bereich = (Leer(remote) ? std::string("origin/main") : "refs/remotes/origin/" + *zweig) + "..HEAD";
        auto anzahl = Zahl(abfrage(ordner, {"rev-list", "--count", bereich}));
        // --reverse puts the oldest commit first. The query must return just that first line,
        // since Zahl refuses text containing a line break.
        auto aeltester = Zahl(abfrage(ordner, {"log", "--reverse", "--format=%ct", bereich}));
        // The age must exceed 86,400 seconds: an oldest commit from exactly a day ago is not
        // mentioned yet, one second more is enough. It is the commit time that counts, not the
        // author's.
        if (anzahl && *anzahl > 0 && *anzahl <= INT32_MAX && aeltester &&
            jetzt.UnixSekunden() - *aeltester > AltSekunden)
            zeilen.push_back("Der Zweig " + *zweig + " hat " + std::to_string(*anzahl) + " Commit" +
                             (*anzahl == 1 ? "" : "s") + ", die nur hier liegen (ältester vor " +
                             modell::Lagetext::Dauer(plattform::Dauer::AusTicks(
                                 (jetzt.UnixSekunden() - *aeltester) * 10'000'000)) +
                             "): nach main bringen oder pushen, sonst gehen sie verloren.");
    }
    if (zeilen.empty()) return std::nullopt;
    std::string aus = zeilen[0];
    for (std::size_t i = 1; i < zeilen.size(); ++i) aus += "\n" + zeilen[i];
    return aus;
}

}  // namespace orvane::helfer
