#pragma once

// What a calendar keeps of one visible month: the cells it built into the month's template
// parts, the parts themselves, and what the last refresh decided for them.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "ui/controls/Datum.h"

namespace orvane::ui {

class Button;
class CalendarDayButton;
class Kalenderkopf;
class Kalendergitter;
class Kalendermonat;
class Kalenderzeile;
class Zelltext;

struct Monatsblock {
    static constexpr int Zellen = 42;

    int Index = 0;
    // The control of the second and later months; none for the first.
    std::shared_ptr<Kalendermonat> Monat;
    std::vector<std::shared_ptr<CalendarDayButton>> Tage;
    std::vector<std::shared_ptr<Kalenderzeile>> Zeilen;
    std::vector<std::shared_ptr<Zelltext>> Wochen;
    std::shared_ptr<Zelltext> WochenKopf;
    std::vector<std::shared_ptr<Kalenderkopf>> Koepfe;
    std::shared_ptr<Zelltext> Titeltext;
    std::shared_ptr<Kalendergitter> Gitter;
    std::shared_ptr<Button> Titel, Zurueck, Vor;
    // Whether each cell's day was blocked at the last refresh.
    std::array<bool, Zellen> Gesperrt{};
    // The first day of the month the last refresh showed; none outside the date range.
    std::optional<Datum> Gezeigt;
};

}  // namespace orvane::ui
