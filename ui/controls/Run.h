/*
 * Keeps the text as given; `HaengeAn` converts it to UTF-16 on each call, so `SetzeText` has no
 * converted copy to refresh.
 */
#pragma once

// An inline of plain text.

#include <string>

#include "ui/controls/Inline.h"

namespace orvane::ui {

class Run : public Inline {
    ORVANE_UI_TYP(Run, Inline)

public:
    explicit Run(std::string text = "") : text_(std::move(text)) {}
    const std::string& Text() const { return text_; }
    void SetzeText(std::string text);
    void HaengeAn(std::u16string& text, std::vector<Laufeintrag>& laeufe, int& besucht) override;

private:
    std::string text_;
};

}  // namespace orvane::ui
