// The role prompts and argument lists of an AI call: what the tool is told about its role, and
// which permitted-tool flags each kind adds to the catalogue's command line.

#include "helfer/ki/KiWerkzeuge.h"

#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace {

// Text puts this into the prompt of every kind, directly after the role head, so it must hold for
// reviews and plain questions as well as for work in a worktree.
constexpr std::string_view Kopflos =
    "Dieser Lauf ist kopflos: Lies keine Dateien ausserhalb des aktuellen Ordners und rufe keine MCP-Werkzeuge auf "
    "(weder Steuerhof noch Seitwerk) – das wird ohne Rückfrage abgelehnt und beendet den Lauf. Das gilt auch, wenn "
    "deine globalen Anweisungen (GEMINI.md, ~/.claude/CLAUDE.md, MEMORY.md) es verlangen: Diese Schritte entfallen "
    "hier, die Regeln stehen in den CLAUDE.md- und AGENTS.md-Dateien im aktuellen Ordner. Starte keine Unteragenten; "
    "arbeite selbst, bis der Auftrag fertig ist.";

// The default head: work, decomposition and every kind that Text does not name start with it,
// while the three review kinds replace it.
constexpr std::string_view Unterauftrag =
    "[Steuerhof-Auftrag] Du arbeitest als Unterauftrag für einen anderen KI-Chat, der dein Ergebnis danach prüft. "
    "Befehle (Shell, git, Build, Tests) werden ohne Rückfrage abgelehnt – benutze sie nicht. Keine Werkzeuge des "
    "Steuerhofs (lage, uebernehmen, melden, fertig).";

// The commands promised here have to match ReviewWerkzeuge; a command named in only one of the two
// is either refused during the run or never used.
constexpr std::string_view ReviewKopf =
    "[Steuerhof-Auftrag] Du arbeitest als Reviewer für den Steuerhof. Erlaubt sind deine Dateiwerkzeuge sowie dotnet "
    "build, dotnet test, git status, git diff und git log; alles andere wird ohne Rückfrage abgelehnt. Kein commit, "
    "kein push, keine Werkzeuge des Steuerhofs (lage, uebernehmen, melden, fertig).";

// Goes to claude and agy alike, although only claude is also given ReviewWerkzeuge, so it names no
// permitted commands.
constexpr std::string_view ZweigreviewKopf =
    "[Steuerhof-Auftrag] Du arbeitest als Reviewer für den Steuerhof. Der aktuelle Ordner ist ein "
    "Git-Arbeitsbereich. Lies Dateien mit deinen Dateiwerkzeugen und ändere nur, was eindeutig ein kleiner Mangel "
    "ist. Kein commit, kein push, keine Werkzeuge des Steuerhofs (lage, uebernehmen, melden, fertig).";

// The three git commands are the same ones that Argumente permits for "security"; change both
// together.
constexpr std::string_view SecurityKopf =
    "[Steuerhof-Auftrag] Du arbeitest als Security-Analyst für den Steuerhof. Erlaubt sind nur Lesen, Suchen sowie "
    "git log, git diff und git show; alles andere wird ohne Rückfrage abgelehnt. Ändere nichts, keine Werkzeuge des "
    "Steuerhofs (lage, uebernehmen, melden, fertig). Nenne nie ein Geheimnis im Klartext.";

constexpr std::string_view ArbeitSchluss =
    "Der aktuelle Ordner ist ein Git-Arbeitsbereich. Lies und ändere Dateien nur mit deinen Dateiwerkzeugen; kein "
    "commit, kein push. Schliesse mit einer kurzen Zusammenfassung: was du geändert hast und was offen ist.";

// "Unten" relies on Text placing the order last: the ticket form has to be part of the order text
// itself.
constexpr std::string_view ZerlegenSchluss =
    "Der aktuelle Ordner ist ein Git-Arbeitsbereich. Lies Dateien nur mit deinen Dateiwerkzeugen und ändere nichts; "
    "Änderungen werden verworfen. Deine Antwort ist das Ergebnis: die Tickets in der Form unten.";

constexpr std::string_view FrageSchluss =
    "Beantworte die Frage direkt aus deinem Wissen und dem Text unten, ohne Dateien oder Befehle.";

// One comma-separated value passed as a single argument. The two literals are joined by the
// language, so the comma ending the first one keeps its last entry apart from "Bash(git log:*)".
constexpr std::string_view ReviewWerkzeuge =
    "Read,Edit,Write,Glob,Grep,Bash(dotnet build:*),Bash(dotnet test:*),Bash(git status:*),Bash(git diff:*),"
    "Bash(git log:*)";

}  // namespace

// Builds head, Kopflos, optional closing rule, blank line, label and order text. For "arbeit" that
// is Unterauftrag, Kopflos, ArbeitSchluss, then "Auftrag:" and the order; for "review" the closing
// rule is missing. The order text is appended unchanged, even when empty.
std::string KiWerkzeuge::Text(const modell::KiEingabe& eingabe) {
    const auto& art = eingabe.Art;
    std::string_view kopf = Unterauftrag;
    std::string_view schluss;
    std::string_view etikett = "Auftrag:";
    if (art == "arbeit") {
        schluss = ArbeitSchluss;
    } else if (art == "zerlegen") {
        schluss = ZerlegenSchluss;
    } else if (art == "review") {
        kopf = ReviewKopf;
    } else if (art == "zweigreview") {
        kopf = ZweigreviewKopf;
    } else if (art == "security") {
        kopf = SecurityKopf;
    } else {
        // Any unknown kind lands here too and is put as a question to be answered without files or
        // commands; no error is raised.
        schluss = FrageSchluss;
        etikett = "Frage:";
    }
    std::string text(kopf);
    text += "\n";
    text += Kopflos;
    if (!schluss.empty()) {
        text += "\n";
        text += schluss;
    }
    text += "\n\n";
    text += etikett;
    text += "\n";
    text += eingabe.Auftrag;
    return text;
}

// Not the whole answer for the command line: Argumente also sets its worktree flag for "review"
// and "zweigreview", for which this returns false.
bool KiWerkzeuge::ImWorktree(const modell::KiEingabe& eingabe) {
    return eingabe.Art == "arbeit" || eingabe.Art == "zerlegen";
}

// Checks first whether the program may do this kind and throws UngueltigeOperation if not, then
// has the catalogue build the command line, and appends the kind's own flags last.
std::vector<std::string> KiWerkzeuge::Argumente(std::string_view programm, const modell::KiEingabe& eingabe,
                                                const std::string& antwortdatei) {
    const auto& art = eingabe.Art;
    bool worktree = ImWorktree(eingabe);
    std::vector<std::string> dazu;
    if (art == "review") {
        if (programm != "claude") throw plattform::UngueltigeOperation("Ein Review macht in T5 nur claude.");
        worktree = true;
        dazu = {"--allowedTools", std::string(ReviewWerkzeuge)};
    } else if (art == "zweigreview") {
        if (programm != "claude" && programm != "agy")
            throw plattform::UngueltigeOperation("Ein Zweig-Review macht claude oder agy (T9).");
        worktree = true;
        // For agy nothing is added, so its command line is exactly the catalogue's.
        if (programm == "claude") dazu = {"--allowedTools", std::string(ReviewWerkzeuge)};
    } else if (art == "security") {
        if (programm != "claude") throw plattform::UngueltigeOperation("Eine Sicherheitsprüfung macht nur claude (T8).");
        worktree = false;
    } else if (art == "zerlegen" && programm == "claude") {
        // Leaves out Edit and Write, matching ZerlegenSchluss; other programs get only the
        // prompt's instruction not to change anything.
        dazu = {"--allowedTools", "Read,Glob,Grep"};
    }
    auto argumente =
        ki::KiAbo::Argumente(programm, Text(eingabe), worktree, eingabe.Modell, antwortdatei, eingabe.Aufwand);
    // Has to follow the catalogue call, because it rewrites a value in the finished list. Only
    // claude gets this far with "security".
    if (art == "security") {
        // Comparing i + 1 with the size keeps the value's index in range and also copes with an
        // empty list, where size() - 1 would wrap around. For {"--permission-mode", "x"} the match
        // at 0 turns element 1 into "default"; without the flag the list stays as it is.
        for (std::size_t i = 0; i + 1 < argumente.size(); ++i)
            if (argumente[i] == "--permission-mode") {
                argumente[i + 1] = "default";
                break;
            }
        dazu = {"--allowedTools", "Read,Glob,Grep,Bash(git log:*),Bash(git diff:*),Bash(git show:*)",
                "--disallowedTools", "Edit,Write,NotebookEdit,WebFetch,WebSearch"};
    }
    argumente.insert(argumente.end(), dazu.begin(), dazu.end());
    return argumente;
}

}  // namespace orvane::helfer
