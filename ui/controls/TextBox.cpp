#include "ui/controls/TextBox.h"

#include <algorithm>

#include "ui/barriere/TextBoxAutomationPeer.h"
#include "ui/eingabe/Utf16.h"

namespace orvane::ui {

TextBox::TextBox() { puffer().SetzeRueckgaengigGrenze(GetValue(UndoLimitProperty())); }

TextPuffer& TextBox::puffer() { return PufferFuerAnsicht(); }

const OrvanePropertyVon<std::string>* TextBox::TextProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::Register<TextBox>(
        "Text", {.Geaendert = [](OrvaneObject& o, const std::string&, const std::string& neu) {
            static_cast<TextBox&>(o).textGesetzt(neu);
        }});
    return p;
}

bool TextBox::gleichPuffer(const std::string& text) const {
    // Compares without building the buffer's UTF-8 form.
    const std::u16string_view puffer = Puffer().Text();
    std::size_t i = 0;
    bool gleich = true;
    std::u16string_view rest = puffer;
    std::size_t pos = 0;
    while (gleich && pos < text.size()) {
        const char32_t c = plattform::Text::NaechstesZeichen(text, pos);
        char16_t e[2];
        std::size_t n = 1;
        if (c >= 0x10000) {
            e[0] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            e[1] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
            n = 2;
        } else {
            e[0] = static_cast<char16_t>(c);
        }
        if (i + n > rest.size() || rest[i] != e[0] || (n == 2 && rest[i + 1] != e[1])) gleich = false;
        i += n;
    }
    return gleich && i == rest.size();
}

void TextBox::schreibePuffer(bool& merker) {
    // The flag marks the box's own write while it runs, also when a handler throws.
    merker = true;
    struct Zurueck {
        bool& Flag;
        ~Zurueck() { Flag = false; }
    } zurueck{merker};
    // One replacement since the last write: patch the UTF-8 form instead of converting it all.
    const auto& t = Puffer().LetzterTausch();
    const std::u16string_view einheiten = Puffer().Text();
    if (utf8Version_ >= 0 && t.Version == Puffer().Version() && utf8Version_ + 1 == t.Version) {
        // The unchanged head and tail have the same bytes as before; what lies between in the old
        // form is the replaced part.
        const std::size_t von = Einheitenfeld::Utf8Laenge(einheiten.substr(0, static_cast<std::size_t>(t.Von)));
        const std::size_t altBis =
            utf8_.size() - Einheitenfeld::Utf8Laenge(einheiten.substr(static_cast<std::size_t>(t.NeuBis)));
        std::string neu;
        Einheitenfeld::NachUtf8(einheiten.substr(static_cast<std::size_t>(t.Von), static_cast<std::size_t>(t.NeuBis - t.Von)), neu);
        utf8_.replace(von, altBis - von, neu);
    } else {
        Einheitenfeld::NachUtf8(einheiten, utf8_);
    }
    utf8Version_ = Puffer().Version();
    SetValue(TextProperty(), utf8_);
}

void TextBox::NachTextaenderung() {
    // Writing an equal value changes nothing, so the comparison is left to the property system.
    schreibePuffer(schreibtText_);
}

void TextBox::textGesetzt(const std::string& neu) {
    // The box's own write holds the buffer's text: nothing to take over.
    if (schreibtText_ || gleichPuffer(neu) || textstufe_ > 15) return;
    ++textstufe_;
    const std::int32_t caret = Puffer().Caret();
    try {
        SetzeTextVonAussen(utf16::Aus(neu));
        if (schreibtText_) {
            const std::int32_t c = std::min(caret, Puffer().Laenge());
            Select(c, 0);
        }
    } catch (...) {
        --textstufe_;
        throw;
    }
    --textstufe_;
    if (textstufe_ == 0 && !gleichtAb_ && !gleichPuffer(Text())) {
        // A handler edited the box during the events: Text follows the buffer once more.
        schreibePuffer(gleichtAb_);
    }
}

std::shared_ptr<AutomationPeer> TextBox::OnCreateAutomationPeer() { return std::make_shared<TextBoxAutomationPeer>(this); }

}  // namespace orvane::ui
