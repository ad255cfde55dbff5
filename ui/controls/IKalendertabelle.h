#pragma once

// What automation reads of a calendar element it presents as a table: the day grid of one visible
// month or the grid of months or years.

namespace orvane::ui {

class Calendar;

class IKalendertabelle {
public:
    virtual ~IKalendertabelle() = default;
    virtual Calendar* Kalender() const = 0;
    virtual int Zeilenzahl() const = 0;
    virtual int Spaltenzahl() const = 0;
    // The index of the visible month whose days the table shows; -1 for the month/year grid.
    virtual int Tabellenmonat() const = 0;
};

}  // namespace orvane::ui
