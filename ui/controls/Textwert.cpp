/*
 * Lets a text value be either a view of a box's buffer or a text of its own, and converts and
 * compares the two forms. A value with `quelle_` set reads the buffer at the time of the call;
 * otherwise `eigen_` holds UTF-8, and null there means empty. Comparison goes from cheap to dear:
 * versions first, then a remembered match, then the characters.
 */
#include "ui/controls/Textwert.h"

#include <algorithm>

#include "plattform/Text.h"
#include "ui/controls/Einheitenfeld.h"
#include "ui/controls/TextPuffer.h"

namespace orvane::ui {

namespace {

std::u16string_view einheitenVon(const std::shared_ptr<const Textwert::Quelle>& q) {
    return q && q->Puffer ? q->Puffer->Text() : std::u16string_view();
}

// UTF-8 against UTF-16 code point by code point, without building either form.
bool gleich(std::string_view text, std::u16string_view einheiten) {
    std::size_t i = 0, pos = 0;
    while (pos < text.size()) {
        const char32_t c = plattform::Text::NaechstesZeichen(text, pos);
        // Beyond U+FFFF the code point takes two units: U+1F600 leaves 0xF600, so 0xD83D and
        // 0xDE00 are expected.
        if (c >= 0x10000) {
            if (i + 2 > einheiten.size() || einheiten[i] != static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)) ||
                einheiten[i + 1] != static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)))
                return false;
            i += 2;
        } else {
            if (i >= einheiten.size() || einheiten[i] != static_cast<char16_t>(c)) return false;
            ++i;
        }
    }
    // Units left over mean the text was only a prefix, as "ab" is of "abc".
    return i == einheiten.size();
}

}  // namespace

// An empty text allocates nothing and so equals a default value by the null `eigen_`.
Textwert::Textwert(std::string_view text) {
    if (!text.empty()) eigen_ = std::make_shared<Eigen>(Eigen{Geheimtext(text), nullptr, -1});
}

std::string Textwert::Text() const {
    if (quelle_) {
        std::string aus;
        Einheitenfeld::NachUtf8(einheitenVon(quelle_), aus);
        return aus;
    }
    return eigen_ ? std::string(eigen_->Text.Ansicht()) : std::string();
}

std::int32_t Textwert::Einheiten(Einheitenfeld& ziel) const {
    if (!quelle_) return ziel.AusUtf8(eigen_ ? eigen_->Text.Ansicht() : std::string_view());
    const std::u16string_view e = einheitenVon(quelle_);
    const auto n = static_cast<std::int32_t>(e.size());
    ziel.Neu(n);
    if (n > 0) std::copy(e.begin(), e.end(), ziel.Daten());
    return n;
}

// An empty text has no `Eigen` to remember a match in, so it answers false here even when the box
// is empty.
bool Textwert::IstStand(const Quelle* quelle, std::int64_t version) const {
    if (quelle_) return quelle_.get() == quelle && version_ == version;
    return eigen_ && eigen_->GleichQuelle.get() == quelle && eigen_->GleichVersion == version;
}

bool Textwert::GleichEinheiten(std::u16string_view einheiten) const {
    if (quelle_) return einheitenVon(quelle_) == einheiten;
    return gleich(eigen_ ? eigen_->Text.Ansicht() : std::string_view(), einheiten);
}

bool operator==(const Textwert& a, const Textwert& b) {
    if (a.quelle_ && b.quelle_) return a.quelle_ == b.quelle_ && a.version_ == b.version_;
    if (!a.quelle_ && !b.quelle_) {
        if (a.eigen_ == b.eigen_) return true;
        const std::string_view x = a.eigen_ ? a.eigen_->Text.Ansicht() : std::string_view();
        const std::string_view y = b.eigen_ ? b.eigen_->Text.Ansicht() : std::string_view();
        return x == y;
    }
    const Textwert& sicht = a.quelle_ ? a : b;
    const Textwert& text = a.quelle_ ? b : a;
    // Known against this box already: its versions decide, as between two views.
    if (text.eigen_ && text.eigen_->GleichQuelle == sicht.quelle_) return text.eigen_->GleichVersion == sicht.version_;
    if (!text.GleichEinheiten(einheitenVon(sicht.quelle_))) return false;
    // The view read the box as it is now, so the text equals the current version.
    if (text.eigen_ && sicht.quelle_->Puffer != nullptr) {
        // Written through the shared pointer although the operands are const, so every copy
        // sharing this `Eigen` learns of the match.
        text.eigen_->GleichQuelle = sicht.quelle_;
        text.eigen_->GleichVersion = sicht.quelle_->Puffer->Version();
    }
    return true;
}

}  // namespace orvane::ui
