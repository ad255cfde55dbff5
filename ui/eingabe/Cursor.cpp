/*
 * Creates cursors from images and hands out shared ones for the standard kinds and for dragging.
 * The shared cursors are built once, on first request, and callers get a reference to the same
 * pointer each time. An image cursor is told apart by its bild_, not by its kind.
 */
#include "ui/eingabe/Cursor.h"

#include <algorithm>
#include <array>

#include "plattform/Fehler.h"
#include "ui/eingabe/Ziehzeiger.h"

namespace orvane::ui {

std::shared_ptr<Cursor> Cursor::AusBild(std::shared_ptr<BitmapSource> bild, int x, int y) {
    if (!bild) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "bild");
    const int w = bild->Breite(), h = bild->Hoehe();
    if (w < 1 || w > GroessteSeite || h < 1 || h > GroessteSeite)
        throw plattform::BereichsFehler("Ein Cursor-Bild hat 1 bis " + std::to_string(GroessteSeite) +
                                            " Pixel je Seite, nicht " + std::to_string(w) + " × " + std::to_string(h) +
                                            ".",
                                        "bild");
    // Arrow is only a placeholder kind here; ToString tests bild_ first.
    auto c = std::make_shared<Cursor>(CursorArt::Arrow);
    c->bild_ = std::move(bild);
    // The point is pulled into the image: x = 40 at width 32 becomes 31. The size check above
    // guarantees that w - 1 is not negative.
    c->x_ = std::clamp(x, 0, w - 1);
    c->y_ = std::clamp(y, 0, h - 1);
    return c;
}

std::string Cursor::ToString() const {
    if (!bild_) {
        static constexpr std::array<const char*, 14> namen{"Arrow", "IBeam",  "Hand",   "Wait",    "AppStarting",
                                                           "Cross", "Help",   "No",     "SizeAll", "SizeNS",
                                                           "SizeWE", "SizeNESW", "SizeNWSE", "None"};
        // The names must keep the order of CursorArt; a value beyond them is given as its number.
        const auto i = static_cast<std::size_t>(art_);
        return i < namen.size() ? namen[i] : std::to_string(i);
    }
    return "Bild " + std::to_string(bild_->Breite()) + " × " + std::to_string(bild_->Hoehe()) + " (" +
           std::to_string(x_) + ", " + std::to_string(y_) + ")";
}

const std::shared_ptr<Cursor>& Cursors::Von(CursorArt art) {
    static const auto alle = [] {
        std::array<std::shared_ptr<Cursor>, 14> a;
        for (std::size_t i = 0; i < a.size(); ++i) a[i] = std::make_shared<Cursor>(static_cast<CursorArt>(i));
        return a;
    }();
    const auto i = static_cast<std::size_t>(art);
    // A kind outside the table falls back to entry 0, the arrow.
    return alle[i < alle.size() ? i : 0];
}

const std::shared_ptr<Cursor>& Cursors::Ziehen(int art) {
    static const std::array<std::shared_ptr<Cursor>, 3> ziehen{Ziehzeiger::Erzeuge(0), Ziehzeiger::Erzeuge(1),
                                                               Ziehzeiger::Erzeuge(2)};
    // Out-of-range values take the nearest entry, so 5 gives the one for 2.
    return ziehen[static_cast<std::size_t>(std::clamp(art, 0, 2))];
}

}  // namespace orvane::ui
