/*
 * Stores a run's text and appends it to the paragraph's shared buffers.
 */
#include "ui/controls/Run.h"

#include "ui/eingabe/Utf16.h"

namespace orvane::ui {

void Run::SetzeText(std::string text) {
    text_ = std::move(text);
    Geaendert();
}

// `besucht` is shared across the walk and caps it. Empty runs count but get no entry; positions
// are UTF-16 units.
void Run::HaengeAn(std::u16string& text, std::vector<Laufeintrag>& laeufe, int& besucht) {
    if (besucht >= HoechstBesucht) return;
    ++besucht;
    const std::u16string eigen = utf16::Aus(text_);
    if (eigen.empty()) return;
    laeufe.push_back({this, static_cast<std::int32_t>(text.size()), static_cast<std::int32_t>(eigen.size())});
    text += eigen;
}

}  // namespace orvane::ui
