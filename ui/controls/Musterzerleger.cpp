#include "ui/controls/Musterzerleger.h"

#include "plattform/Text.h"

namespace orvane::ui {

namespace {
// The byte length of the UTF-8 sequence at `pos`, so a literal never splits a character.
std::size_t zeichenLaenge(std::string_view muster, std::size_t pos) {
    std::size_t weiter = pos;
    plattform::Text::NaechstesZeichen(muster, weiter);
    return weiter - pos;
}
}  // namespace

bool Musterzerleger::IstFeld(char32_t c) {
    switch (c) {
        case U'd': case U'M': case U'y': case U'H': case U'h': case U'm': case U's': case U't':
            return true;
        default:
            return false;
    }
}

int Musterzerleger::MaxLauf(char32_t c) {
    if (c == U'd' || c == U'M') return 4;
    if (c == U'y') return 5;
    return 2;
}

std::optional<Musterteil> Musterzerleger::Naechster(std::string_view muster, std::size_t& pos, bool langeJahre) {
    if (pos >= muster.size()) return std::nullopt;
    Musterteil teil;
    teil.Anfang = pos;
    const char c = muster[pos];
    if (IstFeld(static_cast<unsigned char>(c))) {
        const bool unbegrenzt = langeJahre && c == 'y';
        const std::size_t grenze = static_cast<std::size_t>(MaxLauf(static_cast<unsigned char>(c)));
        std::size_t ende = pos + 1;
        while (ende < muster.size() && muster[ende] == c && (unbegrenzt || ende - pos < grenze)) ++ende;
        teil.IstFeld = true;
        teil.Buchstabe = c;
        teil.Anzahl = static_cast<int>(ende - pos);
        pos = ende;
    } else if (c == '\'' || c == '"') {
        const std::size_t schluss = muster.find(c, pos + 1);
        teil.TextAnfang = pos + 1;
        teil.TextEnde = schluss == std::string_view::npos ? muster.size() : schluss;
        pos = schluss == std::string_view::npos ? muster.size() : schluss + 1;
    } else if (c == '\\') {
        if (pos + 1 >= muster.size()) {
            teil.TextAnfang = pos;
            teil.TextEnde = pos + 1;
            pos += 1;
        } else {
            teil.TextAnfang = pos + 1;
            teil.TextEnde = pos + 1 + zeichenLaenge(muster, pos + 1);
            pos = teil.TextEnde;
        }
    } else if (c == '%') {
        if (pos + 1 < muster.size() && IstFeld(static_cast<unsigned char>(muster[pos + 1]))) {
            teil.IstFeld = true;
            teil.Buchstabe = muster[pos + 1];
            teil.Anzahl = 1;
            pos += 2;
        } else {
            teil.TextAnfang = teil.TextEnde = pos + 1;
            pos += 1;
        }
    } else {
        teil.TextAnfang = pos;
        teil.TextEnde = pos + zeichenLaenge(muster, pos);
        pos = teil.TextEnde;
    }
    teil.Ende = pos;
    return teil;
}

}  // namespace orvane::ui
