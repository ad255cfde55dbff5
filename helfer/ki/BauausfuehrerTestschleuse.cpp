// The test gate of a branch review, run under the main-branch lock on the rebased squash commit.
// For each failing test command it tells apart a run that broke off without naming a failed test
// (run once more), tests that fail on main as well (the same command in a second worktree of main)
// and flaky tests (the newly failing ones run alone once more). Only tests that fail newly and
// again on their own count against the branch; the rest become notes of the final report.

#include <set>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/auftraege/ProzessStarter.h"
#include "helfer/ki/Laufhilfen.h"
#include "modell/bau/Reviews.h"
#include "modell/bau/Zweigreviews.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::Zweigreviews;
using namespace laufhilfen;

namespace {

// As a set, a test that the output names twice counts once, which the subtractions in
// TestschleuseAsync rely on.
std::set<std::string> Rot(const std::string& ausgabe) {
    auto liste = Zweigreviews::RoteTests(ausgabe);
    return {liste.begin(), liste.end()};
}

}  // namespace

// Returns the notes, possibly none, when the branch may go on. An empty optional means that the
// defects have already been reported through MaengelAsync and nothing may be pushed. mainOrdner is
// handed back so that the caller knows of the second worktree.
std::optional<std::vector<std::string>> Bauausfuehrer::TestschleuseAsync(
    const fs::path& worktree, const fs::path& repo, const modell::Bauauftrag& auftrag,
    const modell::ZweigreviewAuftrag& teil, std::string_view beschreibung, const std::vector<std::string>& commitdateien,
    std::optional<fs::path>& mainOrdner, std::stop_token stop) {
    std::vector<std::vector<std::string>> befehle{
        {modell::Reviews::StandardArgumente.begin(), modell::Reviews::StandardArgumente.end()}};
    auto existiert = [&](const std::string& projekt) {
        std::error_code fehler;
        return fs::is_directory(worktree / projekt, fehler);
    };
    for (const auto& projekt : Zweigreviews::BetroffeneTests(commitdateien, existiert)) befehle.push_back({"test", projekt});
    if (auto eigener = modell::Reviews::Pruefbefehl(teil.Fertig)) befehle.push_back(*eigener);
    auto dotnet = [&](const std::vector<std::string>& argumente, const fs::path& ordner) {
        return ProzessStarter::LaufeMitFehlernAsync("dotnet", argumente, ordner, stop);
    };

    std::vector<std::string> notizen;
    for (const auto& befehl : befehle) {
        const auto name = "dotnet " + Verbunden(befehl, " ");
        auto lauf = dotnet(befehl, worktree);
        if (lauf.Code == 0) continue;
        auto rot = Rot(lauf.Text);
        // A build error would only come again, so the repeat is kept for test runs that failed
        // without naming a test or a build error.
        if (befehl.front() == "test" && rot.empty() && !Zweigreviews::Baufehler(lauf.Text)) {
            // Kept for the note, because the repeat overwrites lauf.
            const auto erster = lauf.Code;
            lauf = dotnet(befehl, worktree);
            if (lauf.Code == 0) {
                notizen.push_back(name + ": erster Lauf ohne roten Test abgebrochen (Code " + std::to_string(erster) +
                                  "), wiederholt grün");
                continue;
            }
            rot = Rot(lauf.Text);
        }

        // Tells "compared, and nothing is new" from "nothing to compare". In both cases neu is
        // empty, but only the first lets the branch pass.
        bool verglichen = false;
        std::set<std::string> mainRot;
        if (!rot.empty()) {
            // The worktree of main is made at the first need and reused for later commands.
            if (!mainOrdner) {
                auto kopie = auftrag;
                // The parent of the single squash commit is the main it was rebased onto, so the
                // comparison differs by the branch's change alone.
                kopie.Stand = RevAsync(worktree, "HEAD~1", stop);
                kopie.Buendel.reset();
                // Set before the worktree is made, so the caller learns the path even if making it
                // throws.
                mainOrdner = fs::path(worktree.string() + "-main");
                WorktreeAsync(repo, *mainOrdner, kopie, stop);
            }
            auto aufMain = dotnet(befehl, *mainOrdner);
            // If main is green, or fails without naming a test, mainRot stays empty and every red
            // test counts as new.
            if (aufMain.Code != 0) mainRot = Rot(aufMain.Text);
            verglichen = true;
        }
        std::vector<std::string> neu;
        for (const auto& test : rot)
            if (!mainRot.count(test)) neu.push_back(test);
        std::size_t wacklig = 0;
        bool wiederholt = false;
        if (!neu.empty())
            if (auto nochmal = Zweigreviews::Wiederholbefehl(befehl, neu)) {
                auto alleine = dotnet(*nochmal, worktree);
                auto alleinRot = Rot(alleine.Text);
                // A repeat that fails without naming a test proves nothing, so neu then stays as
                // it was. A green repeat leaves bleibt empty and makes all of neu flaky.
                if (alleine.Code == 0 || !alleinRot.empty()) {
                    std::vector<std::string> bleibt;
                    if (alleine.Code != 0)
                        for (const auto& test : neu)
                            if (alleinRot.count(test)) bleibt.push_back(test);
                    // Say 5 tests are red, 2 of them also on main: neu holds 3. If 1 of these
                    // fails again alone, wacklig is 2 and neu keeps 1.
                    wacklig = neu.size() - bleibt.size();
                    wiederholt = true;
                    neu = std::move(bleibt);
                }
            }

        if (verglichen && neu.empty()) {
            std::vector<std::string> teile;
            // Flaky tests come out of rot, so the difference cannot wrap below zero: 4 red with 1
            // flaky gives 3 already red on main.
            if (rot.size() > wacklig) teile.push_back(std::to_string(rot.size() - wacklig) + " rote Tests schon auf main rot");
            if (wacklig >= 1) teile.push_back(std::to_string(wacklig) + " wacklig (für sich grün)");
            notizen.push_back(name + ": " + Verbunden(teile, ", "));
            continue;
        }

        std::string detail;
        // Reached with an empty neu only when no comparison took place, that is, when the output
        // named no red test.
        if (neu.empty()) {
            detail = "kein roter Test in der Ausgabe (Baufehler oder abgebrochener Testlauf) | ";
        } else {
            detail = "neu rot gegenüber main (" + std::to_string(neu.size()) + "): " + Verbunden(neu, ", ");
            if (wiederholt) detail += " (auch für sich wiederholt rot)";
            // What is neither new nor flaky was red on main: in the example above 5 - 1 - 2 = 2.
            auto schon = rot.size() - neu.size() - wacklig;
            if (schon > 0) detail += "; " + std::to_string(schon) + " weitere schon auf main rot";
            if (wacklig >= 1) detail += "; " + std::to_string(wacklig) + " weitere wacklig (für sich grün)";
            detail += " | ";
        }
        std::string zeilen;
        // Joins the lines with " | " so that the finding stays on one line; more of the output is
        // kept when no test name explains the failure.
        for (char c : Letzte(lauf.Text, neu.empty() ? 8 : 2)) zeilen += c == '\n' ? std::string(" | ") : std::string(1, c);
        const auto erster = "Tests rot: " + name + " endete mit " + std::to_string(lauf.Code) + ": " + detail + zeilen;
        auto befunde = neu.empty() ? std::vector<std::string>{erster} : Zweigreviews::Testbefunde(erster, neu, lauf.Text);
        MaengelAsync(auftrag, befunde, stop,
                     std::string(beschreibung) + "; " + name + " rot – nichts gepusht.\n" + Letzte(lauf.Text, 40));
        // The first command that counts against the branch ends the gate; later commands are not
        // run and notes gathered so far are dropped.
        return std::nullopt;
    }
    return notizen;
}

}  // namespace orvane::helfer
