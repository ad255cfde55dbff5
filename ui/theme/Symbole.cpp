/*
 * Parses a symbol's path text into a function-local static on the first call and returns a
 * reference to that one pointer, so all callers share the same geometry and a change made through
 * one shows for all.
 */
#include "ui/theme/Symbole.h"

namespace orvane::ui {

const std::shared_ptr<PathGeometry>& Symbole::Kalender() {
    static const auto g = PathGeometry::Parse(
        "M3 2.5H13A1.5 1.5 0 0 1 14.5 4V13A1.5 1.5 0 0 1 13 14.5H3A1.5 1.5 0 0 1 1.5 13V4A1.5 1.5 0 0 1 3 2.5Z "
        "M3 6V13H13V6Z M4.5 1H6V3.5H4.5Z M10 1H11.5V3.5H10Z M4.25 7.5H6.25V9.5H4.25Z M7 7.5H9V9.5H7Z "
        "M9.75 7.5H11.75V9.5H9.75Z M4.25 10.5H6.25V12.5H4.25Z M7 10.5H9V12.5H7Z");
    return g;
}

const std::shared_ptr<PathGeometry>& Symbole::Uhr() {
    static const auto g = PathGeometry::Parse(
        "M8 1.5A6.5 6.5 0 1 1 7.99 1.5Z M8 2.75A5.25 5.25 0 1 0 8.01 2.75Z M7.4 4H8.6V7.7L11.1 9.6L10.4 10.6L7.4 8.3Z");
    return g;
}

}  // namespace orvane::ui
