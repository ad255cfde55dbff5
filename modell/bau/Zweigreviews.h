#pragma once

// Branch reviews: the name checks of an order, the reviewer's preamble, the reader of the
// reviewer's verdict, the merge commit's message, and the readers of the test runner's console
// output (English and German wording) with which the run finds newly failing tests. Pure
// functions; the run starts the processes.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modell/bau/Zweigreview.h"
#include "modell/bau/ZweigreviewAuftrag.h"

namespace orvane::modell {

class Zweigreviews {
public:
    // Texts of the review state for the coordination tools (ZweigreviewsTexte.cpp).
    //
    // The session without a leading "local_", cut to 8 characters.
    static std::string SitzungKurz(std::string_view sitzung);
    static std::string Zeile(const Zweigreview& r);
    static std::string Voll(const Zweigreview& r);
    // The reviews of one task in full, or the project's list with the chat's own open reviews first.
    static std::string Auflistung(const std::vector<Zweigreview>& liste, std::optional<std::string_view> kennung,
                                  std::optional<std::string_view> sitzung);

    static constexpr std::size_t HoechstensBefunde = 20;
    static constexpr std::size_t HoechstensTestprojekte = 8;
    static constexpr std::string_view OhneUrteil = "Der Reviewer gab kein gültiges Urteil (gut oder mängel).";
    static constexpr std::string_view OhneEinzelheiten =
        "Mängel ohne Einzelheiten – siehe Antwort des Reviewers im Protokoll.";

    struct Antwort {
        // "gut" or "mängel".
        std::string Urteil;
        std::vector<std::string> Befunde;
        std::string Betreff;
    };

    // A clean-up branch name that is also no "..", no "refs/" start, no trailing "/" and no "//".
    static bool GueltigerZweig(std::optional<std::string_view> zweig);
    // 7 to 40 hexadecimal digits in either case.
    static bool GueltigerCommit(std::optional<std::string_view> commit);

    static std::string Vorspann(std::string_view diffOrt, const std::vector<std::string>& dateien,
                                const std::vector<std::string>& konflikte);
    // Never fails: a missing or other verdict becomes "mängel" with a finding that says so.
    static Antwort Lies(std::optional<std::string_view> antwort, std::string_view ersatzBetreff);
    static std::string Commitnachricht(const ZweigreviewAuftrag& auftrag, std::string_view betreff,
                                       std::string_view reviewer, std::int64_t lauf,
                                       const std::vector<std::string>& nachgebessert);

    // ---- Test output ----

    // The test projects that changed files of an area/src|tests/project layout affect, at most 8.
    static std::vector<std::string> BetroffeneTests(const std::vector<std::string>& dateien,
                                                    const std::function<bool(const std::string&)>& existiert);
    // The test name of a status line "Failed Name [12 ms]" whose first word is one of `woerter`.
    static std::optional<std::string> Testzeile(std::string_view zeile, const std::vector<std::string_view>& woerter);
    // The failed tests, each once, in the order of their first failure line.
    static std::vector<std::string> RoteTests(std::optional<std::string_view> ausgabe);
    static bool Baufehler(std::optional<std::string_view> ausgabe);
    // The message lines of each failed test joined with " | ", at most `zeilen` per test; the
    // first failure of a name wins.
    static std::map<std::string, std::string> Meldungen(std::optional<std::string_view> ausgabe,
                                                        std::int32_t zeilen);
    // The first finding, then one per newly failing test with messages; never more than 20.
    static std::vector<std::string> Testbefunde(std::string_view erster, const std::vector<std::string>& neuRot,
                                                std::optional<std::string_view> ausgabe);
    // The check command narrowed to the failed tests and without a new build, or nothing.
    static std::optional<std::vector<std::string>> Wiederholbefehl(const std::vector<std::string>& befehl,
                                                                   const std::vector<std::string>& rot);
};

}  // namespace orvane::modell
