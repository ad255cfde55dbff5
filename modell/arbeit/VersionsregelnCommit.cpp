/*
 * Judges a commit hash by length and characters alone; blanks are not trimmed, so a surrounding
 * one fails the check.
 */
#include "modell/arbeit/Versionsregeln.h"

#include <algorithm>

namespace orvane::modell {

bool Versionsregeln::IstCommit(std::optional<std::string_view> text) {
    if (!text || text->size() < 7 || text->size() > 64) return false;
    return std::all_of(text->begin(), text->end(), [](char z) {
        return (z >= '0' && z <= '9') || (z >= 'a' && z <= 'f') || (z >= 'A' && z <= 'F');
    });
}

}  // namespace orvane::modell
