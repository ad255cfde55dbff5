/*
 * Links an inline to its block and enclosing inline, and uses those links to find a surrounding
 * hyperlink or report changes.
 */
#include "ui/controls/Inline.h"

#include "ui/controls/Hyperlink.h"
#include "ui/controls/TextBlock.h"

namespace orvane::ui {

// The search starts at the inline itself, so a hyperlink returns itself.
Hyperlink* Inline::Verweis() {
    for (Inline* i = this; i != nullptr; i = i->eltern_)
        if (auto* h = dynamic_cast<Hyperlink*>(i)) return h;
    return nullptr;
}

void Inline::SetzeBesitzer(TextBlock* block, Inline* eltern) {
    block_ = block;
    eltern_ = eltern;
    // Text properties flow from the enclosing inline or the block.
    OrvaneObject* von = eltern != nullptr ? static_cast<OrvaneObject*>(eltern) : static_cast<OrvaneObject*>(block);
    SetzeVererbungsEltern(von);
    // A link's children hold their own block pointer, so the new block, or null, must be passed
    // down.
    if (auto* h = dynamic_cast<Hyperlink*>(this)) h->Inlines().SetzeBlock(block);
}

void Inline::Geaendert() {
    if (block_ != nullptr) block_->InlinesGeaendert();
}

}  // namespace orvane::ui
