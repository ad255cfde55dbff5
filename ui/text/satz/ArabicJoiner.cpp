/*
 * Picks each character's form from the nearest non-transparent neighbour on either side, in
 * logical order. A backward pass stores the following type per position, and a forward pass
 * carries the preceding one and combines both. The ends of the text count as non-joining (U).
 */
#include "ui/text/satz/ArabicJoiner.h"

#include "ui/text/satz/JoiningTypeTable.h"

namespace orvane::ui {

std::vector<JoiningForm> ArabicJoiner::Join(std::span<const std::int32_t> codepoints) {
    const std::size_t n = codepoints.size();
    std::vector<JoiningType> typ(n);
    for (std::size_t i = 0; i < n; ++i) typ[i] = JoiningTypeTable::Of(codepoints[i]);
    // Nearest non-transparent type after every position in a backward pass; the one before is
    // carried along the forward pass below.
    std::vector<JoiningType> nach(n, JoiningType::U);
    JoiningType zuletzt = JoiningType::U;
    for (std::size_t i = n; i-- > 0;) {
        // Stored before `zuletzt` is updated, so a position never sees its own type.
        nach[i] = zuletzt;
        if (typ[i] != JoiningType::T) zuletzt = typ[i];
    }
    std::vector<JoiningForm> aus(n, JoiningForm::None);
    auto verbindetNachVorn = [](JoiningType t) { return t == JoiningType::L || t == JoiningType::D || t == JoiningType::C; };
    auto verbindetNachHinten = [](JoiningType t) { return t == JoiningType::R || t == JoiningType::D || t == JoiningType::C; };
    JoiningType vor = JoiningType::U;
    for (std::size_t i = 0; i < n; ++i) {
        const JoiningType t = typ[i];
        const JoiningType davorTyp = vor;
        // `vor` must be updated before the `continue`, so that a join-causing character still
        // connects its neighbours while its own form stays None.
        if (t != JoiningType::T) vor = t;
        if (t == JoiningType::C || t == JoiningType::T) continue;
        const bool davor = (t == JoiningType::R || t == JoiningType::D) && verbindetNachVorn(davorTyp);
        const bool danach = (t == JoiningType::L || t == JoiningType::D) && verbindetNachHinten(nach[i]);
        // The types D, T, D, R give Initial, None, Medial, Final. A non-joining character ends up
        // Isolated, not None.
        aus[i] = davor && danach ? JoiningForm::Medial
                 : davor         ? JoiningForm::Final
                 : danach        ? JoiningForm::Initial
                                 : JoiningForm::Isolated;
    }
    return aus;
}

}  // namespace orvane::ui
