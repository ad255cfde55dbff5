#include "ui/hosts/windows/Zeichenpuffer.h"

namespace orvane::ui {

namespace {
bool hoch(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool tief(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
void gib(Zeichenpuffer::Ergebnis& e, char32_t c) {
    (e.Anzahl == 0 ? e.Erstes : e.Zweites) = c;
    ++e.Anzahl;
}
}  // namespace

Zeichenpuffer::Ergebnis Zeichenpuffer::Nimm(char16_t u) {
    Ergebnis e;
    if (hoch_) {
        const char16_t h = *hoch_;
        hoch_.reset();
        if (tief(u)) {
            gib(e, 0x10000 + ((static_cast<char32_t>(h) - 0xD800) << 10) + (static_cast<char32_t>(u) - 0xDC00));
            return e;
        }
        gib(e, U'\uFFFD');
    }
    if (hoch(u)) {
        hoch_ = u;
        return e;
    }
    if (u < 0x20 || u == 0x7F) return e;
    gib(e, tief(u) ? U'\uFFFD' : static_cast<char32_t>(u));
    return e;
}

}  // namespace orvane::ui
