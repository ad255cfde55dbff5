#pragma once

// Regular expressions on PCRE2, with UTF-8 and Unicode properties on: the syntax of a
// backtracking engine with look-arounds, named groups ((?<name>...)) and lazy quantifiers. The
// library is loaded when the first pattern is built (plattform/RegexBibliothek.h).
//
// A pattern is compiled once (and JIT-compiled where the machine allows it) and may then be used
// from several threads at the same time: every call brings its own match state.
//
// Time limit. PCRE2 has no wall-clock limit, only a budget of backtracking steps. A call runs
// with a small step budget first; when the budget runs out, the call checks the clock and runs
// again with a larger budget sized to the time that is left. So a catastrophic pattern such as
// (a+)+$ on "aaaa…b" ends shortly after the limit with AbbruchFehler (Zeitueberschreitung true)
// instead of hanging, while ordinary matches never notice the budget. One limit covers the
// whole call, also for AlleTreffer and Ersetze.

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::plattform {

struct RegexKern;

// One match: offsets into the searched text, which the caller keeps alive.
class RegexTreffer {
public:
    std::string_view Text() const { return *Gruppe(0); }
    std::size_t Anfang() const { return offsets_[0]; }
    std::size_t Ende() const { return offsets_[1]; }
    // Group count including the whole match (group 0).
    std::size_t Gruppen() const { return offsets_.size() / 2; }
    // Empty when the group took no part in the match; a number past the last group raises
    // ArgumentFehler.
    std::optional<std::string_view> Gruppe(std::size_t nummer) const;
    // By name; an unknown name raises ArgumentFehler.
    std::optional<std::string_view> Gruppe(std::string_view name) const;
    // The group's text, or the empty text when it took no part.
    std::string_view GruppeOderLeer(std::string_view name) const {
        return Gruppe(name).value_or(std::string_view());
    }

private:
    friend class Regex;
    RegexTreffer(std::string_view text, std::vector<std::size_t> offsets,
                 std::shared_ptr<const RegexKern> kern)
        : text_(text), offsets_(std::move(offsets)), kern_(std::move(kern)) {}

    std::string_view text_;
    std::vector<std::size_t> offsets_;  // start and end per group; npos for a group left out
    std::shared_ptr<const RegexKern> kern_;
};

class Regex {
public:
    struct Optionen {
        bool GrossKleinEgal = false;  // letter case ignored (Unicode case folding)
        bool Mehrzeilig = false;      // ^ and $ at every line
        bool PunktAlles = false;      // . also matches a line feed
        std::chrono::milliseconds Zeitlimit{1000};
    };

    // A pattern that does not compile raises ArgumentFehler naming the position.
    explicit Regex(std::string_view muster);
    Regex(std::string_view muster, Optionen optionen);

    const std::string& Muster() const;

    // Whether the whole text matches (as if the pattern were wrapped in \A(?:...)\z).
    bool PasstGanz(std::string_view text) const;
    // Whether the pattern matches anywhere.
    bool Passt(std::string_view text) const { return Suche(text).has_value(); }
    // The first match at or after byte offset `ab`.
    std::optional<RegexTreffer> Suche(std::string_view text, std::size_t ab = 0) const;
    // The whole-text match with its groups.
    std::optional<RegexTreffer> Ganz(std::string_view text) const;
    // All matches that do not overlap, left to right; after an empty match the search goes on
    // one character further.
    std::vector<RegexTreffer> AlleTreffer(std::string_view text) const;

    // Replaces every match (or only the first). In `ersatz`, $0 to $99 and ${nummer} name a
    // group by number, ${name} by name, and $$ is a dollar sign; a group that took no part
    // gives the empty text; a $ that starts no reference stands for itself.
    std::string Ersetze(std::string_view text, std::string_view ersatz, bool alle = true) const;

    std::size_t Gruppen() const;
    // Number of a named group, or nothing.
    std::optional<std::size_t> GruppenNummer(std::string_view name) const;

private:
    std::shared_ptr<const RegexKern> kern_;
};

}  // namespace orvane::plattform
