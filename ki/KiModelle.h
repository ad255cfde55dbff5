#pragma once

// Effort levels, the built-in Claude Code models, and what the agent programs' own model
// listings and help texts say they offer. Those texts come from outside programs: every reader
// here degrades to "nothing found" and never fails.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ki/KiModell.h"

namespace orvane::ki {

class KiModelle {
public:
    // The five levels by their German names, and their command-line codes in the same order.
    static const std::vector<std::string>& Stufen();
    static const std::vector<std::string>& Codes();
    // "niedrig", "mittel", "hoch".
    static const std::vector<std::string>& KurzeStufen();
    // Identifier prefixes of Antigravity models being phased out.
    static const std::vector<std::string>& AuslaufPraefixe();
    // Aliases (no "-") first, then fixed versions.
    static const std::vector<KiModell>& ClaudeModelle();

    // A display name that ends with an effort level in parentheses.
    static constexpr std::string_view StufeAmEnde = R"(\((Low|Medium|High|XHigh|Max)\)$)";
    // A model alias in single quotes inside a help text.
    static constexpr std::string_view Kurzname = "'([a-z][a-z0-9]{1,20})'";

    // The level of a code, trimmed and in any letter case; none for anything else.
    static std::optional<std::string> AufwandAus(const std::optional<std::string>& code);
    // The code of a level (exact comparison); none for anything else.
    static std::optional<std::string> CodeVon(std::string_view stufe);
    // 1 to 100 ASCII letters, digits, "-", ".", "/", ":" or "_", not beginning with "-".
    static bool GueltigeKennung(const std::optional<std::string>& kennung);
    // Trimmed, without control characters, at most 80 characters; `ersatz`, cleaned and cut the
    // same way, when nothing is left.
    static std::string Anzeige(const std::optional<std::string>& text, std::string_view ersatz);

    // The models of the Antigravity model listing: one per line "identifier<TAB>display name".
    static std::vector<KiModell> AgyAuswahl(const std::optional<std::string>& ausgabe);
    // The built-in Claude Code models completed by the aliases the "--model" help names.
    static std::vector<KiModell> ClaudeAuswahl(const std::optional<std::string>& hilfe);
    // The levels the help text names in parentheses after "--effort", in level order; none when
    // it names none.
    static std::optional<std::vector<std::string>> HilfeStufen(const std::optional<std::string>& hilfe);
};

}  // namespace orvane::ki
