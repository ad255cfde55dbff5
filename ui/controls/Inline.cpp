#include "ui/controls/Inline.h"

#include "ui/controls/Hyperlink.h"
#include "ui/controls/InlineCollection.h"
#include "ui/controls/Run.h"
#include "ui/controls/TextBlock.h"
#include "ui/eingabe/Utf16.h"

namespace orvane::ui {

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
    if (auto* h = dynamic_cast<Hyperlink*>(this)) h->Inlines().SetzeBlock(block);
}

void Inline::Geaendert() {
    if (block_ != nullptr) block_->InlinesGeaendert();
}

void InlineCollection::Add(std::shared_ptr<Inline> inline_) {
    if (!inline_) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "inline");
    inline_->SetzeBesitzer(block_, eltern_);
    liste_.push_back(std::move(inline_));
    if (block_ != nullptr) block_->InlinesGeaendert();
}

void InlineCollection::Clear() {
    for (auto& i : liste_) i->SetzeBesitzer(nullptr, nullptr);
    liste_.clear();
    if (block_ != nullptr) block_->InlinesGeaendert();
}

void InlineCollection::SetzeBlock(TextBlock* block) {
    block_ = block;
    for (auto& i : liste_) i->SetzeBesitzer(block, eltern_);
}

void Run::SetzeText(std::string text) {
    text_ = std::move(text);
    Geaendert();
}

void Run::HaengeAn(std::u16string& text, std::vector<Laufeintrag>& laeufe, int& besucht) {
    if (besucht >= HoechstBesucht) return;
    ++besucht;
    const std::u16string eigen = utf16::Aus(text_);
    if (eigen.empty()) return;
    laeufe.push_back({this, static_cast<std::int32_t>(text.size()), static_cast<std::int32_t>(eigen.size())});
    text += eigen;
}

}  // namespace orvane::ui
