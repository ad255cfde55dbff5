#include "ui/hosts/windows/WindowsZeiger.h"

#include <algorithm>

#include "plattform/Fehler.h"
#include "ui/hosts/windows/Importbindung.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsFenster.h"

namespace orvane::ui {

using namespace plattform::w32;

namespace {

IZeigerfunktionen& user32() {
    static Importbindung b("user32.dll", {"SetCursor", "CreateIconIndirect", "DestroyIcon"});
    return *static_cast<IZeigerfunktionen*>(b.Binde());
}

IZeigerfunktionen& gdi32() {
    static Importbindung b("gdi32.dll", {"CreateDIBSection", "CreateBitmap", "DeleteObject"});
    return *static_cast<IZeigerfunktionen*>(b.Binde());
}

}  // namespace

WindowsZeiger::WindowsZeiger() : aktuell_(Standard(CursorArt::Arrow)) {}

WindowsZeiger::~WindowsZeiger() {
    try {
        Dispose();
    } catch (...) {
        // The handles go with the process.
    }
}

WindowsZeiger::HCURSOR WindowsZeiger::Setze(const std::shared_ptr<Cursor>& cursor) {
    aktuell_ = Handle(cursor);
    return aktuell_;
}

WindowsZeiger::HCURSOR WindowsZeiger::Handle(const std::shared_ptr<Cursor>& cursor) {
    if (!cursor) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "cursor");
    if (cursor->Bild()) {
        if (const auto stelle = cache_.find(cursor); stelle != cache_.end()) return stelle->second;
        if (cache_.size() >= Hoechstzahl) {
            for (auto it = cache_.begin(); it != cache_.end();) {
                if (it->second == aktuell_) {
                    ++it;
                    continue;
                }
                user32().DestroyIcon(it->second);
                it = cache_.erase(it);
            }
        }
        if (const HICON griff = ErzeugeBild(*cursor->Bild(), false, cursor->X(), cursor->Y()); griff != 0) {
            cache_[cursor] = griff;
            return griff;
        }
    }
    return Standard(cursor->Art());
}

std::intptr_t WindowsZeiger::Idc(CursorArt art) {
    static constexpr std::intptr_t ids[] = {IDC_ARROW,  IDC_IBEAM,   IDC_HAND,    IDC_WAIT,     IDC_APPSTARTING,
                                            IDC_CROSS,  IDC_HELP,    IDC_NO,      IDC_SIZEALL,  IDC_SIZENS,
                                            IDC_SIZEWE, IDC_SIZENESW, IDC_SIZENWSE, 0};
    const auto i = static_cast<std::size_t>(art);
    return i < std::size(ids) ? ids[i] : IDC_ARROW;
}

WindowsZeiger::HCURSOR WindowsZeiger::Standard(CursorArt art) {
    const auto id = Idc(art);
    return id == 0 ? 0 : Win32::User32().LoadCursorW(0, id);
}

void WindowsZeiger::GibFrei(HICON symbol) {
    if (symbol != 0) user32().DestroyIcon(symbol);
}

HICON WindowsZeiger::ErzeugeBild(const BitmapSource& bild, bool alsSymbol, int x, int y) {
    const int b = bild.Breite(), h = bild.Hoehe();
    const auto kopf = WindowsFenster::DibKopf(b, h);
    void* bits = nullptr;
    const HBITMAP farbe = gdi32().CreateDIBSection(0, &kopf, DIB_RGB_COLORS, &bits, 0, 0);
    if (farbe == 0 || bits == nullptr) {
        if (farbe != 0) gdi32().DeleteObject(farbe);
        return 0;
    }
    HICON griff = 0;
    const HBITMAP maske = gdi32().CreateBitmap(b, h, 1, 1, nullptr);
    try {
        if (maske != 0) {
            auto* ziel = static_cast<std::uint32_t*>(bits);
            const auto& quelle = bild.Pixel();
            const std::size_t n = static_cast<std::size_t>(b) * static_cast<std::size_t>(h);
            for (std::size_t i = 0; i < n && quelle && i < quelle->size(); ++i) ziel[i] = Entmultipliziere((*quelle)[i]);
            const ICONINFO info{alsSymbol ? 1 : 0, static_cast<DWORD>(x), static_cast<DWORD>(y), maske, farbe};
            griff = user32().CreateIconIndirect(&info);
        }
    } catch (...) {
        gdi32().DeleteObject(farbe);
        if (maske != 0) gdi32().DeleteObject(maske);
        throw;
    }
    gdi32().DeleteObject(farbe);
    if (maske != 0) gdi32().DeleteObject(maske);
    return griff;
}

std::uint32_t WindowsZeiger::Entmultipliziere(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    const auto kanal = [&](int schub) {
        const std::uint32_t c = (p >> schub) & 0xFF;
        return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) << schub;
    };
    return (a << 24) | kanal(16) | kanal(8) | kanal(0);
}

void WindowsZeiger::ZeigeAn(HCURSOR cursor) { user32().SetCursor(cursor); }

void WindowsZeiger::Dispose() {
    for (const auto& [cursor, griff] : cache_) user32().DestroyIcon(griff);
    cache_.clear();
    aktuell_ = cache_.empty() && Importbindung::System() != nullptr ? Standard(CursorArt::Arrow) : 0;
}

}  // namespace orvane::ui
