/*
 * Keeps the owner pointers of its inlines in step with the list and notifies the block.
 */
#include "ui/controls/InlineCollection.h"

#include "plattform/Fehler.h"
#include "ui/controls/TextBlock.h"

namespace orvane::ui {

void InlineCollection::Add(std::shared_ptr<Inline> inline_) {
    if (!inline_) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "inline");
    inline_->SetzeBesitzer(block_, eltern_);
    liste_.push_back(std::move(inline_));
    if (block_ != nullptr) block_->InlinesGeaendert();
}

void InlineCollection::Clear() {
    // Others may still share these inlines, so they must not keep pointing at the old owner.
    for (auto& i : liste_) i->SetzeBesitzer(nullptr, nullptr);
    liste_.clear();
    if (block_ != nullptr) block_->InlinesGeaendert();
}

// Reaches nested links too, through SetzeBesitzer, without notifying the block.
void InlineCollection::SetzeBlock(TextBlock* block) {
    block_ = block;
    for (auto& i : liste_) i->SetzeBesitzer(block, eltern_);
}

}  // namespace orvane::ui
