// The readers of the test runner's console output for branch reviews.

#include <algorithm>

#include "modell/bau/Zweigreviews.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

namespace {

// Compared exactly with the first word of a line, so upper and lower case need their own entries,
// and the summary's "Failed!" is not taken for a test.
const std::vector<std::string_view> Rotwoerter{"Failed", "Fehler", "failed"};
const std::vector<std::string_view> Endwoerter{"Passed", "Bestanden", "passed", "Skipped", "Übersprungen", "skipped"};

bool Enthaelt(const std::vector<std::string>& liste, std::string_view wert) {
    return std::find(liste.begin(), liste.end(), wert) != liste.end();
}

// Ends the messages of the open test: a passed or skipped test, a stack trace or captured
// output, a stack frame, or the run summary.
bool BeendetMeldung(std::string_view zeile) {
    if (Zweigreviews::Testzeile(zeile, Endwoerter)) return true;
    if (zeile == "Stack Trace:" || zeile == "Stapelverfolgung:" || zeile == "Standard Output Messages:" ||
        zeile == "Standardausgabemeldungen:")
        return true;
    if (zeile.starts_with("at ")) return true;
    return Text::Laenge(zeile) > 6 && (zeile.starts_with("Failed!") || zeile.starts_with("Fehler!"));
}

// A backslash before every character that the test filter treats as syntax.
std::string FilterWert(std::string_view name) {
    std::string wert;
    for (char c : name) {
        if (std::string_view("\\()&|=!~").find(c) != std::string_view::npos) wert.push_back('\\');
        wert.push_back(c);
    }
    return wert;
}

}  // namespace

std::vector<std::string> Zweigreviews::BetroffeneTests(const std::vector<std::string>& dateien,
                                                       const std::function<bool(const std::string&)>& existiert) {
    std::vector<std::string> projekte;
    for (const auto& datei : dateien) {
        // Checked before each file, so existiert is not called again once the list is full.
        if (projekte.size() >= HoechstensTestprojekte) break;
        std::string pfad = datei;
        std::replace(pfad.begin(), pfad.end(), '\\', '/');
        auto teile = Text::Teile(pfad, '/');
        // Four parts are area, src or tests, project and at least one name below it. A ".." is
        // refused because the parts are joined into a new path that must stay inside its area.
        if (teile.size() < 4 || std::find(teile.begin(), teile.end(), "..") != teile.end()) continue;
        std::string kandidat;
        // "bau/src/Kern/A.cs" and "bau/tests/Kern.Tests/B.cs" both lead to "bau/tests/Kern.Tests",
        // which enters the list once.
        if (teile[1] == "src")
            kandidat = std::string(teile[0]) + "/tests/" + std::string(teile[2]) + ".Tests";
        else if (teile[1] == "tests")
            kandidat = std::string(teile[0]) + "/tests/" + std::string(teile[2]);
        else
            continue;
        // The duplicate test comes first, so existiert is not asked again about a project already
        // listed.
        if (Enthaelt(projekte, kandidat) || !existiert(kandidat)) continue;
        projekte.push_back(std::move(kandidat));
    }
    return projekte;
}

std::optional<std::string> Zweigreviews::Testzeile(std::string_view zeile,
                                                   const std::vector<std::string_view>& woerter) {
    // "  Failed A.B(x: 1) [12 ms]" is trimmed, split at the first blank into "Failed" and the
    // rest, and cut at the last " [", which leaves "A.B(x: 1)".
    auto getrimmt = Text::Getrimmt(zeile);
    auto leer = getrimmt.find(' ');
    if (leer == std::string_view::npos || leer == 0) return std::nullopt;
    if (std::find(woerter.begin(), woerter.end(), getrimmt.substr(0, leer)) == woerter.end()) return std::nullopt;
    auto rest = Text::EndeGetrimmt(getrimmt.substr(leer + 1));
    std::size_t schnitt = std::string_view::npos;
    if (rest.ends_with(']')) schnitt = rest.rfind(" [");
    else if (rest.ends_with(')')) schnitt = rest.rfind(" (");
    // Without a bracketed or parenthesised part at the end, the line is ordinary text and not a
    // status line.
    if (schnitt == std::string_view::npos || schnitt == 0) return std::nullopt;
    auto name = Text::Getrimmt(rest.substr(0, schnitt));
    if (name.empty()) return std::nullopt;
    // A blank is accepted only in a name with arguments: "Failed to load [x]" leaves "to load" and
    // is refused, while "A.B(x: 1)" passes.
    if (name.find(' ') != std::string_view::npos && name.find('(') == std::string_view::npos) return std::nullopt;
    return std::string(name);
}

std::vector<std::string> Zweigreviews::RoteTests(std::optional<std::string_view> ausgabe) {
    std::vector<std::string> rot;
    for (auto zeile : Text::Teile(ausgabe.value_or(std::string_view()), '\n'))
        if (auto name = Testzeile(zeile, Rotwoerter); name && !Enthaelt(rot, *name)) rot.push_back(std::move(*name));
    return rot;
}

bool Zweigreviews::Baufehler(std::optional<std::string_view> ausgabe) {
    for (auto zeile : Text::Teile(ausgabe.value_or(std::string_view()), '\n')) {
        if (zeile.find(": error ") != std::string_view::npos) return true;
        if (Text::AnfangGetrimmt(zeile).starts_with("error MSB")) return true;
        // The German wording must also contain "CS", since ": Fehler " alone can occur in ordinary
        // output.
        if (zeile.find(": Fehler ") != std::string_view::npos && zeile.find("CS") != std::string_view::npos)
            return true;
    }
    return false;
}

std::map<std::string, std::string> Zweigreviews::Meldungen(std::optional<std::string_view> ausgabe,
                                                           std::int32_t zeilen) {
    std::map<std::string, std::string> meldungen;
    std::optional<std::string> offen;
    std::vector<std::string_view> gesammelt;
    // Stores the open test's lines and then resets the state in every case. A failure without
    // message lines does not claim its name, so a later failure of the same name can still supply
    // the text.
    auto schliesse = [&] {
        if (offen && !gesammelt.empty() && !meldungen.contains(*offen)) {
            std::string text;
            for (std::size_t i = 0; i < gesammelt.size(); ++i) {
                if (i > 0) text += " | ";
                text += gesammelt[i];
            }
            meldungen.emplace(*offen, std::move(text));
        }
        offen.reset();
        gesammelt.clear();
    };
    for (auto roh : Text::Teile(ausgabe.value_or(std::string_view()), '\n')) {
        // Uses the same reader and words as RoteTests, so the keys of the map equal the names
        // returned there.
        if (auto name = Testzeile(roh, Rotwoerter)) {
            // Must run before the new name is set, because it files the gathered lines under the
            // old name and then clears offen.
            schliesse();
            offen = std::move(name);
            continue;
        }
        if (!offen) continue;
        auto zeile = Text::Getrimmt(roh);
        // After an end line no test is open, so the rest of a stack trace is skipped until the
        // next failure line.
        if (BeendetMeldung(zeile)) {
            schliesse();
        } else if (zeile.empty() || zeile == "Error Message:" || zeile == "Fehlermeldung:") {
            continue;
        } else if (static_cast<std::int64_t>(gesammelt.size()) < zeilen) {
            gesammelt.push_back(zeile);
        }
    }
    // The output may end in the middle of a message; without this call the last test would be
    // lost.
    schliesse();
    return meldungen;
}

std::vector<std::string> Zweigreviews::Testbefunde(std::string_view erster, const std::vector<std::string>& neuRot,
                                                   std::optional<std::string_view> ausgabe) {
    // Leaves room for the first finding and the closing line that counts the rest.
    constexpr std::size_t mitNamen = HoechstensBefunde - 2;
    auto meldungen = Meldungen(ausgabe, 4);
    std::vector<std::string> befunde{std::string(erster)};
    std::vector<const std::string*> kandidaten;
    // Tests without a message get no finding of their own, and the at() calls below therefore
    // always find their key.
    for (const auto& name : neuRot)
        if (meldungen.contains(name)) kandidaten.push_back(&name);
    // 19 candidates plus the first finding make exactly 20, so all are named. With 20 candidates,
    // 18 are named and the last line reports 2 more, which again gives 20.
    const bool zuViele = kandidaten.size() >= HoechstensBefunde;
    for (std::size_t i = 0; i < kandidaten.size() && (!zuViele || i < mitNamen); ++i)
        befunde.push_back("Test " + *kandidaten[i] + ": " + meldungen.at(*kandidaten[i]));
    if (zuViele)
        befunde.push_back("… und " + std::to_string(kandidaten.size() - mitNamen) +
                          " weitere neu rote Tests (Namen im ersten Befund).");
    return befunde;
}

std::optional<std::vector<std::string>> Zweigreviews::Wiederholbefehl(const std::vector<std::string>& befehl,
                                                                      const std::vector<std::string>& rot) {
    // Only a "test" command with at least one further argument is repeated, and not one that
    // already skips the build.
    if (befehl.size() < 2 || befehl[0] != "test" || Enthaelt(befehl, "--no-build")) return std::nullopt;
    std::vector<std::string> namen;
    for (const auto& test : rot) {
        std::string_view name = test;
        auto klammer = name.find('(');
        // Cutting the arguments merges the cases of one test: "A.B(1)" and "A.B(2)" give the
        // single filter name "A.B".
        if (klammer != std::string_view::npos && klammer > 0) name = name.substr(0, klammer);
        name = Text::Getrimmt(name);
        if (!name.empty() && !Enthaelt(namen, name)) namen.emplace_back(name);
    }
    // Beyond 40 distinct names no narrowed command is offered, which bounds the length of the
    // filter.
    if (namen.empty() || namen.size() > 40) return std::nullopt;
    std::string filter;
    for (const auto& name : namen) {
        if (!filter.empty()) filter += '|';
        filter += "FullyQualifiedName=" + FilterWert(name);
    }
    auto wiederholung = befehl;
    auto alt = std::find(wiederholung.begin(), wiederholung.end(), "--filter");
    // An existing filter still applies: "X" with A.B and A.C failed becomes
    // "(X)&(FullyQualifiedName=A.B|FullyQualifiedName=A.C)". The parentheses keep each '|' inside
    // its own side of the '&'.
    if (alt != wiederholung.end() && alt + 1 != wiederholung.end()) {
        *(alt + 1) = "(" + *(alt + 1) + ")&(" + filter + ")";
    } else {
        wiederholung.emplace_back("--filter");
        wiederholung.push_back(std::move(filter));
    }
    wiederholung.emplace_back("--no-build");
    return wiederholung;
}

}  // namespace orvane::modell
