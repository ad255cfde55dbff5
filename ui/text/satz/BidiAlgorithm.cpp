/*
 * Resolves a paragraph's code points to one embedding level each and to a visual order. Resolve
 * answers plain left-to-right text from one scan and otherwise builds an Absatz, whose constructor
 * classifies the characters, matches isolates and fixes the paragraph level. The object then works
 * in a fixed order: explicit levels, removal of formatting characters, level runs chained into
 * sequences and resolved, levels for the removed characters, trailing whitespace, reordering. The
 * steps pass their data through lists in a thread-local Arbeit, so only one Absatz may be at work
 * per thread.
 */
#include "ui/text/satz/BidiAlgorithm.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "ui/text/satz/BidiBrackets.h"
#include "ui/text/satz/BidiClassTable.h"

namespace orvane::ui {

namespace {

using K = BidiClass;

// One bit per class makes a set of classes a 32-bit mask; the 23 classes fit, a class with value
// 32 or more would not.
constexpr std::uint32_t Bit(K k) { return 1u << static_cast<unsigned>(k); }
constexpr bool In(K k, std::uint32_t menge) { return (Bit(k) & menge) != 0; }

// Removed by X9.
constexpr std::uint32_t Entfernt = Bit(K::BN) | Bit(K::LRE) | Bit(K::LRO) | Bit(K::RLE) | Bit(K::RLO) | Bit(K::PDF);
constexpr std::uint32_t Initiator = Bit(K::LRI) | Bit(K::RLI) | Bit(K::FSI);
// Neutrals and isolate formatting characters of N1.
constexpr std::uint32_t Neutral = Bit(K::B) | Bit(K::S) | Bit(K::WS) | Bit(K::ON) | Initiator | Bit(K::PDI);
// What L1 resets before a segment or paragraph separator and at the end.
constexpr std::uint32_t L1Folge = Bit(K::WS) | Initiator | Bit(K::PDI) | Entfernt;

// Odd levels run right to left: level 1 gives R, level 2 gives L.
K Richtung(std::int32_t level) { return (level & 1) != 0 ? K::R : K::L; }

// The strong direction a class counts as in N0 and N1 (EN and AN as R); ON when it has none.
K DirectionClass(K k) {
    // After W1 to W7 a sequence holds only L, R, EN, AN and neutrals, so what reaches the default
    // there really has no direction.
    switch (k) {
        case K::L: return K::L;
        case K::R: case K::AL: case K::EN: case K::AN: return K::R;
        default: return K::ON;
    }
}

// U+2329/U+232A and U+3008/U+3009 are canonically equivalent brackets.
std::int32_t CanonicalBracket(std::int32_t cp) {
    // Both pairs map to the first one, so an opening U+3008 can be closed by U+232A.
    if (cp == 0x3008) return 0x2329;
    if (cp == 0x3009) return 0x232A;
    return cp;
}

// P2, P3 over the classes of [von, bis): 0 or 1 from the first strong character outside
// isolates, -1 when there is none.
template <class Klasse>
std::int32_t FirstStrong(Klasse&& klasse, std::int32_t von, std::int32_t bis) {
    // Strong characters count only at depth 0: in RLI, R, PDI, L the R is skipped and the result
    // is 0. A PDI with nothing open is ignored, and an unclosed initiator hides everything after
    // it up to bis.
    int isolate = 0;
    for (std::int32_t i = von; i < bis; ++i) {
        K k = klasse(i);
        if (In(k, Initiator)) ++isolate;
        else if (k == K::PDI) { if (isolate > 0) --isolate; }
        else if (isolate == 0 && k == K::L) return 0;
        else if (isolate == 0 && (k == K::R || k == K::AL)) return 1;
    }
    return -1;
}

// An entry of the directional status stack. Isolate records whether an isolate or an embedding
// opened it, which decides whether a PDF may pop it.
struct StatusEntry {
    std::int32_t Level;
    K Override;  // ON for none
    bool Isolate;
};

// The working lists of a paragraph, kept per thread: a paragraph needs more than a dozen, and
// shaping asks for one short paragraph after another. Lists of long paragraphs are given back.
struct Arbeit {
    // Counted in code points; after a longer paragraph Resolve swaps in an empty Arbeit, which
    // frees the large buffers.
    static constexpr std::size_t MaxBehalten = 4096;
    std::vector<K> Initial, Types, T;
    std::vector<std::int32_t> Explizit, PassendesPdi, InitiatorVon, Behalten, Stelle, Folge, Offen, LaufAnfang, LaufVon;
    std::vector<char> Benutzt;
    std::vector<std::pair<std::size_t, std::size_t>> Paare;
};

thread_local Arbeit arbeit;

// One Resolve call: the working structures of a paragraph.
class Absatz {
public:
    Absatz(std::span<const std::int32_t> cps, std::int32_t vorgabe)
        : cps_(cps), n_(static_cast<std::int32_t>(cps.size())), levels_(cps.size()) {
        initial_.resize(cps.size());
        // Entferne only appends to this list, so the entries of the thread's previous paragraph
        // have to go first.
        behalten_.clear();
        for (std::size_t i = 0; i < cps.size(); ++i) initial_[i] = BidiClassTable::Of(cps[i]);
        // Overrides and X9 rewrite types_, while isolate matching, run chaining, marks after
        // brackets and L1 need the original classes in initial_.
        types_ = initial_;
        ComputeMatchingIsolates();
        if (vorgabe == 0 || vorgabe == 1) para_ = vorgabe;
        else para_ = std::max(FirstStrongLevel(0, n_), 0);
    }

    BidiResult Resolve() {
        DetermineExplicitLevels();
        Entferne();
        // Resolving a sequence overwrites levels_, but the boundaries of later sequences still
        // compare explicit levels, so these are copied before the first one is resolved.
        explizit_ = levels_;
        BuildIsolatingRunSequences();
        LevelsOfRemoved();
        ApplyL1();
        // levels_ is empty after this move, which is why ComputeReorder reads the levels through
        // the shared pointer.
        auto levels = std::make_shared<const std::vector<std::int32_t>>(std::move(levels_));
        return BidiResult{para_, levels, std::make_shared<const std::vector<std::int32_t>>(ComputeReorder(*levels))};
    }

private:
    K Initial(std::int32_t i) const { return initial_[static_cast<std::size_t>(i)]; }

    std::int32_t FirstStrongLevel(std::int32_t von, std::int32_t bis) const {
        return FirstStrong([this](std::int32_t i) { return Initial(i); }, von, bis);
    }

    // BD9: every initiator's matching PDI (n when none), every PDI's initiator (-1 when none).
    void ComputeMatchingIsolates() {
        passendesPdi_.assign(static_cast<std::size_t>(n_), n_);
        initiatorVon_.assign(static_cast<std::size_t>(n_), -1);
        auto& offen = arbeit.Offen;
        offen.clear();
        // A PDI closes the innermost open initiator: for LRI, RLI, PDI the pair is 1 and 2, and
        // the LRI keeps n = 3. A paragraph separator drops the open initiators, in step with the
        // stack reset in DetermineExplicitLevels.
        for (std::int32_t i = 0; i < n_; ++i) {
            K k = Initial(i);
            if (In(k, Initiator)) offen.push_back(i);
            else if (k == K::PDI && !offen.empty()) {
                passendesPdi_[static_cast<std::size_t>(offen.back())] = i;
                initiatorVon_[static_cast<std::size_t>(i)] = offen.back();
                offen.pop_back();
            } else if (k == K::B) offen.clear();
        }
    }

    // X1-X8.
    void DetermineExplicitLevels() {
        // Each push raises the level by at least one and none passes MaxDepth, so at most 125
        // entries lie on top of the base entry and the array cannot overflow.
        std::array<StatusEntry, BidiAlgorithm::MaxDepth + 2> stapel{};
        std::size_t tiefe = 0;
        stapel[0] = {para_, K::ON, false};
        // Openers that no longer fit are counted instead of pushed, so that their closers do not
        // pop a valid entry. While one is pending, later openers overflow too, even if their own
        // level would fit.
        int ueberIsolat = 0, ueberEinbettung = 0, gueltigeIsolate = 0;
        // The next odd or the next even level above the current one: from 1, right to left gives
        // (1 + 1) | 1 = 3 and left to right gives (1 + 2) & ~1 = 2.
        auto naechstes = [](std::int32_t level, bool rtl) { return rtl ? (level + 1) | 1 : (level + 2) & ~1; };
        for (std::int32_t i = 0; i < n_; ++i) {
            auto ui = static_cast<std::size_t>(i);
            // Refers to the entry on top before this character; the PDF and PDI cases can pop it
            // and therefore read stapel[tiefe] again.
            const StatusEntry& oben = stapel[tiefe];
            K k = Initial(i);
            switch (k) {
                case K::RLE: case K::LRE: case K::RLO: case K::LRO: {
                    levels_[ui] = oben.Level;
                    std::int32_t neu = naechstes(oben.Level, k == K::RLE || k == K::RLO);
                    if (neu <= BidiAlgorithm::MaxDepth && ueberIsolat == 0 && ueberEinbettung == 0) {
                        K ueber = k == K::RLO ? K::R : k == K::LRO ? K::L : K::ON;
                        stapel[++tiefe] = {neu, ueber, false};
                    } else if (ueberIsolat == 0) {
                        // Not counted inside an overflowed isolate, because a PDF there is ignored
                        // as well.
                        ++ueberEinbettung;
                    }
                    break;
                }
                case K::PDF:
                    // A PDF first takes back an overflowed embedding and otherwise pops only an
                    // embedding entry, never an isolate or the base entry.
                    if (ueberIsolat > 0) {}
                    else if (ueberEinbettung > 0) --ueberEinbettung;
                    else if (!stapel[tiefe].Isolate && tiefe >= 1) --tiefe;
                    levels_[ui] = stapel[tiefe].Level;
                    break;
                case K::RLI: case K::LRI: case K::FSI: {
                    levels_[ui] = oben.Level;
                    if (oben.Override != K::ON) types_[ui] = oben.Override;
                    // The initiator itself keeps the outer level. An FSI looks at the text up to
                    // its PDI, or to the end without one; a result of -1 opens it left to right.
                    bool rtl = k == K::RLI ||
                               (k == K::FSI && FirstStrongLevel(i + 1, passendesPdi_[ui]) == 1);
                    std::int32_t neu = naechstes(oben.Level, rtl);
                    if (neu <= BidiAlgorithm::MaxDepth && ueberIsolat == 0 && ueberEinbettung == 0) {
                        ++gueltigeIsolate;
                        stapel[++tiefe] = {neu, K::ON, true};
                    } else {
                        ++ueberIsolat;
                    }
                    break;
                }
                case K::PDI:
                    if (ueberIsolat > 0) --ueberIsolat;
                    else if (gueltigeIsolate > 0) {
                        // Embeddings left open inside the isolate end with it. The loop terminates
                        // because gueltigeIsolate counts the isolate entries on the stack, so at
                        // least one is there to be found.
                        ueberEinbettung = 0;
                        while (!stapel[tiefe].Isolate) --tiefe;
                        --tiefe;
                        --gueltigeIsolate;
                    }
                    levels_[ui] = stapel[tiefe].Level;
                    if (stapel[tiefe].Override != K::ON) types_[ui] = stapel[tiefe].Override;
                    break;
                case K::B:
                    tiefe = 0;
                    ueberIsolat = ueberEinbettung = gueltigeIsolate = 0;
                    levels_[ui] = para_;
                    break;
                case K::BN:
                    levels_[ui] = oben.Level;
                    break;
                default:
                    levels_[ui] = oben.Level;
                    if (oben.Override != K::ON) types_[ui] = oben.Override;
                    break;
            }
        }
    }

    // X9: removed characters become BN, take the level before them and leave the sequences.
    void Entferne() {
        stelle_.assign(static_cast<std::size_t>(n_), -1);
        behalten_.reserve(static_cast<std::size_t>(n_));
        for (std::int32_t i = 0; i < n_; ++i) {
            auto ui = static_cast<std::size_t>(i);
            if (In(initial_[ui], Entfernt)) {
                types_[ui] = K::BN;
                // Provisional: LevelsOfRemoved sets it again from the resolved levels.
                levels_[ui] = behalten_.empty() ? para_ : levels_[static_cast<std::size_t>(behalten_.back())];
            } else {
                stelle_[ui] = static_cast<std::int32_t>(behalten_.size());
                behalten_.push_back(i);
            }
        }
    }

    std::int32_t Explizit(std::int32_t i) const { return explizit_[static_cast<std::size_t>(i)]; }

    // X10, BD13: level runs of the kept characters, chained across isolates, each resolved.
    void BuildIsolatingRunSequences() {
        auto& laufAnfang = arbeit.LaufAnfang;  // positions in behalten_ where a level run starts
        auto& laufVon = arbeit.LaufVon;
        laufAnfang.clear();
        laufVon.resize(behalten_.size());
        // Neighbours are taken from behalten_, so removed characters never split a run. Explicit
        // levels 0 0 1 1 0 give laufAnfang {0, 2, 4} and laufVon {0, 0, 1, 1, 2}.
        for (std::size_t p = 0; p < behalten_.size(); ++p) {
            if (p == 0 || Explizit(behalten_[p]) != Explizit(behalten_[p - 1]))
                laufAnfang.push_back(static_cast<std::int32_t>(p));
            laufVon[p] = static_cast<std::int32_t>(laufAnfang.size()) - 1;
        }
        auto laeufe = static_cast<std::int32_t>(laufAnfang.size());
        auto laufEnde = [&](std::int32_t r) {
            return r + 1 < laeufe ? laufAnfang[static_cast<std::size_t>(r + 1)] : static_cast<std::int32_t>(behalten_.size());
        };
        auto& benutzt = arbeit.Benutzt;
        benutzt.assign(laufAnfang.size(), 0);
        for (std::int32_t r = 0; r < laeufe; ++r) {
            if (benutzt[static_cast<std::size_t>(r)]) continue;
            std::int32_t erster = behalten_[static_cast<std::size_t>(laufAnfang[static_cast<std::size_t>(r)])];
            // Such a run continues the sequence of its initiator, which the loop below chains to
            // it; starting here would tear that sequence apart.
            if (Initial(erster) == K::PDI && initiatorVon_[static_cast<std::size_t>(erster)] >= 0) continue;
            folge_.clear();
            // For L, RLI, R, PDI, L in a level 0 paragraph the explicit levels are 0 0 1 0 0: the
            // first sequence joins positions 0, 1, 3 and 4, and the R forms one of its own.
            for (std::int32_t lauf = r;;) {
                benutzt[static_cast<std::size_t>(lauf)] = 1;
                for (std::int32_t p = laufAnfang[static_cast<std::size_t>(lauf)]; p < laufEnde(lauf); ++p)
                    folge_.push_back(behalten_[static_cast<std::size_t>(p)]);
                std::int32_t letzter = folge_.back();
                // Asks the original class, since an override may have turned the initiator's entry
                // in types_ into L or R.
                if (!In(Initial(letzter), Initiator)) break;
                std::int32_t pdi = passendesPdi_[static_cast<std::size_t>(letzter)];
                if (pdi >= n_) break;
                lauf = laufVon[static_cast<std::size_t>(stelle_[static_cast<std::size_t>(pdi)])];
                if (benutzt[static_cast<std::size_t>(lauf)]) break;
            }
            std::int32_t level = Explizit(folge_.front());
            // The level before the sequence is that of the kept character directly before it in
            // the text; at the start of the text the paragraph level stands in.
            std::int32_t vorn = stelle_[static_cast<std::size_t>(folge_.front())];
            std::int32_t davor = vorn > 0 ? Explizit(behalten_[static_cast<std::size_t>(vorn - 1)]) : para_;
            std::int32_t letzter = folge_.back();
            std::int32_t danach;
            // The contents of an isolate that never closes follow directly, but their level must
            // not count here.
            if (In(Initial(letzter), Initiator) && passendesPdi_[static_cast<std::size_t>(letzter)] >= n_) {
                danach = para_;
            } else {
                std::int32_t hinten = stelle_[static_cast<std::size_t>(letzter)] + 1;
                danach = hinten < static_cast<std::int32_t>(behalten_.size())
                             ? Explizit(behalten_[static_cast<std::size_t>(hinten)]) : para_;
            }
            // The higher level at each boundary sets its direction: a level 0 sequence followed by
            // level 1 gets eos R.
            ResolveSequence(level, Richtung(std::max(level, davor)), Richtung(std::max(level, danach)));
        }
    }

    // W1-W7, N0-N2, I1-I2 on the sequence in folge_.
    void ResolveSequence(std::int32_t level, K sos, K eos) {
        auto m = folge_.size();
        // t_ runs parallel to folge_, so entries k and k + 1 are neighbours in the sequence even
        // when a whole isolate lies between them in the text.
        t_.resize(m);
        for (std::size_t k = 0; k < m; ++k) t_[k] = types_[static_cast<std::size_t>(folge_[k])];
        // W1
        for (std::size_t k = 0; k < m; ++k) {
            if (t_[k] != K::NSM) continue;
            if (k == 0) t_[k] = sos;
            else t_[k] = In(t_[k - 1], Initiator | Bit(K::PDI)) ? K::ON : t_[k - 1];
        }
        // W2, W3
        K stark = sos;
        // Has to finish before AL is turned into R, because only AL changes numbers: AL EN becomes
        // AL AN, while R EN stays.
        for (std::size_t k = 0; k < m; ++k) {
            K c = t_[k];
            if (c == K::L || c == K::R || c == K::AL) stark = c;
            else if (c == K::EN && stark == K::AL) t_[k] = K::AN;
        }
        for (std::size_t k = 0; k < m; ++k)
            if (t_[k] == K::AL) t_[k] = K::R;
        // W4
        for (std::size_t k = 1; k + 1 < m; ++k) {
            // Only a single separator between two numbers of one kind joins them. EN CS EN becomes
            // three EN; in EN CS CS EN both separators stay and end up as ON in W6.
            K c = t_[k], a = t_[k - 1], b = t_[k + 1];
            if (c == K::ES && a == K::EN && b == K::EN) t_[k] = K::EN;
            else if (c == K::CS && a == K::EN && b == K::EN) t_[k] = K::EN;
            else if (c == K::CS && a == K::AN && b == K::AN) t_[k] = K::AN;
        }
        // W5
        for (std::size_t k = 0; k < m;) {
            if (t_[k] != K::ET) { ++k; continue; }
            std::size_t e = k;
            while (e < m && t_[e] == K::ET) ++e;
            // Filling the whole run at once also reaches terminators in front of a number: ET ET
            // EN becomes three EN.
            if ((k > 0 && t_[k - 1] == K::EN) || (e < m && t_[e] == K::EN)) std::fill(t_.begin() + static_cast<std::ptrdiff_t>(k), t_.begin() + static_cast<std::ptrdiff_t>(e), K::EN);
            k = e;
        }
        // W6, W7
        stark = sos;
        // An EN after L becomes L and counts as such in N0 and N1; an EN after R stays a number,
        // which I1 and I2 raise.
        for (std::size_t k = 0; k < m; ++k) {
            K c = t_[k];
            if (c == K::ES || c == K::ET || c == K::CS) t_[k] = K::ON;
            else if (c == K::L || c == K::R) stark = c;
            else if (c == K::EN && stark == K::L) t_[k] = K::L;
        }
        K e = Richtung(level);
        // Has to come before N1, where a resolved bracket bounds a neutral run instead of being
        // part of it.
        ResolveBrackets(sos, e);
        // N1, N2
        for (std::size_t k = 0; k < m;) {
            if (!In(t_[k], Neutral)) { ++k; continue; }
            std::size_t ende = k;
            while (ende < m && In(t_[ende], Neutral)) ++ende;
            // Both sides are L or R here, with numbers counting as R. At level 0, the ON in R ON
            // EN becomes R, while in L ON R the sides differ and it takes the embedding direction
            // L.
            K vor = k == 0 ? sos : DirectionClass(t_[k - 1]);
            K nach = ende == m ? eos : DirectionClass(t_[ende]);
            std::fill(t_.begin() + static_cast<std::ptrdiff_t>(k), t_.begin() + static_cast<std::ptrdiff_t>(ende), vor == nach ? vor : e);
            k = ende;
        }
        // I1, I2
        bool ungerade = (level & 1) != 0;
        for (std::size_t k = 0; k < m; ++k) {
            K c = t_[k];
            // Gives the level the parity of the class. At level 0, R goes to 1 and numbers to 2;
            // at level 1, L and numbers go to 2 and R stays. The highest possible result is 126.
            std::int32_t neu = level;
            if (!ungerade) neu += c == K::R ? 1 : (c == K::AN || c == K::EN) ? 2 : 0;
            else neu += (c == K::L || c == K::EN || c == K::AN) ? 1 : 0;
            levels_[static_cast<std::size_t>(folge_[k])] = neu;
        }
    }

    // N0 with BD16's pairing.
    void ResolveBrackets(K sos, K e) {
        auto m = folge_.size();
        struct Offen {
            std::int32_t Schliessend;
            std::size_t Stelle;
        };
        // The 64th open bracket still gets a slot, then the check at the top of the loop ends the
        // pairing; pairs found up to there are kept.
        std::array<Offen, BidiAlgorithm::MaxBracketDepth + 1> stapel{};
        std::size_t tiefe = 0;
        paare_.clear();
        for (std::size_t k = 0; k < m; ++k) {
            if (tiefe > BidiAlgorithm::MaxBracketDepth) break;
            // A bracket under an override has a strong class by now and takes no part.
            if (t_[k] != K::ON) continue;
            std::int32_t cp = CanonicalBracket(cps_[static_cast<std::size_t>(folge_[k])]);
            std::int32_t index = BidiBrackets::Index(cp);
            if (index < 0) continue;
            if (index % 2 == 0) {
                stapel[tiefe++] = {CanonicalBracket(BidiBrackets::Closing(index / 2)), k};
                continue;
            }
            // A match also discards the openers above it: in ( [ ) the square bracket stays
            // unpaired. A closing bracket without an opener leaves the stack as it is.
            for (std::size_t j = tiefe; j-- > 0;) {
                if (stapel[j].Schliessend != cp) continue;
                paare_.push_back({stapel[j].Stelle, k});
                tiefe = j;
                break;
            }
        }
        if (paare_.empty()) return;
        // Pairs were collected by closing bracket. Sorted by opening bracket, an outer pair is
        // settled before the pairs inside it, whose search backwards then sees its direction.
        std::sort(paare_.begin(), paare_.end());
        K gegen = e == K::L ? K::R : K::L;
        for (auto [o, c] : paare_) {
            // Ends as e if anything inside has the embedding direction, as the opposite direction
            // if only that occurs, and as ON if nothing is strong; then the pair is left to N1 and
            // N2.
            K innen = K::ON;
            for (std::size_t k = o + 1; k < c; ++k) {
                K d = DirectionClass(t_[k]);
                if (d == e) { innen = e; break; }
                if (d != K::ON) innen = d;
            }
            if (innen == K::ON) continue;
            K neu = e;
            if (innen != e) {
                K vor = sos;
                // With only the opposite direction inside, the text before the pair decides. At
                // level 0, R ( R ) gives R brackets, while L ( R ) gives L ones.
                for (std::size_t k = o; k-- > 0;) {
                    K d = DirectionClass(t_[k]);
                    if (d != K::ON) { vor = d; break; }
                }
                neu = vor == gegen ? gegen : e;
            }
            t_[o] = t_[c] = neu;
            // Marks after a bracket took its ON in W1 and now follow its new direction; t_ no
            // longer shows them as NSM, so the original class is asked.
            for (std::size_t stelle : {o, c})
                for (std::size_t k = stelle + 1; k < m && Initial(folge_[k]) == K::NSM; ++k) t_[k] = neu;
        }
    }

    // Removed characters carry the resolved level of the kept character before them.
    void LevelsOfRemoved() {
        std::int32_t vorher = para_;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            if (stelle_[i] < 0) levels_[i] = vorher;
            else vorher = levels_[i];
        }
    }

    // L1 over the whole text.
    void ApplyL1() {
        bool amEnde = true;
        // Going backwards, amEnde holds while only resettable characters lie between here and the
        // next separator or the end of the text.
        for (std::size_t i = levels_.size(); i-- > 0;) {
            K k = initial_[i];
            if (k == K::S || k == K::B) {
                levels_[i] = para_;
                amEnde = true;
            } else if (In(k, L1Folge)) {
                if (amEnde) levels_[i] = para_;
            } else {
                amEnde = false;
            }
        }
    }

    // L2: from the highest level down to the lowest odd one, reverse every run at or above it.
    static std::vector<std::int32_t> ComputeReorder(const std::vector<std::int32_t>& levels) {
        std::vector<std::int32_t> ordnung(levels.size());
        std::iota(ordnung.begin(), ordnung.end(), 0);
        // Starts at 127, above any level that can occur, so text without an odd level skips the
        // loop and keeps its logical order.
        std::int32_t hoechste = 0, niedrigsteUngerade = BidiAlgorithm::MaxDepth + 2;
        for (std::int32_t l : levels) {
            hoechste = std::max(hoechste, l);
            if ((l & 1) != 0) niedrigsteUngerade = std::min(niedrigsteUngerade, l);
        }
        std::vector<std::int32_t> stufe = levels;
        for (std::int32_t l = hoechste; l >= niedrigsteUngerade; --l) {
            // Levels 0 1 2 2 0 turn the order 0 1 2 3 4 into 0 1 3 2 4 at level 2 and into 0 2 3 1
            // 4 at level 1: the level 2 characters read forwards again, left of the level 1
            // character.
            for (std::size_t k = 0; k < stufe.size();) {
                if (stufe[k] < l) { ++k; continue; }
                std::size_t e = k;
                while (e < stufe.size() && stufe[e] >= l) ++e;
                std::reverse(ordnung.begin() + static_cast<std::ptrdiff_t>(k), ordnung.begin() + static_cast<std::ptrdiff_t>(e));
                // Reversed together with ordnung, so stufe[k] stays the level of the character now
                // at position k.
                std::reverse(stufe.begin() + static_cast<std::ptrdiff_t>(k), stufe.begin() + static_cast<std::ptrdiff_t>(e));
                k = e;
            }
        }
        return ordnung;
    }

    // Only a view: the caller's code points have to stay alive until Resolve is done.
    std::span<const std::int32_t> cps_;
    std::int32_t n_;
    std::vector<K>& initial_ = arbeit.Initial;
    std::vector<K>& types_ = arbeit.Types;
    std::vector<std::int32_t> levels_;  // handed over to the result
    std::vector<std::int32_t>& explizit_ = arbeit.Explizit;
    std::vector<std::int32_t>& passendesPdi_ = arbeit.PassendesPdi;
    std::vector<std::int32_t>& initiatorVon_ = arbeit.InitiatorVon;
    std::vector<std::int32_t>& behalten_ = arbeit.Behalten;  // indices of the characters X9 keeps
    std::vector<std::int32_t>& stelle_ = arbeit.Stelle;      // index -> position in behalten_, -1 when removed
    std::vector<std::int32_t>& folge_ = arbeit.Folge;        // the sequence being resolved
    std::vector<K>& t_ = arbeit.T;                           // its working classes
    std::vector<std::pair<std::size_t, std::size_t>>& paare_ = arbeit.Paare;
    std::int32_t para_ = 0;
};

}  // namespace

std::int32_t BidiAlgorithm::ParagraphLevel(std::span<const std::int32_t> codepoints) {
    // Looks the classes up directly and leaves the thread's working lists untouched.
    const auto klasse = [&](std::int32_t i) { return BidiClassTable::Of(codepoints[static_cast<std::size_t>(i)]); };
    return std::max(FirstStrong(klasse, 0, static_cast<std::int32_t>(codepoints.size())), 0);
}

BidiResult BidiAlgorithm::Resolve(std::span<const std::int32_t> codepoints, std::int32_t paragraphLevel) {
    // Without a right-to-left or Arabic-number class and without explicit formatting, a paragraph
    // that is not forced right to left stays at level 0 throughout (W7 turns every EN into L, so
    // nothing raises a level), in logical order: the common case of running text, found in one
    // scan.
    constexpr std::uint32_t hebend = Bit(K::R) | Bit(K::AL) | Bit(K::AN) | Bit(K::LRE) | Bit(K::LRO) | Bit(K::RLE) |
                                     Bit(K::RLO) | Bit(K::PDF) | Initiator | Bit(K::PDI);
    if (paragraphLevel != 1 &&
        std::none_of(codepoints.begin(), codepoints.end(), [](std::int32_t c) { return In(BidiClassTable::Of(c), hebend); })) {
        std::vector<std::int32_t> ordnung(codepoints.size());
        std::iota(ordnung.begin(), ordnung.end(), 0);
        return BidiResult{0, std::make_shared<const std::vector<std::int32_t>>(codepoints.size(), 0),
                          std::make_shared<const std::vector<std::int32_t>>(std::move(ordnung))};
    }
    auto ergebnis = Absatz(codepoints, paragraphLevel).Resolve();
    // The temporary Absatz, which holds references into arbeit, ended with the statement before,
    // so the lists can be replaced here.
    if (codepoints.size() > Arbeit::MaxBehalten) arbeit = Arbeit{};
    return ergebnis;
}

}  // namespace orvane::ui
