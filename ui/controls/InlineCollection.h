#pragma once

// The ordered inlines of a text block or a link; every change advances the content version of
// the block.

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/controls/Inline.h"

namespace orvane::ui {

class InlineCollection {
public:
    InlineCollection(TextBlock* block, Inline* eltern) : block_(block), eltern_(eltern) {}

    void Add(std::shared_ptr<Inline> inline_);
    void Clear();
    std::size_t Count() const { return liste_.size(); }
    const std::vector<std::shared_ptr<Inline>>& Liste() const { return liste_; }
    void SetzeBlock(TextBlock* block);

private:
    TextBlock* block_;
    Inline* eltern_;
    std::vector<std::shared_ptr<Inline>> liste_;
};

}  // namespace orvane::ui
