#pragma once

#include <cstdint>

namespace orvane::ui {

enum class BarriereEreignisArt : std::uint8_t {
    Neuaufbau, KinderGeaendert, Entfernt, EigenschaftGeaendert, FokusGeaendert, LiveGeaendert, Meldung
};

}  // namespace orvane::ui
