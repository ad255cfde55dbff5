#pragma once

// What the GSUB and GPOS engines share: the lookup list and the feature map read once per font
// and thread (OpenType Layout common tables; features by tag alone, lookup flags not read), the
// font held weakly while the engine sits in the per-thread cache and strongly during a call, and
// the bounds on hostile tables: at most 65,536 subtables and lookup indices in total, 16 nested
// levels and 1,048,575 nested operations per call, and the work budget of the shaping call
// (`Formungsbudget`) that every position visited, subtable tried, glyph added and entry searched
// one by one draw on.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "plattform/BigEndianLeser.h"
#include "plattform/Datensatz.h"
#include "schriften/TrueTypeFont.h"
#include "ui/text/satz/Formungsbudget.h"

namespace orvane::ui {

class LayoutEngine {
public:
    struct Lookup {
        std::int32_t Type = 0;
        std::shared_ptr<const std::vector<std::int32_t>> SubOffsets;
        ORVANE_DATENSATZ(Lookup, Type, SubOffsets)
    };

    static constexpr std::int64_t MaxEintraege = 65536;
    static constexpr std::int32_t MaxTiefe = 16;
    static constexpr std::int64_t MaxOperationen = 0xFFFFF;

    virtual ~LayoutEngine() = default;
    bool HasAny() const { return !features_.empty() && !lookups_.empty(); }
    const std::vector<Lookup>& Lookups() const { return lookups_; }

protected:
    // Reads the lists of the table `tag`; false when the font has none or it is unusable.
    bool Lade(const schriften::TrueTypeFont::Zeiger& font, const char* tag, std::int32_t extension);
    // The lookups of the requested tags, ascending and each once; for one tag the stored list
    // itself. A set of several tags is merged once and kept (the shapers ask the same few sets
    // per syllable); past kGemerkteMengen sets it is built in `puffer`.
    std::span<const std::int32_t> Indizes(std::span<const std::string> features, std::vector<std::int32_t>& puffer);
    // False when no glyph of the list passes the filter of any of the lookups: the shapers apply
    // one feature at a time to short syllables, and most features touch none of them.
    bool Betrifft(const plattform::BigEndianLeser& r, std::span<const std::int32_t> lookups,
                  std::span<const std::int32_t> glyphen);
    // Coverage index and class of a glyph with the results of a linear search from the start
    // (OpenTypeLayout), but a table whose glyphs or ranges ascend without overlap (as every sane
    // font's do) is searched by halving; which kind a table is, is found once per engine.
    std::int32_t Deckung(const plattform::BigEndianLeser& r, std::int64_t p, std::int32_t glyph);
    std::int32_t Klasse(const plattform::BigEndianLeser& r, std::int64_t p, std::int32_t glyph);
    std::int32_t DeckungOhneMerken(const plattform::BigEndianLeser& r, std::int64_t p, std::int32_t glyph);
    std::int32_t KlasseOhneMerken(const plattform::BigEndianLeser& r, std::int64_t p, std::int32_t glyph);
    // False when no subtable of the lookup can apply at a glyph: every applied subtable needs the
    // glyph at the position in its first coverage. The union of those coverages is built once per
    // lookup as a bit set of the 16-bit glyph ids.
    bool Kandidat(const plattform::BigEndianLeser& r, std::int32_t lookup, std::int32_t glyph) {
        const auto& bits = filter_[static_cast<std::size_t>(lookup)];
        if (bits.empty()) return BaueFilter(r, lookup, glyph);
        if (bits.size() == 1 || glyph < 0 || glyph > 0xFFFF) return true;
        return (bits[static_cast<std::size_t>(glyph) >> 6] >> (glyph & 63)) & 1;
    }
    bool BaueFilter(const plattform::BigEndianLeser& r, std::int32_t lookup, std::int32_t glyph);
    // The first coverage of a subtable of the type, or -1 when the engine never applies it.
    virtual std::int64_t ErsteDeckung(const plattform::BigEndianLeser& r, std::int32_t type, std::int64_t s) const = 0;
    // Chaining context format 3: its first input coverage.
    static std::int64_t ErsteEingabe(const plattform::BigEndianLeser& r, std::int64_t s);

    // Starts a call on the budget of the open shaping call, or on one of its own for `glyphen`;
    // false when that is spent already. `Ende` lets go of it.
    bool Beginne(std::size_t glyphen);
    void Ende() { budget_ = nullptr; }
    // One position a lookup visits or one subtable tried there: false once the call's budget is
    // spent, and the lookup stops then. The lookup loops count in a local tally and take it once
    // it holds `kTakt` (and at their end): a pass over glyphs no subtable covers stays a plain
    // scan, a kerning pass pays for the budget once in 64 pairs, and between two takes the work is
    // bounded by the tally and the lookup's subtables at one position, or by its step limit.
    static constexpr std::int64_t kTakt = 64;
    bool NimmVersuch() { return budget_->Nimm(1); }
    bool NimmVersuche(std::int64_t n) { return budget_->Nimm(n); }
    // n entries searched one by one (an unordered table, a ligature, rule or pair set); past the
    // budget the subtable gives up.
    void Verbrauche(std::int64_t n);

    // Counts one nested operation; false once the call's budget is spent.
    bool Zaehle() {
        if (operationen_ > MaxOperationen) return false;
        ++operationen_;
        return true;
    }

    // Lookup records of a matched context rule (sequence index, lookup index), in order, each at
    // p + sequence index of the list as it then stands; `versuch(type, subtable, position)` tries
    // one subtable. Past 16 levels or the operation budget the remaining records are dropped.
    template <class Groesse, class Versuch>
    void Verschachtelt(const plattform::BigEndianLeser& r, std::int64_t records, std::int32_t count, std::size_t p,
                       Groesse&& groesse, Versuch&& versuch) {
        if (tiefe_ >= MaxTiefe) return;
        ++tiefe_;
        struct Zurueck {
            std::int32_t& t;
            ~Zurueck() { --t; }
        } zurueck{tiefe_};
        for (std::int32_t i = 0; i < count; ++i) {
            if (!Zaehle()) return;
            const std::int32_t folge = r.U16(records + 4 * i), index = r.U16(records + 4 * i + 2);
            const std::size_t at = p + static_cast<std::size_t>(folge);
            if (at >= groesse() || static_cast<std::size_t>(index) >= lookups_.size()) continue;
            const Lookup& l = lookups_[static_cast<std::size_t>(index)];
            for (std::int32_t sub : *l.SubOffsets) {
                if (!Zaehle() || !NimmVersuch()) return;
                if (versuch(l.Type, sub, at) > 0) break;
            }
        }
    }

    std::weak_ptr<const schriften::TrueTypeFont> font_;
    std::vector<Lookup> lookups_;
    // Tag bytes packed big-endian into one number: the shapers ask per syllable and feature.
    static std::uint32_t Schluessel(const std::string& tag);
    std::unordered_map<std::uint32_t, std::vector<std::int32_t>> features_;
    static constexpr std::size_t kGemerkteMengen = 64;
    std::map<std::vector<std::uint32_t>, std::vector<std::int32_t>> mengen_;
    std::unordered_map<std::int64_t, bool> geordnet_;
    // Answers of Deckung and Klasse on ascending tables, by table, kind and glyph, direct-mapped:
    // a kerning pass asks the same few glyphs of the same tables again and again. Only answers
    // that cost no work budget are kept, so a hit changes nothing but the time.
    struct Merkzelle {
        std::int64_t Schluessel = -1;
        std::int32_t Wert = 0;
    };
    static constexpr std::size_t kMerkzellen = 1024;
    std::vector<Merkzelle> merk_;
    Merkzelle* Merkplatz(std::int64_t p, bool klasse, std::int32_t glyph, std::int64_t& schluessel);
    template <class Rechne>
    std::int32_t Gemerkt(std::int64_t p, bool klasse, std::int32_t glyph, Rechne&& rechne);
    std::vector<std::vector<std::uint64_t>> filter_;  // per lookup; empty: not built yet
    std::int64_t filterGlyphen_ = 0;
    std::int32_t filterAnzahl_ = 0;
    Formungsbudget* budget_ = nullptr;  // during a call
    std::optional<Formungsbudget> eigenes_;
    // Entries looked at to tell ascending tables, once per engine; past it tables count as
    // unordered and their scans fall under the per-call budget.
    std::int64_t pruefung_ = std::int64_t{1} << 24;
    std::int32_t tiefe_ = 0;
    std::int64_t operationen_ = 0;
};

}  // namespace orvane::ui
