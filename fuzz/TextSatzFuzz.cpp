// Bidi levels, script runs, grapheme clusters and line-break classes of any int32 sequence: every
// result stays in bounds, the visual order is a permutation, and only argument errors are raised.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "plattform/Fehler.h"
#include "ui/text/Zeilenumbruch.h"
#include "ui/text/satz/BidiAlgorithm.h"
#include "ui/text/satz/GraphemeSegmenter.h"
#include "ui/text/satz/ScriptItemizer.h"

using namespace orvane::ui;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    // Two header bytes are needed, the paragraph level and the size of the break buffer. Up to
    // three bytes left over at the end are ignored.
    if (groesse < 2) return 0;
    // Read as signed, so levels outside the valid ones occur too: 0xFF becomes -1.
    std::int32_t level = static_cast<std::int8_t>(daten[0]);
    std::size_t ziel = daten[1];
    std::vector<std::int32_t> cps((groesse - 2) / 4);
    // Mostly near the assigned planes, so that real classes and brackets come up.
    for (std::size_t i = 0; i < cps.size(); ++i) {
        std::uint32_t roh;
        // Copied bytewise because the values start at offset 2 and need not be aligned.
        std::memcpy(&roh, daten + 2 + 4 * i, 4);
        // With the top bit set the value stays as it is and turns negative; otherwise it wraps
        // into planes 0 to 2, so 0x30041 becomes 0x41.
        cps[i] = (roh & 0x80000000u) != 0 ? static_cast<std::int32_t>(roh) : static_cast<std::int32_t>(roh % 0x30000);
    }
    auto n = cps.size();

    BidiResult r = BidiAlgorithm::Resolve(cps, level);
    if (r.Levels->size() != n || r.VisualOrder->size() != n) std::abort();
    if (r.ParagraphLevel != 0 && r.ParagraphLevel != 1) std::abort();
    // The order has n entries, so if all are in range and none repeats, every index occurs exactly
    // once.
    std::vector<char> gesehen(n, 0);
    for (std::int32_t i : *r.VisualOrder) {
        if (i < 0 || static_cast<std::size_t>(i) >= n || gesehen[static_cast<std::size_t>(i)]) std::abort();
        gesehen[static_cast<std::size_t>(i)] = 1;
    }
    // The implicit bidi rules can lift a character one level above the deepest explicit embedding.
    for (std::int32_t l : *r.Levels)
        if (l < 0 || l > BidiAlgorithm::MaxDepth + 1) std::abort();

    // Runs must tile the sequence: each starts where the previous one ended, none is empty, and
    // together they cover n.
    std::int32_t weiter = 0;
    for (const ScriptRun& run : ScriptItemizer::Itemize(cps)) {
        if (run.Start != weiter || run.Length <= 0) std::abort();
        weiter += run.Length;
    }
    if (static_cast<std::size_t>(weiter) != n) std::abort();

    for (std::int32_t p = 0; static_cast<std::size_t>(p) < n;) {
        std::int32_t q = GraphemeSegmenter::NextBoundary(cps, p);
        // A boundary that does not advance would keep this loop running forever.
        if (q <= p || static_cast<std::size_t>(q) > n) std::abort();
        p = q;
    }
    std::u16string utf16;
    // Cutting to 16 bits produces lone surrogates as well: 0x1D800 becomes 0xD800.
    for (std::int32_t c : cps) utf16 += static_cast<char16_t>(c & 0xFFFF);
    if (GraphemeSegmenter::FirstClusterLength(utf16) > utf16.size()) std::abort();

    // The buffer is never longer than the sequence and may be shorter. With n = 10, a target of 4
    // must end in the argument error, while 200 gives ten entries and must succeed.
    std::vector<Umbruch> nach(ziel < n ? ziel : n);
    try {
        Zeilenumbruch::Bestimme(cps, nach);
        if (nach.size() < n) std::abort();
        for (Umbruch u : nach)
            if (static_cast<int>(u) > 2) std::abort();
        if (n > 0 && nach[n - 1] != Umbruch::Pflicht) std::abort();
    } catch (const orvane::plattform::ArgumentFehler&) {
        if (nach.size() >= n) std::abort();
    }
    return 0;
}
