// The native window's size, state, full screen, scale, position and frame appearance.

#include <algorithm>
#include <cmath>

#include "ui/hosts/windows/Uebersetzer.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsFenster.h"

#include "ui/hosts/windows/WindowsAblage.h"
#include "ui/hosts/windows/WindowsDateiauswahl.h"

namespace orvane::ui {

using namespace plattform::w32;

void WindowsFenster::setzeClientGroesse(double breite, double hoehe) {
    auto& u = Win32::User32();
    const auto [b, h] = Uebersetzer::InPixel(breite, hoehe, skalierung_);
    RECT r{0, 0, b, h};
    u.AdjustWindowRectExForDpi(&r, stil_, 0, exStil_, u.GetDpiForWindow(hwnd_));
    u.SetWindowPos(hwnd_, 0, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT c{};
    if (hwnd_ != 0 && u.GetClientRect(hwnd_, &c))
        groesse_ = Size{(c.right - c.left) / Uebersetzer::Teiler(skalierung_), (c.bottom - c.top) / Uebersetzer::Teiler(skalierung_)};
}

void WindowsFenster::SetzeGroesse(double breite, double hoehe) {
    PruefeThread();
    if (hwnd_ == 0) return;
    const auto g = FensterOptionen{.Breite = breite, .Hoehe = hoehe}.BegrenzteGroesse();
    setzeClientGroesse(g.Width, g.Height);
}

void WindowsFenster::SetzeMindestgroesse(double breite, double hoehe) {
    PruefeThread();
    mindestBreite_ = breite;
    mindestHoehe_ = hoehe;
    if (geschlossen_ || hwnd_ == 0) return;
    if (groesse_.Width < breite || groesse_.Height < hoehe)
        setzeClientGroesse(std::max(groesse_.Width, breite), std::max(groesse_.Height, hoehe));
}

void WindowsFenster::mindestmasse(MINMAXINFO& info) {
    if (!(mindestBreite_ > 0) && !(mindestHoehe_ > 0)) return;
    auto& u = Win32::User32();
    const auto [b, h] = Uebersetzer::InPixel(std::max(mindestBreite_, 0.0), std::max(mindestHoehe_, 0.0), skalierung_);
    RECT r{0, 0, b, h};
    u.AdjustWindowRectExForDpi(&r, stil_, 0, exStil_, u.GetDpiForWindow(hwnd_));
    if (mindestBreite_ > 0) info.ptMinTrackSize.x = std::max(info.ptMinTrackSize.x, r.right - r.left);
    if (mindestHoehe_ > 0) info.ptMinTrackSize.y = std::max(info.ptMinTrackSize.y, r.bottom - r.top);
}

void WindowsFenster::verarbeiteGroesse(WPARAM w, LPARAM l) {
    if (w == SIZE_MINIMIZED) {
        if (zustand_ != 1) gewuenscht_ = 1;
        zustand_ = 1;
        aendere(FensterAenderungsArt::Minimiert);
        return;
    }
    groesse_ = Uebersetzer::GroesseAusWmSize(l, skalierung_);
    const std::uint8_t neu = vollbild_ ? 3 : (w == SIZE_MAXIMIZED ? 2 : 0);
    if (neu == zustand_) {
        aendere(FensterAenderungsArt::Groesse);
        return;
    }
    zustand_ = gewuenscht_ = neu;
    aendere(neu == 2 ? FensterAenderungsArt::Maximiert
                     : (neu == 3 ? FensterAenderungsArt::Vollbild : FensterAenderungsArt::Wiederhergestellt));
}

void WindowsFenster::verarbeiteDpi(WPARAM w, LPARAM l) {
    if (l == 0) return;
    const RECT vorschlag = *reinterpret_cast<const RECT*>(l);
    skalierung_ = Uebersetzer::SkalierungAusDpi(static_cast<std::uint32_t>(w & 0xFFFF));
    struct Setze {
        HWND f;
        RECT r;
        ~Setze() {
            try {
                Win32::User32().SetWindowPos(f, 0, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                             SWP_NOZORDER | SWP_NOACTIVATE);
            } catch (...) {
                MerkeAusnahme(std::current_exception());
            }
        }
    } setze{hwnd_, vorschlag};
    aendere(FensterAenderungsArt::Skalierung);
}

int WindowsFenster::befehl(std::uint8_t zustand) {
    return zustand == 1 ? SW_SHOWMINIMIZED : (zustand == 2 ? SW_SHOWMAXIMIZED : SW_SHOW);
}

void WindowsFenster::Zeige() {
    PruefeThread();
    if (hwnd_ == 0) return;
    Win32::User32().ShowWindow(hwnd_, ohneAktivierung_ && gewuenscht_ == 0 ? SW_SHOWNOACTIVATE : befehl(gewuenscht_));
}

void WindowsFenster::SetzeZustand(std::uint8_t zustand) {
    PruefeThread();
    if (hwnd_ == 0 || zustand > 3) return;
    if (zustand == 3) {
        betreteVollbild();
        return;
    }
    verlasseVollbild();
    gewuenscht_ = zustand;
    auto& u = Win32::User32();
    if (u.IsWindowVisible(hwnd_)) u.ShowWindow(hwnd_, zustand == 0 ? SW_RESTORE : befehl(zustand));
}

void WindowsFenster::betreteVollbild() {
    if (vollbild_) return;
    auto& u = Win32::User32();
    const bool sichtbar = u.IsWindowVisible(hwnd_) != 0;
    if (sichtbar && zustand_ == 1) u.ShowWindow(hwnd_, SW_RESTORE);
    gespeichert_ = WINDOWPLACEMENT{};
    gespeichert_.length = sizeof(WINDOWPLACEMENT);
    u.GetWindowPlacement(hwnd_, &gespeichert_);
    MONITORINFO info{};
    info.cbSize = sizeof(MONITORINFO);
    if (!u.GetMonitorInfoW(u.MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &info)) return;
    vollbild_ = true;
    const auto stil = static_cast<DWORD>(u.GetWindowLongPtrW(hwnd_, GWL_STYLE));
    u.SetWindowLongPtrW(hwnd_, GWL_STYLE, stil & ~WS_OVERLAPPEDWINDOW);
    const RECT m = info.rcMonitor;
    u.SetWindowPos(hwnd_, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                   SWP_FRAMECHANGED | SWP_NOOWNERZORDER | (sichtbar ? 0 : SWP_NOACTIVATE));
    if (zustand_ != 3) {
        zustand_ = gewuenscht_ = 3;
        aendere(FensterAenderungsArt::Vollbild);
    }
}

void WindowsFenster::verlasseVollbild() {
    if (!vollbild_) return;
    vollbild_ = false;
    auto& u = Win32::User32();
    const bool sichtbar = u.IsWindowVisible(hwnd_) != 0;
    const auto stil = static_cast<DWORD>(u.GetWindowLongPtrW(hwnd_, GWL_STYLE));
    u.SetWindowLongPtrW(hwnd_, GWL_STYLE, stil | (stil_ & WS_OVERLAPPEDWINDOW));
    WINDOWPLACEMENT lage = gespeichert_;
    if (!sichtbar) lage.showCmd = SW_HIDE;
    u.SetWindowPlacement(hwnd_, &lage);
    u.SetWindowPos(hwnd_, 0, 0, 0, 0, 0, 0x237);
    if (zustand_ == 3) {
        zustand_ = gewuenscht_ = 0;
        aendere(FensterAenderungsArt::Wiederhergestellt);
    }
}

std::optional<Point> WindowsFenster::Lage() const {
    if (hwnd_ == 0) return std::nullopt;
    POINT p{rechtsNachLinks_ ? clientBreite() : 0, 0};
    Win32::User32().ClientToScreen(hwnd_, &p);
    return Uebersetzer::InEinheiten(p.x, p.y, skalierung_);
}

void WindowsFenster::SetzeLage(double x, double y) {
    if (hwnd_ == 0 || !std::isfinite(x) || !std::isfinite(y)) return;
    auto& u = Win32::User32();
    POINT p{rechtsNachLinks_ ? clientBreite() : 0, 0};
    u.ClientToScreen(hwnd_, &p);
    RECT r{};
    u.GetWindowRect(hwnd_, &r);
    const auto ziel = [&](double v) { return static_cast<LONG>(std::nearbyint(std::clamp(v * skalierung_, -1e7, 1e7))); };
    u.SetWindowPos(hwnd_, 0, ziel(x) + r.left - p.x, ziel(y) + r.top - p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowsFenster::SetzeDunkel(bool dunkel) {
    PruefeThread();
    if (dunkel == dunkel_ || hwnd_ == 0) return;
    dunkel_ = dunkel;
    const BOOL wert = dunkel ? 1 : 0;
    auto& dwm = Win32::Dwmapi();
    if (dwm.DwmSetWindowAttribute(hwnd_, DWMWA_USE_IMMERSIVE_DARK_MODE, &wert, 4) < 0)
        dwm.DwmSetWindowAttribute(hwnd_, 19, &wert, 4);
    Win32::User32().SetWindowPos(hwnd_, 0, 0, 0, 0, 0, 0x37);
}

void WindowsFenster::SetzeRichtung(bool rechtsNachLinks) {
    PruefeThread();
    if (rechtsNachLinks == rechtsNachLinks_ || hwnd_ == 0) return;
    rechtsNachLinks_ = rechtsNachLinks;
    auto& u = Win32::User32();
    const auto ex = static_cast<DWORD>(u.GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
    u.SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, rechtsNachLinks ? ex | WS_EX_LAYOUTRTL : ex & ~WS_EX_LAYOUTRTL);
    u.SetWindowPos(hwnd_, 0, 0, 0, 0, 0, 0x37);
    u.InvalidateRect(hwnd_, nullptr, 0);
}

}  // namespace orvane::ui
