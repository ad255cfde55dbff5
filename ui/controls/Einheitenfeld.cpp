#include "ui/controls/Einheitenfeld.h"

#include <algorithm>
#include <cstring>

#include "plattform/Text.h"

namespace orvane::ui {

void Einheitenfeld::Nullen(char16_t* von, std::size_t n) {
    if (von == nullptr || n == 0) return;
    // Writing through a volatile pointer: the stores are not dropped as dead before the free.
    volatile char16_t* p = von;
    for (std::size_t i = 0; i < n; ++i) p[i] = 0;
}

void Einheitenfeld::Gib() {
    if (daten_ == nullptr) return;
    Nullen(daten_, static_cast<std::size_t>(kapazitaet_));
    speicher_->deallocate(daten_, static_cast<std::size_t>(kapazitaet_) * sizeof(char16_t), alignof(char16_t));
    daten_ = nullptr;
    kapazitaet_ = 0;
}

void Einheitenfeld::Neu(std::int32_t n) {
    Gib();
    if (n <= 0) return;
    daten_ = static_cast<char16_t*>(speicher_->allocate(static_cast<std::size_t>(n) * sizeof(char16_t), alignof(char16_t)));
    kapazitaet_ = n;
    std::memset(daten_, 0, static_cast<std::size_t>(n) * sizeof(char16_t));
}

std::int32_t Einheitenfeld::AusUtf8(std::string_view text) {
    // Never more units than bytes.
    Neu(static_cast<std::int32_t>(text.size()) + 1);
    std::int32_t n = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = plattform::Text::NaechstesZeichen(text, pos);
        if (c >= 0x10000) {
            daten_[n++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            daten_[n++] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            daten_[n++] = static_cast<char16_t>(c);
        }
    }
    return n;
}

void Einheitenfeld::NachUtf8(std::u16string_view t, std::string& aus) {
    // Two passes over the units, the bytes counted first: no growth while writing.
    aus.resize(Utf8Laenge(t));
    SchreibeUtf8(t, aus.data());
}

std::size_t Einheitenfeld::Utf8Laenge(std::u16string_view t) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char16_t c = t[i];
        if (c < 0x80) ++n;
        else if (c < 0x800) n += 2;
        else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF) n += 4, ++i;
        else n += 3;
    }
    return n;
}

void Einheitenfeld::SchreibeUtf8(std::u16string_view t, char* p) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        char32_t c = t[i];
        if (c < 0x80) {
            *p++ = static_cast<char>(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (t[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x800) {
            *p++ = static_cast<char>(0xC0 | (c >> 6));
        } else {
            if (c < 0x10000) {
                *p++ = static_cast<char>(0xE0 | (c >> 12));
            } else {
                *p++ = static_cast<char>(0xF0 | (c >> 18));
                *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            }
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
}

void Einheitenfeld::Reserviere(std::int32_t n, std::int32_t behalten, std::int32_t mindestens) {
    if (n <= kapazitaet_) return;
    const std::int64_t doppelt = std::max<std::int64_t>(2 * static_cast<std::int64_t>(kapazitaet_), mindestens);
    const auto neu = static_cast<std::int32_t>(std::max<std::int64_t>(n, std::min<std::int64_t>(doppelt, INT32_MAX)));
    auto* p = static_cast<char16_t*>(speicher_->allocate(static_cast<std::size_t>(neu) * sizeof(char16_t), alignof(char16_t)));
    std::memset(p, 0, static_cast<std::size_t>(neu) * sizeof(char16_t));
    behalten = std::clamp(behalten, 0, kapazitaet_);
    if (behalten > 0) std::memcpy(p, daten_, static_cast<std::size_t>(behalten) * sizeof(char16_t));
    Gib();
    daten_ = p;
    kapazitaet_ = neu;
}

}  // namespace orvane::ui
