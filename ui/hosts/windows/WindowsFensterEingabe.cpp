// The native window's input: keys, characters, mouse, pointer, wheel and the input method become
// raw input records; the input method's windows follow the focused text element's caret; the
// system-key capture and the cursor are switched here.

#include <algorithm>
#include <cmath>

#include "plattform/Fehler.h"
#include "ui/hosts/windows/Uebersetzer.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsFenster.h"

#include "ui/hosts/windows/WindowsAblage.h"
#include "ui/hosts/windows/WindowsDateiauswahl.h"
#include "ui/hosts/windows/WindowsSystemtasten.h"
#include "ui/hosts/windows/WindowsZeiger.h"

namespace orvane::ui {

using namespace plattform::w32;

ModifierKeys WindowsFenster::Modifikatoren() {
    auto& u = Win32::User32();
    ModifierKeys m = ModifierKeys::None;
    if (u.GetKeyState(VK_MENU) < 0) m = m | ModifierKeys::Alt;
    if (u.GetKeyState(VK_CONTROL) < 0) m = m | ModifierKeys::Control;
    if (u.GetKeyState(VK_SHIFT) < 0) m = m | ModifierKeys::Shift;
    if (u.GetKeyState(VK_LWIN) < 0 || u.GetKeyState(VK_RWIN) < 0) m = m | ModifierKeys::Windows;
    return m;
}

std::int32_t WindowsFenster::Pixel(double wert) {
    if (!std::isfinite(wert)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::nearbyint(wert), -32768.0, 32767.0));
}

void WindowsFenster::Gib(EingabeEreignis e) {
    const bool gespiegelt = e.IstZeiger() || e.Art == EingabeArt::AblageDarueber || e.Art == EingabeArt::AblageAbgelegt;
    if (rechtsNachLinks_ && gespiegelt)
        e.Position.X = (clientBreite() - 1) / Uebersetzer::Teiler(skalierung_) - e.Position.X;
    Eingabe.Rufe(e);
}

std::pair<bool, LRESULT> WindowsFenster::eingabe(UINT msg, WPARAM w, LPARAM l, std::int64_t zeit) {
    const bool gehakt = systemtasten_ && systemtasten_->Gehakt();
    switch (msg) {
        case WM_KEYDOWN:
        case WM_KEYUP: verarbeiteTaste(msg, w, l, zeit); return {true, 0};
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            verarbeiteTaste(msg, w, l, zeit);
            // Without the hook the system keeps its own handling of these keys (Alt+F4).
            return {gehakt, 0};
        case WM_SYSCHAR: return {gehakt, 0};
        case SystemtasteNachricht:
            verarbeiteTaste((w & 0x10000) != 0 ? WM_KEYDOWN : WM_KEYUP, w & 0xFFFF, l, zeit);
            return {true, 0};
        case WM_CHAR: {
            const auto z = zeichen_.Nimm(static_cast<char16_t>(w & 0xFFFF));
            const auto mods = Modifikatoren();
            if (z.Anzahl > 0) Gib(EingabeEreignis::Text(z.Erstes, mods, zeit));
            if (z.Anzahl > 1) Gib(EingabeEreignis::Text(z.Zweites, mods, zeit));
            return {true, 0};
        }
        case WM_IME_STARTCOMPOSITION:
        case WM_IME_ENDCOMPOSITION:
        case WM_IME_COMPOSITION: verarbeiteIme(msg, l, zeit); return {true, 0};
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_XBUTTONDOWN:
        case WM_XBUTTONUP:
        case WM_MOUSELEAVE:
            verarbeiteMaus(msg, w, l, zeit);
            return {msg != WM_XBUTTONDOWN && msg != WM_XBUTTONUP, 0};
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
        case WM_POINTERWHEEL:
        case WM_POINTERHWHEEL: verarbeiteRad(msg, w, l, zeit); return {true, 0};
        case WM_CAPTURECHANGED:
            if (gefangen_) {
                gefangen_ = false;
                Gib(EingabeEreignis::Zeiger(EingabeArt::ZeigerAbgebrochen, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                            ZeigerTasten::Keine, Modifikatoren(), zeit, letzteMaus_.X, letzteMaus_.Y, 0));
            }
            return {false, 0};
        case WM_POINTERUPDATE:
        case WM_POINTERDOWN:
        case WM_POINTERUP:
        case WM_POINTERLEAVE:
        case WM_POINTERCAPTURECHANGED: return {verarbeiteZeiger(msg, w, zeit), 0};
        default: return {false, 0};
    }
}

void WindowsFenster::verarbeiteTaste(UINT msg, WPARAM w, LPARAM l, std::int64_t zeit) {
    if (auto e = Uebersetzer::Tastatur(msg, w, l, Modifikatoren(), zeit)) Gib(*e);
}

void WindowsFenster::verarbeiteMaus(UINT msg, WPARAM w, LPARAM l, std::int64_t zeit) {
    auto& u = Win32::User32();
    if (msg == WM_MOUSELEAVE) {
        verfolgt_ = false;
    } else if (!verfolgt_) {
        TRACKMOUSEEVENT t{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd_, 0};
        if (u.TrackMouseEvent(&t)) verfolgt_ = true;
    }
    auto e = Uebersetzer::Maus(msg, w, l, Modifikatoren(), zeit, skalierung_);
    if (!e) return;
    letzteMaus_ = e->Position;
    if (e->Art == EingabeArt::ZeigerGedrueckt) {
        gefangen_ = true;
        u.SetCapture(hwnd_);
    } else if (e->Art == EingabeArt::ZeigerLosgelassen && e->Tasten == ZeigerTasten::Keine && gefangen_) {
        gefangen_ = false;
        u.ReleaseCapture();
    }
    Gib(*e);
}

bool WindowsFenster::verarbeiteZeiger(UINT msg, WPARAM w, std::int64_t zeit) {
    auto& u = Win32::User32();
    const auto id = static_cast<std::uint32_t>(w & 0xFFFF);
    POINTER_INFO info{};
    if (!u.GetPointerInfo(id, &info)) {
        if (msg != WM_POINTERLEAVE && msg != WM_POINTERCAPTURECHANGED) return false;
        info = POINTER_INFO{};
    }
    POINT p = info.ptPixelLocation;
    u.ScreenToClient(hwnd_, &p);
    const bool beruehrt = (info.pointerFlags & POINTER_FLAG_INCONTACT) != 0;
    float druck = beruehrt ? 0.5f : 0.0f;
    POINTER_PEN_INFO stift{};
    if (info.pointerType == PT_PEN && u.GetPointerPenInfo(id, &stift))
        druck = Uebersetzer::Stiftdruck(stift.penMask, stift.pressure, beruehrt);
    if (auto e = Uebersetzer::Zeiger(msg, id, info.pointerType, info.pointerFlags, info.ButtonChangeType, Modifikatoren(),
                                     zeit, p.x, p.y, skalierung_, druck))
        Gib(*e);
    return true;
}

void WindowsFenster::verarbeiteRad(UINT msg, WPARAM w, LPARAM l, std::int64_t zeit) {
    POINT p{Win32::Tief(l), Win32::Hoch(l)};
    Win32::User32().ScreenToClient(hwnd_, &p);
    if (auto e = Uebersetzer::Rad(msg, w, Modifikatoren(), zeit, p.x, p.y, skalierung_)) Gib(*e);
}

void WindowsFenster::verarbeiteIme(UINT msg, LPARAM l, std::int64_t zeit) {
    auto& imm = Win32::Imm32();
    HIMC kontext = 0;
    if (msg == WM_IME_COMPOSITION) kontext = imm.ImmGetContext(hwnd_);
    imeLeser_->Kontext = kontext;
    int n = 0;
    try {
        n = Uebersetzer::Ime(msg, l, *imeLeser_, komponiert_, zeit, kompositionen_, 3);
    } catch (...) {
        imeLeser_->Kontext = 0;
        if (kontext != 0) imm.ImmReleaseContext(hwnd_, kontext);
        throw;
    }
    imeLeser_->Kontext = 0;
    if (kontext != 0) imm.ImmReleaseContext(hwnd_, kontext);
    // Every record goes out; the first failure is rethrown after the last.
    std::exception_ptr erste;
    for (int i = 0; i < n; ++i) {
        try {
            Gib(kompositionen_[i]);
        } catch (...) {
            if (!erste) erste = std::current_exception();
            else MerkeAusnahme(std::current_exception());
        }
    }
    if (erste) std::rethrow_exception(erste);
}

void WindowsFenster::SetzeTexteingabe(const TexteingabeZustand& z) {
    PruefeThread();
    if (hwnd_ == 0) return;
    auto& imm = Win32::Imm32();
    const bool aus = !z.Aktiv || !z.ImeErlaubt;
    if (aus != imeAus_) {
        if (aus) imm.ImmAssociateContext(hwnd_, 0);
        else imm.ImmAssociateContextEx(hwnd_, 0, IACE_DEFAULT);
        imeAus_ = aus;
    }
    if (aus) return;
    const HIMC kontext = imm.ImmGetContext(hwnd_);
    if (kontext == 0) return;
    struct Frei {
        HWND f;
        HIMC k;
        ~Frei() {
            try {
                Win32::Imm32().ImmReleaseContext(f, k);
            } catch (...) {
                MerkeAusnahme(std::current_exception());
            }
        }
    } frei{hwnd_, kontext};
    const auto s = skalierung_;
    LONG links = Pixel(z.Caret.X * s), oben = Pixel(z.Caret.Y * s);
    LONG rechts = Pixel((z.Caret.X + z.Caret.Width) * s), unten = Pixel((z.Caret.Y + z.Caret.Height) * s);
    if (rechtsNachLinks_) {
        const int b = clientBreite();
        const LONG l = b - rechts, r = b - links;
        links = l, rechts = r;
    }
    const COMPOSITIONFORM form{CFS_POINT, POINT{links, oben}, RECT{links, oben, rechts, unten}};
    imm.ImmSetCompositionWindow(kontext, &form);
    const CANDIDATEFORM kandidat{0, CFS_EXCLUDE, POINT{links, oben}, RECT{links, oben, rechts, unten}};
    imm.ImmSetCandidateWindow(kontext, &kandidat);
}

void WindowsFenster::Loese() {
    PruefeThread();
    if (imeAus_ && hwnd_ != 0) Win32::Imm32().ImmAssociateContextEx(hwnd_, 0, IACE_DEFAULT);
    imeAus_ = false;
}

void WindowsFenster::SetzeAbfangen(bool an) {
    if (hwnd_ == 0 && an) return;
    if (!systemtasten_) {
        if (!an) return;
        const HWND fenster = hwnd_;
        systemtasten_ = std::make_unique<WindowsSystemtasten>(
            [fenster](bool unten, std::uint32_t vk, LPARAM l) {
                Win32::User32().PostMessageW(fenster, SystemtasteNachricht, vk + (unten ? 0x10000u : 0u), l);
            },
            nullptr);
        systemtasten_->Aktiv = Win32::User32().GetForegroundWindow() == hwnd_;
        systemtasten_->Pruefe();
    }
    systemtasten_->Angefordert = an;
    systemtasten_->Pruefe();
}

void WindowsFenster::SetzeCursor(const std::shared_ptr<Cursor>& cursor) {
    if (!cursor) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "cursor");
    PruefeThread();
    if (hwnd_ == 0) return;
    const auto griff = zeiger_->Setze(cursor);
    if (verfolgt_) WindowsZeiger::ZeigeAn(griff);
}

}  // namespace orvane::ui
