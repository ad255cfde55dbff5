/*
 * Splits a byte stream into lines of UTF-8, whatever Unicode form the stream arrives in. Lies
 * collects what Zeichen yields, Zeichen decodes by `form_`, and Byte supplies the raw bytes.
 * `form_` is settled once, by ErkenneForm on the first read. `vorrat_` holds bytes that were read
 * too far, and Byte must empty it before touching the stream again, or the order of the text would
 * break.
 */
#include "mcp/protokoll/Zeilenleser.h"

#include "plattform/Text.h"

namespace orvane::mcp {

namespace {

constexpr long Ende = -1;
constexpr long Ersatz = 0xFFFD;

}  // namespace

// Only a reference is kept: the stream must outlive the reader.
Zeilenleser::Zeilenleser(std::istream& ein) : ein_(ein) {}

// Yields 0 to 255, or -1 at the end. The mask keeps a byte 0xFF at 255, so it cannot be taken for
// the end.
int Zeilenleser::Byte() {
    if (!vorrat_.empty()) {
        const int b = vorrat_.front();
        vorrat_.pop_front();
        return b;
    }
    auto* puffer = ein_.rdbuf();
    if (puffer == nullptr) return Ende;
    const auto c = puffer->sbumpc();
    if (c == std::char_traits<char>::eof()) return Ende;
    return std::char_traits<char>::to_int_type(static_cast<char>(c)) & 0xFF;
}

// The && chains stop at the first byte that does not fit. For FF FE 41 00 the third byte rules out
// UTF-32, `zurueck(2)` drops the mark and returns 41, and the next unit read is 41 00, an "A".
void Zeilenleser::ErkenneForm() {
    form_ = Form::Utf8;
    // Reads as far as the bytes could still be a mark; what is not part of one goes back.
    std::deque<int> gelesen;
    auto naechstes = [&]() {
        const int b = Byte();
        if (b != Ende) gelesen.push_back(b);
        return b;
    };
    auto zurueck = [&](std::size_t verbraucht) {
        gelesen.erase(gelesen.begin(), gelesen.begin() + static_cast<std::ptrdiff_t>(verbraucht));
        vorrat_.insert(vorrat_.begin(), gelesen.begin(), gelesen.end());
    };
    const int b0 = naechstes();
    if (b0 == 0xEF) {
        if (naechstes() == 0xBB && naechstes() == 0xBF) return zurueck(3);
    } else if (b0 == 0xFE) {
        if (naechstes() == 0xFF) {
            form_ = Form::Utf16Be;
            return zurueck(2);
        }
    } else if (b0 == 0xFF) {
        if (naechstes() == 0xFE) {
            form_ = Form::Utf16Le;
            if (naechstes() == 0x00 && naechstes() == 0x00) {
                form_ = Form::Utf32Le;
                return zurueck(4);
            }
            return zurueck(2);
        }
    } else if (b0 == 0x00) {
        if (naechstes() == 0x00 && naechstes() == 0xFE && naechstes() == 0xFF) {
            form_ = Form::Utf32Be;
            return zurueck(4);
        }
    }
    zurueck(0);
}

long Zeilenleser::Zeichen() {
    if (form_ == Form::Offen) ErkenneForm();
    switch (form_) {
        case Form::Offen:
        case Form::Utf8:
            return Byte();
        case Form::Utf16Le:
        case Form::Utf16Be: {
            const bool le = form_ == Form::Utf16Le;
            auto einheit = [&]() -> long {
                const int a = Byte();
                if (a == Ende) return Ende;
                const int b = Byte();
                if (b == Ende) return Ersatz;  // a lone byte at the end
                return le ? (b << 8 | a) : (a << 8 | b);
            };
            const long erste = einheit();
            // Passes ordinary units through, and with them both special values: -1 lies below the
            // surrogates, 0xFFFD above.
            if (erste < 0xD800 || erste > 0xDFFF) return erste;
            if (erste >= 0xDC00) return Ersatz;
            const long zweite = einheit();
            if (zweite == Ende) return Ersatz;
            if (zweite < 0xDC00 || zweite > 0xDFFF) {
                // Not a low surrogate: keep it for the next read.
                if (le) {
                    // push_front reverses the order, so the byte to be read first is pushed last.
                    // Without the return, a line end after a stray high surrogate would be lost.
                    vorrat_.push_front(static_cast<int>(zweite >> 8));
                    vorrat_.push_front(static_cast<int>(zweite & 0xFF));
                } else {
                    vorrat_.push_front(static_cast<int>(zweite & 0xFF));
                    vorrat_.push_front(static_cast<int>(zweite >> 8));
                }
                return Ersatz;
            }
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            return 0x10000 + ((erste - 0xD800) << 10) + (zweite - 0xDC00);
        }
        case Form::Utf32Le:
        case Form::Utf32Be: {
            unsigned long wert = 0;
            for (int i = 0; i < 4; ++i) {
                const int b = Byte();
                if (b == Ende) return i == 0 ? Ende : Ersatz;
                wert = form_ == Form::Utf32Le ? wert | (static_cast<unsigned long>(b) << (8 * i))
                                              : (wert << 8) | static_cast<unsigned long>(b);
            }
            // Tested before the conversion, since FF FF FF FF could become -1 in a 32-bit long and
            // look like the end.
            if (wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) return Ersatz;
            return static_cast<long>(wert);
        }
    }
    return Ende;
}

// For "a\r\n\nb" the calls yield "a", "" and "b": the first LF belongs to the CR, the second ends
// an empty line. An input that stops after CR LF yields nothing more, because the skipped LF does
// not set `etwas`.
std::optional<std::string> Zeilenleser::Lies() {
    std::string zeile;
    bool etwas = false;
    while (true) {
        const long z = Zeichen();
        if (z == Ende) break;
        if (nachCr_) {
            nachCr_ = false;
            if (z == '\n') continue;
        }
        // Only UTF-8 lines need cleaning, as they are collected byte by byte; the other forms are
        // built from code points already checked in Zeichen.
        if (z == '\n') return form_ == Form::Utf8 ? plattform::Text::Bereinigt(zeile) : zeile;
        if (z == '\r') {
            nachCr_ = true;
            return form_ == Form::Utf8 ? plattform::Text::Bereinigt(zeile) : zeile;
        }
        etwas = true;
        if (form_ == Form::Utf8) {
            zeile.push_back(static_cast<char>(z));
        } else {
            plattform::Text::HaengeAn(zeile, static_cast<char32_t>(z));
        }
    }
    if (!etwas) return std::nullopt;
    return form_ == Form::Utf8 ? plattform::Text::Bereinigt(zeile) : zeile;
}

}  // namespace orvane::mcp
