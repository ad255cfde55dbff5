#pragma once

// The cursors of one window: the UI's `Cursor` objects as Win32 cursor handles, standard shapes
// from the system and image cursors made from their pixels, cached by cursor object. At 32 cached
// image cursors every one but the current is destroyed before the next is made.

#include <cstdint>
#include <map>
#include <memory>

#include "plattform/windows/Win32Typen.h"
#include "ui/eingabe/Cursor.h"

namespace orvane::ui {

class WindowsZeiger {
public:
    using HCURSOR = plattform::w32::HCURSOR;
    static constexpr std::size_t Hoechstzahl = 32;

    WindowsZeiger();
    ~WindowsZeiger();
    WindowsZeiger(const WindowsZeiger&) = delete;
    WindowsZeiger& operator=(const WindowsZeiger&) = delete;

    HCURSOR Setze(const std::shared_ptr<Cursor>& cursor);
    HCURSOR Handle(const std::shared_ptr<Cursor>& cursor);
    HCURSOR Aktuell() const { return aktuell_; }
    static HCURSOR Standard(CursorArt art);
    // The system cursor id of a shape; 0 for `None`.
    static std::intptr_t Idc(CursorArt art);
    // An icon or cursor of the image; 0 when one of its parts cannot be made.
    static plattform::w32::HICON ErzeugeBild(const BitmapSource& bild, bool alsSymbol, int x, int y);
    // Destroys an icon ErzeugeBild made.
    static void GibFrei(plattform::w32::HICON symbol);
    // Premultiplied ARGB to straight ARGB.
    static std::uint32_t Entmultipliziere(std::uint32_t pixel);
    // Shows the cursor now (SetCursor).
    static void ZeigeAn(HCURSOR cursor);
    std::size_t Zwischengespeichert() const { return cache_.size(); }
    void Dispose();

private:
    std::map<std::shared_ptr<Cursor>, HCURSOR> cache_;
    HCURSOR aktuell_ = 0;
};

}  // namespace orvane::ui
