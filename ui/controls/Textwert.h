#pragma once

// The value of a text box's `Text` property. What the box writes after an edit is a view of its
// buffer at the buffer's version, not a copy: the UTF-8 string is made only when a reader asks
// for it, so an edit costs the same in a box of ten lines and one of ten thousand. A value from
// outside (`SetzeText`, a style) carries its own text, which zeroes itself when the last copy
// goes, as everything an editable box releases.
//
// A view reads like the buffer's own `Text`: it gives the box's text as it is when read (and the
// empty text once the box is gone). Two views of one box are equal when they were written at the
// same version, a view and a text when the box's text equals it; a text found equal to a view
// remembers that version, so the next edit compares without reading the whole text again.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/controls/Geheimtext.h"

namespace orvane::ui {

class Einheitenfeld;
class TextPuffer;

class Textwert {
public:
    // What a box's views read: its buffer while the box lives, null after.
    struct Quelle {
        const TextPuffer* Puffer = nullptr;
    };

    Textwert() = default;
    Textwert(std::string_view text);
    Textwert(const std::string& text) : Textwert(std::string_view(text)) {}
    Textwert(const char* text) : Textwert(std::string_view(text)) {}
    // The view of a box's buffer at a version.
    Textwert(std::shared_ptr<const Quelle> quelle, std::int64_t version)
        : quelle_(std::move(quelle)), version_(version) {}

    // The text as UTF-8 (a lone surrogate of the buffer as U+FFFD).
    std::string Text() const;
    // The text as UTF-16 into an array that zeroes itself; the count of units.
    std::int32_t Einheiten(Einheitenfeld& ziel) const;
    // Whether this is a view of that source at that version, or a text known to equal it.
    bool IstStand(const Quelle* quelle, std::int64_t version) const;
    // Whether the text equals these UTF-16 units (for a view: the box's units).
    bool GleichEinheiten(std::u16string_view einheiten) const;

    friend bool operator==(const Textwert& a, const Textwert& b);

private:
    // An outside text and the view it was last found equal to.
    struct Eigen {
        Geheimtext Text;
        std::shared_ptr<const Quelle> GleichQuelle;
        std::int64_t GleichVersion = -1;
    };

    std::shared_ptr<const Quelle> quelle_;
    std::int64_t version_ = -1;
    std::shared_ptr<Eigen> eigen_;
};

}  // namespace orvane::ui
