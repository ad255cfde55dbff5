#include "ui/controls/TextBox.h"

#include <algorithm>

#include "ui/barriere/TextBoxAutomationPeer.h"

namespace orvane::ui {

TextBox::TextBox() : quelle_(std::make_shared<Textwert::Quelle>(Textwert::Quelle{&Puffer()})) {
    PufferFuerAnsicht().SetzeRueckgaengigGrenze(GetValue(UndoLimitProperty()));
}

// Views still held elsewhere read the empty text from here on.
TextBox::~TextBox() { quelle_->Puffer = nullptr; }

const OrvanePropertyVon<Textwert>* TextBox::TextProperty() {
    static const auto* p = OrvanePropertyVon<Textwert>::Register<TextBox>(
        "Text", {.Geaendert = [](OrvaneObject& o, const Textwert&, const Textwert& neu) {
            static_cast<TextBox&>(o).textGesetzt(neu);
        }});
    return p;
}

bool TextBox::gleichPuffer(const Textwert& wert) const {
    return wert.IstStand(quelle_.get(), Puffer().Version()) || wert.GleichEinheiten(Puffer().Text());
}

void TextBox::schreibePuffer(bool& merker) {
    // The flag marks the box's own write while it runs, also when a handler throws.
    merker = true;
    struct Zurueck {
        bool& Flag;
        ~Zurueck() { Flag = false; }
    } zurueck{merker};
    SetValue(TextProperty(), Textwert(quelle_, Puffer().Version()));
}

void TextBox::NachTextaenderung() {
    // Text already shows this version: nothing to write. Otherwise the new view differs from the
    // old one by its version alone, so the write reads no text.
    if (GetValue(TextProperty()).IstStand(quelle_.get(), Puffer().Version())) return;
    schreibePuffer(schreibtText_);
}

void TextBox::textGesetzt(const Textwert& neu) {
    // The box's own write holds the buffer's text: nothing to take over.
    if (schreibtText_ || gleichPuffer(neu) || textstufe_ > 15) return;
    ++textstufe_;
    const std::int32_t caret = Puffer().Caret();
    try {
        Einheitenfeld einheiten;
        SetzeTextVonAussen(einheiten.Ansicht(neu.Einheiten(einheiten)));
        if (schreibtText_) {
            const std::int32_t c = std::min(caret, Puffer().Laenge());
            Select(c, 0);
        }
    } catch (...) {
        --textstufe_;
        throw;
    }
    --textstufe_;
    if (textstufe_ == 0 && !gleichtAb_ && !gleichPuffer(GetValue(TextProperty()))) {
        // A handler edited the box during the events: Text follows the buffer once more.
        schreibePuffer(gleichtAb_);
    }
}

std::shared_ptr<AutomationPeer> TextBox::OnCreateAutomationPeer() { return std::make_shared<TextBoxAutomationPeer>(this); }

}  // namespace orvane::ui
