#pragma once

#include <cstdint>
#include <string>

#include "ui/text/Schrift.h"
#include "ui/text/SchriftHerkunft.h"

namespace orvane::ui {

// One registered face: its matching attributes, where it comes from, and the face once loaded.
struct SchriftEintrag {
    std::string Familie, Stil, Quelle;
    std::shared_ptr<ui::Schrift> Schrift;
    std::int32_t Gewicht = 400, Breitenklasse = 5;
    bool Kursiv = false;
    SchriftHerkunft Herkunft = SchriftHerkunft::System;
    std::int32_t Index = 0;
    bool Fehlgeschlagen = false;
};

}  // namespace orvane::ui
