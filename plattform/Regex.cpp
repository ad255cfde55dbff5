/*
 * Compiles patterns with PCRE2 and runs them under a wall-clock limit, for searching, whole-text
 * matching, collecting matches and replacing. A `Regex` holds a shared `RegexKern` that is
 * constant once built, apart from the whole-text form, which is added once on first use. Each
 * search makes its own match data and a `Lauf`, whose deadline starts at construction and whose
 * step budget grows as needed. `Offsets` then copies the positions out of the match data into a
 * `RegexTreffer`. The treffer keeps the kern alive for looking up names, but only views the
 * caller's text.
 */
#include "plattform/Regex.h"

#include "plattform/Fehler.h"
#include "plattform/RegexBibliothek.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
#include <utility>

namespace orvane::plattform {

namespace {

// Stands for both offsets of a group that took no part, and in `Ersetze` for a piece that is
// literal text instead of a group number.
constexpr std::size_t Ungesetzt = std::numeric_limits<std::size_t>::max();

// The first use loads the library, so building a pattern is where a missing one shows, as
// NichtUnterstuetzt.
const RegexBibliothek& Pcre() { return RegexBibliothek::Geladen(); }

// Steps of the first run of a call: enough for every ordinary match, small enough that a
// runaway pattern returns within a millisecond or so for the first look at the clock.
constexpr std::uint64_t Startbudget = 200'000;

// PCRE2 returns the length without the closing zero, or a negative number for a code it does not
// know; then the bare number is reported.
std::string Pcre2Meldung(int code) {
    PCRE2_UCHAR puffer[256];
    int n = Pcre().pcre2_get_error_message(code, puffer, sizeof puffer);
    if (n < 0) return "Fehler " + std::to_string(code);
    return std::string(reinterpret_cast<const char*>(puffer), static_cast<std::size_t>(n));
}

// The library's functions are known only at run time, so the three deleters look them up when they
// run. unique_ptr does not call them for null.
struct CodeFrei {
    void operator()(pcre2_code* c) const { Pcre().pcre2_code_free(c); }
};
struct MatchDatenFrei {
    void operator()(pcre2_match_data* m) const { Pcre().pcre2_match_data_free(m); }
};
struct MatchKontextFrei {
    void operator()(pcre2_match_context* m) const { Pcre().pcre2_match_context_free(m); }
};

// JIT code runs on a stack of its own; each thread keeps one, grown on demand up to 4 MiB.
pcre2_jit_stack* JitStapel() {
    // When the creation is refused, `stapel` is null; PCRE2 then uses its built-in 32 KiB on the
    // machine stack, and freeing null does nothing.
    struct Stapel {
        pcre2_jit_stack* stapel = Pcre().pcre2_jit_stack_create(32 * 1024, 4 * 1024 * 1024, nullptr);
        ~Stapel() { Pcre().pcre2_jit_stack_free(stapel); }
    };
    // One per thread, because two matches running at the same time must not share a JIT stack. It
    // is created at the thread's first JIT match and freed when the thread ends.
    thread_local Stapel eigener;
    return eigener.stapel;
}

// `jit` tells `Lauf::Finde` whether a JIT stack has to be assigned before the match.
struct Kompiliert {
    std::unique_ptr<pcre2_code, CodeFrei> code;
    bool jit = false;
};

Kompiliert Kompiliere(const std::string& muster, std::uint32_t optionen) {
    int fehler = 0;
    PCRE2_SIZE stelle = 0;
    Kompiliert k;
    // The length is passed along, so a zero byte in the pattern does not end it. `stelle` counts
    // bytes, not characters.
    k.code.reset(Pcre().pcre2_compile(reinterpret_cast<PCRE2_SPTR>(muster.data()), muster.size(), optionen,
                               &fehler, &stelle, nullptr));
    if (!k.code)
        throw ArgumentFehler("Ungültiger regulärer Ausdruck an Stelle " + std::to_string(stelle) +
                             ": " + Pcre2Meldung(fehler) + ".");
    // Without JIT (unsupported machine, or memory refused) the interpreter does the same work.
    k.jit = Pcre().pcre2_jit_compile(k.code.get(), PCRE2_JIT_COMPLETE) == 0;
    return k;
}

}  // namespace

struct RegexKern {
    std::string muster;
    Regex::Optionen optionen;
    std::uint32_t kompilieroptionen = 0;
    Kompiliert suche;
    std::size_t gruppen = 1;
    std::vector<std::pair<std::string, std::size_t>> namen;

    // The anchored form for whole-text matches, compiled on first use.
    mutable std::once_flag ganzEinmal;
    mutable Kompiliert ganz;

    // Anchored by options instead of by text around the pattern, so group numbers stay as they
    // are. The end anchor takes part in backtracking: `a|ab` on "ab" matches "ab" here, while a
    // plain search stops at "a". If compiling throws, the flag stays unset and the next call tries
    // again.
    const Kompiliert& Ganz() const {
        std::call_once(ganzEinmal, [this] {
            ganz = Kompiliere(muster, kompilieroptionen | PCRE2_ANCHORED | PCRE2_ENDANCHORED);
        });
        return ganz;
    }

    std::optional<std::size_t> Nummer(std::string_view name) const {
        for (const auto& [n, nummer] : namen)
            if (n == name) return nummer;
        return std::nullopt;
    }
};

namespace {

// One call's deadline and step budget, shared by all matches of the call.
class Lauf {
public:
    // The clock starts here, so a `Lauf` is made once per call and not per match. It refers to the
    // kern without owning it; the calling `Regex` must outlive it.
    explicit Lauf(const RegexKern& kern)
        : kern_(kern),
          ende_(std::chrono::steady_clock::now() + kern.optionen.Zeitlimit),
          kontext_(Pcre().pcre2_match_context_create(nullptr)) {
        if (!kontext_) throw std::bad_alloc();
    }

    // One pcre2_match; true for a match, false for none. Limits raise AbbruchFehler.
    bool Finde(const Kompiliert& code, std::string_view text, std::size_t ab, std::uint32_t optionen,
               pcre2_match_data* daten) {
        if (code.jit) Pcre().pcre2_jit_stack_assign(kontext_.get(), nullptr, JitStapel());
        for (;;) {
            // The cast loses nothing, since the budget is capped at the 32-bit maximum below. Each
            // round starts the match over from `ab`; nothing is carried over from the run that was
            // cut off.
            Pcre().pcre2_set_match_limit(kontext_.get(), static_cast<std::uint32_t>(budget_));
            auto beginn = std::chrono::steady_clock::now();
            int rc = Pcre().pcre2_match(code.code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()),
                                 text.size(), ab, optionen, daten, kontext_.get());
            if (rc >= 0) return true;
            if (rc == PCRE2_ERROR_NOMATCH || rc == PCRE2_ERROR_PARTIAL) return false;
            // Does not return, so what follows deals only with a budget that ran out.
            if (rc != PCRE2_ERROR_MATCHLIMIT) WirfGrenze(rc);

            // The budget ran out: look at the clock and try again with a budget that the time
            // left can still afford at the speed this run showed.
            auto jetzt = std::chrono::steady_clock::now();
            if (jetzt >= ende_) WirfZeit();
            // At least one microsecond, so that a very short run does not divide by nearly zero.
            double dauer = std::max<double>(
                1.0, std::chrono::duration<double, std::micro>(jetzt - beginn).count());
            double rest = std::chrono::duration<double, std::micro>(ende_ - jetzt).count();
            double leistbar = static_cast<double>(budget_) * rest / dauer;
            // Example with a limit of 200 ms and 100,000 steps per ms: the runs get 200,000, then
            // 1.6 million, then 12.8 million steps, each held to eight times the last. They take
            // 2, 16 and 128 ms, leaving 54 ms, which pay for only 5.4 million steps.
            double neu = std::min({static_cast<double>(budget_) * 8.0, leistbar,
                                   static_cast<double>(std::numeric_limits<std::uint32_t>::max())});
            // A budget that is no larger would run out at the same place again, so the call gives
            // up now, possibly somewhat before the limit.
            if (neu <= static_cast<double>(budget_)) WirfZeit();
            budget_ = static_cast<std::uint64_t>(neu);
        }
    }

private:
    [[noreturn]] void WirfZeit() const {
        throw AbbruchFehler("Der reguläre Ausdruck braucht länger als " +
                                std::to_string(kern_.optionen.Zeitlimit.count()) +
                                " ms und wurde abgebrochen.",
                            true);
    }

    [[noreturn]] static void WirfGrenze(int rc) {
        switch (rc) {
            case PCRE2_ERROR_HEAPLIMIT:
            case PCRE2_ERROR_DEPTHLIMIT:
            case PCRE2_ERROR_JIT_STACKLIMIT:
            // Running out of stack or memory is reported by the same error type as the time limit,
            // so callers can treat both as a pattern too costly for the text.
            case PCRE2_ERROR_NOMEMORY:
                throw AbbruchFehler("Der reguläre Ausdruck ist für diesen Text zu aufwendig (" +
                                        Pcre2Meldung(rc) + ").",
                                    true);
            default:
                throw UngueltigeOperation("Der reguläre Ausdruck lässt sich nicht anwenden: " +
                                          Pcre2Meldung(rc) + ".");
        }
    }

    const RegexKern& kern_;
    std::chrono::steady_clock::time_point ende_;
    std::unique_ptr<pcre2_match_context, MatchKontextFrei> kontext_;
    // Keeps its growth from one `Finde` to the next, so later matches of the same call do not work
    // their way up again.
    std::uint64_t budget_ = Startbudget;
};

// Sized from the pattern, so there is a pair of offsets for each group, and one block can serve a
// whole series of matches.
std::unique_ptr<pcre2_match_data, MatchDatenFrei> MatchDaten(const Kompiliert& code) {
    std::unique_ptr<pcre2_match_data, MatchDatenFrei> daten(
        Pcre().pcre2_match_data_create_from_pattern(code.code.get(), nullptr));
    if (!daten) throw std::bad_alloc();
    return daten;
}

// Copies the positions, because the next match overwrites them in `daten`. For `(a)|(b)` on "b"
// the result is 0, 1, then `Ungesetzt` twice for group 1, then 0, 1 for group 2.
std::vector<std::size_t> Offsets(pcre2_match_data* daten, std::size_t gruppen) {
    const PCRE2_SIZE* ov = Pcre().pcre2_get_ovector_pointer(daten);
    std::uint32_t paare = Pcre().pcre2_get_ovector_count(daten);
    std::vector<std::size_t> offsets(gruppen * 2, Ungesetzt);
    for (std::size_t i = 0; i < gruppen && i < paare; ++i) {
        if (ov[2 * i] == PCRE2_UNSET) continue;
        offsets[2 * i] = ov[2 * i];
        offsets[2 * i + 1] = ov[2 * i + 1];
    }
    // \K inside a look-ahead can put the start behind the end; nothing sensible follows from it.
    if (offsets[0] > offsets[1])
        throw UngueltigeOperation("Der reguläre Ausdruck setzt mit \\K den Anfang hinter das Ende.");
    return offsets;
}

// Skips UTF-8 continuation bytes (10xxxxxx): from the first byte of a two-byte "ä" at 0 it goes to
// 2. At the end of the text it returns one past the size, which ends the loop in `AlleTreffer`.
std::size_t NaechstesZeichen(std::string_view text, std::size_t pos) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    return pos;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

std::optional<std::string_view> RegexTreffer::Gruppe(std::size_t nummer) const {
    if (nummer >= Gruppen())
        throw ArgumentFehler("Die Gruppe " + std::to_string(nummer) + " gibt es im Muster nicht.");
    std::size_t anfang = offsets_[2 * nummer];
    // Nothing, as distinct from the empty view of a group that matched an empty stretch.
    if (anfang == Ungesetzt) return std::nullopt;
    return text_.substr(anfang, offsets_[2 * nummer + 1] - anfang);
}

std::optional<std::string_view> RegexTreffer::Gruppe(std::string_view name) const {
    auto nummer = kern_->Nummer(name);
    if (!nummer)
        throw ArgumentFehler("Die Gruppe " + std::string(name) + " gibt es im Muster nicht.");
    return Gruppe(*nummer);
}

Regex::Regex(std::string_view muster) : Regex(muster, Optionen{}) {}

// Everything is built in a local kern and published as const at the end, so threads can share it
// without a lock.
Regex::Regex(std::string_view muster, Optionen optionen) {
    if (optionen.Zeitlimit <= std::chrono::milliseconds::zero())
        throw ArgumentFehler("Das Zeitlimit eines regulären Ausdrucks muss positiv sein.");
    auto kern = std::make_shared<RegexKern>();
    kern->muster = std::string(muster);
    kern->optionen = optionen;
    // Invalid UTF-8 in a subject never matches instead of failing the call: texts come from
    // outside (tool output, files) and need not be valid.
    std::uint32_t o = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_NEVER_BACKSLASH_C;
    if (optionen.GrossKleinEgal) o |= PCRE2_CASELESS;
    if (optionen.Mehrzeilig) o |= PCRE2_MULTILINE;
    if (optionen.PunktAlles) o |= PCRE2_DOTALL;
    kern->kompilieroptionen = o;
    kern->suche = Kompiliere(kern->muster, o);

    std::uint32_t fangend = 0;
    Pcre().pcre2_pattern_info(kern->suche.code.get(), PCRE2_INFO_CAPTURECOUNT, &fangend);
    // One more for the whole match: `(a)(b)` gives 3.
    kern->gruppen = fangend + 1;

    std::uint32_t anzahl = 0;
    std::uint32_t groesse = 0;
    PCRE2_SPTR tabelle = nullptr;
    Pcre().pcre2_pattern_info(kern->suche.code.get(), PCRE2_INFO_NAMECOUNT, &anzahl);
    Pcre().pcre2_pattern_info(kern->suche.code.get(), PCRE2_INFO_NAMEENTRYSIZE, &groesse);
    Pcre().pcre2_pattern_info(kern->suche.code.get(), PCRE2_INFO_NAMETABLE, &tabelle);
    for (std::uint32_t i = 0; i < anzahl; ++i) {
        // Each entry: the group number in two bytes, big-endian, then the zero-terminated name.
        PCRE2_SPTR eintrag = tabelle + static_cast<std::size_t>(i) * groesse;
        std::size_t nummer = (static_cast<std::size_t>(eintrag[0]) << 8) | eintrag[1];
        // The name is copied up to its zero; the rest of the entry is padding, since all entries
        // have the same size.
        kern->namen.emplace_back(reinterpret_cast<const char*>(eintrag + 2), nummer);
    }
    kern_ = std::move(kern);
}

const std::string& Regex::Muster() const { return kern_->muster; }

std::size_t Regex::Gruppen() const { return kern_->gruppen; }

std::optional<std::size_t> Regex::GruppenNummer(std::string_view name) const {
    return kern_->Nummer(name);
}

bool Regex::PasstGanz(std::string_view text) const { return Ganz(text).has_value(); }

std::optional<RegexTreffer> Regex::Ganz(std::string_view text) const {
    const Kompiliert& code = kern_->Ganz();
    auto daten = MatchDaten(code);
    Lauf lauf(*kern_);
    if (!lauf.Finde(code, text, 0, 0, daten.get())) return std::nullopt;
    return RegexTreffer(text, Offsets(daten.get(), kern_->gruppen), kern_);
}

std::optional<RegexTreffer> Regex::Suche(std::string_view text, std::size_t ab) const {
    // An offset equal to the size is still searched, as an empty match may lie at the very end.
    if (ab > text.size()) return std::nullopt;
    auto daten = MatchDaten(kern_->suche);
    Lauf lauf(*kern_);
    // The whole text is passed with an offset instead of a cut-off rest, so look-behinds and `\b`
    // see what stands before `ab`.
    if (!lauf.Finde(kern_->suche, text, ab, 0, daten.get())) return std::nullopt;
    return RegexTreffer(text, Offsets(daten.get(), kern_->gruppen), kern_);
}

// Example `a*` on "baa": empty at 0, no non-empty match there, so on to 1; "aa" from 1 to 3; empty
// at 3; then `pos` becomes 4 and the loop ends. Three matches.
std::vector<RegexTreffer> Regex::AlleTreffer(std::string_view text) const {
    std::vector<RegexTreffer> treffer;
    auto daten = MatchDaten(kern_->suche);
    Lauf lauf(*kern_);
    std::size_t pos = 0;
    std::uint32_t optionen = 0;
    while (pos <= text.size()) {
        if (!lauf.Finde(kern_->suche, text, pos, optionen, daten.get())) {
            if (optionen == 0) break;
            // The empty match at `pos` cannot be followed by a non-empty one there: step on.
            pos = NaechstesZeichen(text, pos);
            optionen = 0;
            continue;
        }
        auto offsets = Offsets(daten.get(), kern_->gruppen);
        std::size_t anfang = offsets[0];
        std::size_t ende = offsets[1];
        treffer.push_back(RegexTreffer(text, std::move(offsets), kern_));
        pos = ende;
        // After an empty match the next try must be non-empty and start at the same place; an
        // ordinary search would find the same empty match forever.
        optionen = anfang == ende ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
    }
    return treffer;
}

// The replacement is taken apart once, before the search, and the pieces are then filled in for
// each match.
std::string Regex::Ersetze(std::string_view text, std::string_view ersatz, bool alle) const {
    // The replacement as pieces: literal text, or a group number (Ungesetzt marks literal).
    std::vector<std::pair<std::string, std::size_t>> teile;
    auto literal = [&teile](std::string_view s) {
        if (teile.empty() || teile.back().second != Ungesetzt) teile.emplace_back("", Ungesetzt);
        teile.back().first += s;
    };
    for (std::size_t i = 0; i < ersatz.size();) {
        if (ersatz[i] != '$' || i + 1 >= ersatz.size()) {
            literal(ersatz.substr(i, 1));
            ++i;
            continue;
        }
        char c = ersatz[i + 1];
        if (c == '$') {
            literal("$");
            i += 2;
        } else if (c >= '0' && c <= '9') {
            // Two digits when that names a group, else one.
            std::size_t nummer = static_cast<std::size_t>(c - '0');
            std::size_t laenge = 2;
            if (i + 2 < ersatz.size() && ersatz[i + 2] >= '0' && ersatz[i + 2] <= '9') {
                std::size_t zwei = nummer * 10 + static_cast<std::size_t>(ersatz[i + 2] - '0');
                // With one capturing group, `$12` is group 1 followed by "2"; with twelve it is
                // group 12.
                if (zwei < kern_->gruppen) {
                    nummer = zwei;
                    laenge = 3;
                }
            }
            if (nummer < kern_->gruppen) teile.emplace_back("", nummer);
            else literal(ersatz.substr(i, laenge));
            i += laenge;
        } else if (c == '{') {
            std::size_t zu = ersatz.find('}', i + 2);
            std::optional<std::size_t> nummer;
            if (zu != std::string_view::npos) {
                std::string_view name = ersatz.substr(i + 2, zu - i - 2);
                if (!name.empty() && std::all_of(name.begin(), name.end(),
                                                 [](char z) { return z >= '0' && z <= '9'; })) {
                    // Six digits at most keep `stoul` from overflowing; a longer number names no
                    // group and stays as text.
                    if (name.size() <= 6) {
                        std::size_t n = std::stoul(std::string(name));
                        if (n < kern_->gruppen) nummer = n;
                    }
                } else {
                    nummer = kern_->Nummer(name);
                }
            }
            if (nummer) {
                teile.emplace_back("", *nummer);
                i = zu + 1;
            } else {
                // Only the dollar sign is consumed, so the rest is read again: `${$1}` gives "${",
                // group 1 and "}".
                literal("$");
                ++i;
            }
        } else {
            literal("$");
            ++i;
        }
    }

    std::vector<RegexTreffer> treffer;
    if (alle) {
        treffer = AlleTreffer(text);
    } else if (auto erster = Suche(text)) {
        treffer.push_back(std::move(*erster));
    }
    std::string ergebnis;
    ergebnis.reserve(text.size());
    std::size_t pos = 0;
    for (const RegexTreffer& t : treffer) {
        ergebnis.append(text.substr(pos, t.Anfang() - pos));
        for (const auto& [stueck, nummer] : teile) {
            if (nummer == Ungesetzt) ergebnis += stueck;
            else if (auto g = t.Gruppe(nummer)) ergebnis.append(*g);
        }
        pos = t.Ende();
    }
    // Without a match `pos` is still 0, and the text comes back unchanged.
    ergebnis.append(text.substr(pos));
    return ergebnis;
}

}  // namespace orvane::plattform
