/*
 * Tells the kinds of BarriereEreignis apart; a default-constructed event is a Neuaufbau.
 */
#pragma once

#include <cstdint>
#include <string>

namespace orvane::ui {

enum class BarriereEreignisArt : std::uint8_t {
    Neuaufbau, KinderGeaendert, Entfernt, EigenschaftGeaendert, FokusGeaendert, LiveGeaendert, Meldung
};

std::string WertName(BarriereEreignisArt art);

}  // namespace orvane::ui
