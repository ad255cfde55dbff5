#pragma once

// The frame-tick participant of one progress bar's indeterminate loop. It holds its bar weakly,
// so a bar that leaves the tree is not kept alive by its window's tick list.

#include <memory>

#include "ui/eingabe/ITaktTeilnehmer.h"

namespace orvane::ui {

class ProgressBar;
class Visual;

class ProgressBar_Lauf final : public ITaktTeilnehmer {
public:
    explicit ProgressBar_Lauf(ProgressBar* bar) : bar_(bar) {}
    void Binde(std::weak_ptr<Visual> leben) { leben_ = std::move(leben); }
    bool Takt(std::int64_t zeit) override;

private:
    ProgressBar* bar_;
    std::weak_ptr<Visual> leben_;
};

}  // namespace orvane::ui
