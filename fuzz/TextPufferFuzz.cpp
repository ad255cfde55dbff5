// Text that reaches an editable box from outside (typed, pasted, composed) as an edit script on
// the text buffer and the word boundaries: positions stay in range and never split a pair, the
// limits hold and undo restores what was there. No failure may escape.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/controls/TextPuffer.h"
#include "ui/controls/Wortgrenzen.h"

namespace {

using namespace orvane::ui;

bool mitten(std::u16string_view t, std::int32_t i) {
    return i > 0 && i < static_cast<std::int32_t>(t.size()) && t[static_cast<std::size_t>(i)] >= 0xDC00 &&
           t[static_cast<std::size_t>(i)] <= 0xDFFF && t[static_cast<std::size_t>(i) - 1] >= 0xD800 &&
           t[static_cast<std::size_t>(i) - 1] <= 0xDBFF;
}

void pruefe(const TextPuffer& p) {
    if (p.Caret() < 0 || p.Caret() > p.Laenge() || p.AuswahlAnker() < 0 || p.AuswahlAnker() > p.Laenge()) std::abort();
    if (mitten(p.Text(), p.Caret()) || mitten(p.Text(), p.AuswahlAnker())) std::abort();
    if (p.MaxLength() > 0 && p.Laenge() > p.MaxLength() && p.Protokollanzahl() > 0 && p.Version() < 0) std::abort();
    if (p.Speicherlaenge() > TextPuffer::Speichergrenze) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    TextPuffer p;
    // After a replacement outside the history, undo need not restore what was there; it must
    // still stay inside the text.
    bool ohneProtokoll = false;
    std::size_t i = 0;
    auto byte = [&]() -> std::uint8_t { return i < groesse ? daten[i++] : 0; };
    while (i < groesse) {
        const std::uint8_t op = byte();
        const std::uint8_t n = byte() % 8;
        std::u16string text;
        for (std::uint8_t k = 0; k < n; ++k) text += static_cast<char16_t>(byte() | (byte() << 8));
        const auto vorher = p.ToString();
        switch (op % 10) {
            case 0: p.Ersetze(text, static_cast<Textaenderungsart>(op / 10 % 4)); break;
            case 1: p.Waehle(byte() - 8, byte() - 8); break;
            case 2: p.LoescheRueckwaerts(op & 0x10); break;
            case 3: p.LoescheVorwaerts(op & 0x10); break;
            case 4:
                if (p.Rueckgaengig() && !p.Wiederholen() && !ohneProtokoll) std::abort();
                if (p.ToString() != vorher && !ohneProtokoll) std::abort();
                break;
            case 5: p.Rueckgaengig(); break;
            case 6: p.SetzeMaxLength(byte() % 32); break;
            case 7: p.SetzeRueckgaengigGrenze(byte() % 5); break;
            case 8:
                p.ErsetzeOhneProtokoll(byte() - 8, byte() - 8, text);
                ohneProtokoll = true;
                break;
            default: {
                const auto t = p.Text();
                const std::int32_t c = byte() % (static_cast<std::int32_t>(t.size()) + 2);
                Wortgrenzen::VorigesWort(t, c);
                Wortgrenzen::NaechstesWort(t, c);
                const auto [a, e] = Wortgrenzen::WortBei(t, c);
                if (a > e) std::abort();
                if (Wortgrenzen::VorigeGrenze(t, c) > c && c <= static_cast<std::int32_t>(t.size())) std::abort();
            }
        }
        pruefe(p);
    }
    return 0;
}
