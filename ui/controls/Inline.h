#pragma once

// Inline content of a text block. An inline carries the text properties of its own (inherited
// from the block when unset) and appends its text and run entries to the block's paragraph.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/elemente/FrameworkElement.h"

namespace orvane::ui {

class Hyperlink;
class Inline;
class TextBlock;

// A stretch of the paragraph text; `Quelle` is null for the block's own text.
struct Laufeintrag {
    Inline* Quelle = nullptr;
    std::int32_t Anfang = 0;
    std::int32_t Laenge = 0;
};

class Inline : public FrameworkElement {
    ORVANE_UI_TYP(Inline, FrameworkElement)

public:
    static constexpr int HoechstBesucht = 100000;

    // Appends this inline; `besucht` counts the inlines visited so far.
    virtual void HaengeAn(std::u16string& text, std::vector<Laufeintrag>& laeufe, int& besucht) = 0;

    Inline* Eltern() const { return eltern_; }
    TextBlock* Block() const { return block_; }
    // The link this inline lies in, or null.
    Hyperlink* Verweis();
    void SetzeBesitzer(TextBlock* block, Inline* eltern);

protected:
    // Tells the block that its inline content changed.
    void Geaendert();

private:
    TextBlock* block_ = nullptr;
    Inline* eltern_ = nullptr;
};

}  // namespace orvane::ui
