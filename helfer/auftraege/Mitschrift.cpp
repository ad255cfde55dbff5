#include "helfer/auftraege/Mitschrift.h"

#include "plattform/Text.h"

namespace orvane::helfer {

Mitschrift::Mitschrift(std::size_t grenze) : grenze_(grenze) {}

std::string_view Mitschrift::Ohne(std::string_view text, std::size_t einheiten) {
    // Decoded as Text::Laenge counts: a malformed byte is one unit of its own.
    std::size_t pos = 0;
    std::size_t weg = 0;
    while (pos < text.size() && weg < einheiten) weg += plattform::Text::NaechstesZeichen(text, pos) >= 0x10000 ? 2 : 1;
    return text.substr(pos);
}

std::string_view Mitschrift::Letzte(std::string_view text, std::size_t einheiten) {
    auto laenge = plattform::Text::Laenge(text);
    if (laenge <= einheiten) return text;
    return Ohne(text, laenge - einheiten);
}

void Mitschrift::Zeile(std::string_view zeile) {
    auto neu = plattform::Text::Laenge(zeile) + 1;
    std::lock_guard sperre(mutex_);
    text_.append(zeile);
    text_.push_back('\n');
    einheiten_ += neu;
    ++zeilen_;
    if (einheiten_ > 2 * grenze_) {
        auto rest = Ohne(text_, einheiten_ - grenze_);
        text_.erase(0, text_.size() - rest.size());
        einheiten_ = plattform::Text::Laenge(text_);
    }
}

std::int64_t Mitschrift::Zeilen() const {
    std::lock_guard sperre(mutex_);
    return zeilen_;
}

std::string Mitschrift::Text() const {
    std::lock_guard sperre(mutex_);
    if (einheiten_ <= grenze_) return text_;
    return std::string(Ohne(text_, einheiten_ - grenze_));
}

}  // namespace orvane::helfer
