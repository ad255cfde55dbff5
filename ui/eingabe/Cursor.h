#pragma once

// A pointer cursor, compared by identity: a standard one (`Art`, no image) or an image cursor
// (`Art` = Arrow, an image and a hot spot inside it).

#include <cstdint>
#include <memory>
#include <string>

#include "ui/eingabe/CursorArt.h"
#include "ui/grafik/BitmapSource.h"

namespace orvane::ui {

class Cursor {
public:
    static constexpr int GroessteSeite = 256;

    explicit Cursor(CursorArt art) : art_(art) {}

    static std::shared_ptr<Cursor> AusBild(std::shared_ptr<BitmapSource> bild, int x, int y);

    CursorArt Art() const { return art_; }
    const std::shared_ptr<BitmapSource>& Bild() const { return bild_; }
    int X() const { return x_; }
    int Y() const { return y_; }
    std::string ToString() const;

private:
    CursorArt art_;
    std::shared_ptr<BitmapSource> bild_;
    int x_ = 0;
    int y_ = 0;
};

// One shared cursor per `CursorArt` value and the three drag cursors (Move, Copy, Link).
class Cursors {
public:
    static const std::shared_ptr<Cursor>& Von(CursorArt art);
    static const std::shared_ptr<Cursor>& Arrow() { return Von(CursorArt::Arrow); }
    static const std::shared_ptr<Cursor>& No() { return Von(CursorArt::No); }
    static const std::shared_ptr<Cursor>& Ziehen(int art);
};

}  // namespace orvane::ui
