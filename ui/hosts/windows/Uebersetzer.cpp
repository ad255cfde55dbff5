#include "ui/hosts/windows/Uebersetzer.h"

#include <algorithm>
#include <cmath>

#include "ui/eingabe/Utf16.h"
#include "ui/hosts/windows/Win32.h"

namespace orvane::ui {

using namespace plattform::w32;

namespace {

Key nach(int wert) { return static_cast<Key>(wert); }

}  // namespace

double Uebersetzer::SkalierungAusDpi(std::uint32_t dpi) {
    if (dpi == 0) return 1.0;
    return std::clamp(dpi / 96.0, 0.25, 16.0);
}

double Uebersetzer::Teiler(double s) { return std::isfinite(s) && s > 0 ? s : 1.0; }

Point Uebersetzer::InEinheiten(double x, double y, double s) { return Point{x / Teiler(s), y / Teiler(s)}; }

Size Uebersetzer::GroesseAusWmSize(LPARAM l, double s) {
    const auto u = static_cast<std::uint32_t>(l);
    return Size{(u & 0xFFFF) / Teiler(s), (u >> 16) / Teiler(s)};
}

std::pair<int, int> Uebersetzer::LageAusLParam(LPARAM l) { return {Win32::Tief(l), Win32::Hoch(l)}; }

std::int32_t Uebersetzer::Pixel(double wert) {
    if (!std::isfinite(wert)) return 1;
    return static_cast<std::int32_t>(std::clamp(std::nearbyint(wert), 1.0, 32767.0));
}

std::pair<std::int32_t, std::int32_t> Uebersetzer::InPixel(double b, double h, double s) {
    return {Pixel(b * s), Pixel(h * s)};
}

Key Uebersetzer::Taste(std::uint32_t vk, LPARAM l) {
    const bool erweitert = (l & (1 << 24)) != 0;
    if (vk >= '0' && vk <= '9') return nach(static_cast<int>(vk) - 26);
    if (vk >= 'A' && vk <= 'Z') return nach(static_cast<int>(vk) - 33);
    if (vk >= 0x60 && vk <= 0x69) return nach(static_cast<int>(vk) - 38);
    if (vk >= 0x70 && vk <= 0x87) return nach(static_cast<int>(vk) - 38);
    if (vk >= 0x21 && vk <= 0x28) return nach(static_cast<int>(Key::PageUp) + static_cast<int>(vk) - 0x21);
    if (vk >= 0x6A && vk <= 0x6F) return nach(static_cast<int>(Key::Multiply) + static_cast<int>(vk) - 0x6A);
    if (vk >= 0xA0 && vk <= 0xA5) return nach(static_cast<int>(Key::LeftShift) + static_cast<int>(vk) - 0xA0);
    if (vk >= 0xBA && vk <= 0xC0) return nach(static_cast<int>(Key::OemSemicolon) + static_cast<int>(vk) - 0xBA);
    if (vk >= 0xDB && vk <= 0xDF) return nach(static_cast<int>(Key::OemOpenBrackets) + static_cast<int>(vk) - 0xDB);
    switch (vk) {
        case 0x03:
        case 0x13: return Key::Pause;
        case 0x08: return Key::Back;
        case 0x09: return Key::Tab;
        case 0x0D: return Key::Enter;
        case 0x10: return ((l >> 16) & 0xFF) == 0x36 ? Key::RightShift : Key::LeftShift;
        case 0x11: return erweitert ? Key::RightCtrl : Key::LeftCtrl;
        case 0x12: return erweitert ? Key::RightAlt : Key::LeftAlt;
        case 0x14: return Key::CapsLock;
        case 0x1B: return Key::Escape;
        case 0x20: return Key::Space;
        case 0x2C: return Key::PrintScreen;
        case 0x2D: return Key::Insert;
        case 0x2E: return Key::Delete;
        case 0x5B: return Key::LWin;
        case 0x5C: return Key::RWin;
        case 0x5D: return Key::Apps;
        case 0x90: return Key::NumLock;
        case 0x91: return Key::Scroll;
        case 0xE2: return Key::OemBackslash;
        default: return Key::None;
    }
}

std::optional<EingabeEreignis> Uebersetzer::Tastatur(UINT msg, WPARAM w, LPARAM l, ModifierKeys mods, std::int64_t zeit) {
    bool unten;
    switch (msg) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: unten = true; break;
        case WM_KEYUP:
        case WM_SYSKEYUP: unten = false; break;
        default: return std::nullopt;
    }
    std::int32_t scan = static_cast<std::int32_t>((l >> 16) & 0xFF);
    if ((l & (1 << 24)) != 0) scan += 0xE000;
    const bool wiederholt = unten && (l & (1 << 30)) != 0;
    return EingabeEreignis::Taste(unten, Taste(static_cast<std::uint32_t>(w & 0xFFFF), l), mods, wiederholt, zeit, scan);
}

std::optional<EingabeEreignis> Uebersetzer::Maus(UINT msg, WPARAM w, LPARAM l, ModifierKeys mods, std::int64_t zeit,
                                                 double s) {
    EingabeArt art;
    ZeigerTasten geaendert = ZeigerTasten::Keine;
    const bool x2 = ((w >> 16) & 0xFFFF) == 2;
    switch (msg) {
        case WM_MOUSEMOVE: art = EingabeArt::ZeigerBewegt; break;
        case WM_MOUSELEAVE: art = EingabeArt::ZeigerVerlassen; break;
        case WM_LBUTTONDOWN: art = EingabeArt::ZeigerGedrueckt, geaendert = ZeigerTasten::Links; break;
        case WM_LBUTTONUP: art = EingabeArt::ZeigerLosgelassen, geaendert = ZeigerTasten::Links; break;
        case WM_RBUTTONDOWN: art = EingabeArt::ZeigerGedrueckt, geaendert = ZeigerTasten::Rechts; break;
        case WM_RBUTTONUP: art = EingabeArt::ZeigerLosgelassen, geaendert = ZeigerTasten::Rechts; break;
        case WM_MBUTTONDOWN: art = EingabeArt::ZeigerGedrueckt, geaendert = ZeigerTasten::Mitte; break;
        case WM_MBUTTONUP: art = EingabeArt::ZeigerLosgelassen, geaendert = ZeigerTasten::Mitte; break;
        case WM_XBUTTONDOWN: art = EingabeArt::ZeigerGedrueckt, geaendert = x2 ? ZeigerTasten::X2 : ZeigerTasten::X1; break;
        case WM_XBUTTONUP: art = EingabeArt::ZeigerLosgelassen, geaendert = x2 ? ZeigerTasten::X2 : ZeigerTasten::X1; break;
        default: return std::nullopt;
    }
    ZeigerTasten gehalten = ZeigerTasten::Keine;
    if ((w & MK_LBUTTON) != 0) gehalten = gehalten | ZeigerTasten::Links;
    if ((w & MK_RBUTTON) != 0) gehalten = gehalten | ZeigerTasten::Rechts;
    if ((w & MK_MBUTTON) != 0) gehalten = gehalten | ZeigerTasten::Mitte;
    if ((w & MK_XBUTTON1) != 0) gehalten = gehalten | ZeigerTasten::X1;
    if ((w & MK_XBUTTON2) != 0) gehalten = gehalten | ZeigerTasten::X2;
    auto m = static_cast<ModifierKeys>(static_cast<std::uint8_t>(mods) &
                                       static_cast<std::uint8_t>(ModifierKeys::Alt | ModifierKeys::Windows));
    if ((w & MK_SHIFT) != 0) m = m | ModifierKeys::Shift;
    if ((w & MK_CONTROL) != 0) m = m | ModifierKeys::Control;
    const auto [x, y] = LageAusLParam(l);
    const Point p = InEinheiten(x, y, s);
    const float druck = gehalten != ZeigerTasten::Keine ? 0.5f : 0.0f;
    return EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, gehalten, geaendert, m, zeit, p.X, p.Y, druck);
}

std::optional<EingabeEreignis> Uebersetzer::Zeiger(UINT msg, std::uint32_t id, DWORD typ, DWORD flags, DWORD wechsel,
                                                   ModifierKeys mods, std::int64_t zeit, double x, double y, double s,
                                                   float druck) {
    EingabeArt art;
    switch (msg) {
        case WM_POINTERUPDATE: art = EingabeArt::ZeigerBewegt; break;
        case WM_POINTERDOWN: art = EingabeArt::ZeigerGedrueckt; break;
        case WM_POINTERUP: art = EingabeArt::ZeigerLosgelassen; break;
        case WM_POINTERLEAVE: art = EingabeArt::ZeigerVerlassen; break;
        case WM_POINTERCAPTURECHANGED: art = EingabeArt::ZeigerAbgebrochen; break;
        default: return std::nullopt;
    }
    ZeigerTasten geaendert = ZeigerTasten::Keine;
    if (wechsel >= 1 && wechsel <= 10) {
        static constexpr ZeigerTasten tasten[] = {ZeigerTasten::Links, ZeigerTasten::Rechts, ZeigerTasten::Mitte,
                                                  ZeigerTasten::X1, ZeigerTasten::X2};
        geaendert = tasten[(wechsel - 1) / 2];
        if (art == EingabeArt::ZeigerBewegt || art == EingabeArt::ZeigerGedrueckt || art == EingabeArt::ZeigerLosgelassen)
            art = (wechsel % 2) == 1 ? EingabeArt::ZeigerGedrueckt : EingabeArt::ZeigerLosgelassen;
    }
    if ((flags & POINTER_FLAG_CANCELED) != 0) art = EingabeArt::ZeigerAbgebrochen;
    const ZeigerArt zeigerArt = typ == PT_TOUCH ? ZeigerArt::Touch : (typ == PT_PEN ? ZeigerArt::Stift : ZeigerArt::Maus);
    if (zeigerArt != ZeigerArt::Maus && geaendert == ZeigerTasten::Keine &&
        (art == EingabeArt::ZeigerGedrueckt || art == EingabeArt::ZeigerLosgelassen))
        geaendert = ZeigerTasten::Links;
    const auto gehalten = static_cast<ZeigerTasten>((flags >> 4) & 0x1F);
    const Point p = InEinheiten(x, y, s);
    return EingabeEreignis::Zeiger(art, id, zeigerArt, gehalten, geaendert, mods, zeit, p.X, p.Y, druck);
}

std::optional<EingabeEreignis> Uebersetzer::Rad(UINT msg, WPARAM w, ModifierKeys mods, std::int64_t zeit, double x,
                                                double y, double s) {
    const bool senkrecht = msg == WM_MOUSEWHEEL || msg == WM_POINTERWHEEL;
    if (!senkrecht && msg != WM_MOUSEHWHEEL && msg != WM_POINTERHWHEEL) return std::nullopt;
    const double delta = Win32::Hoch(static_cast<std::intptr_t>(w)) / 120.0;
    const Point p = InEinheiten(x, y, s);
    return EingabeEreignis::Rad(1, mods, zeit, p.X, p.Y, senkrecht ? 0 : delta, senkrecht ? delta : 0);
}

float Uebersetzer::Stiftdruck(DWORD maske, std::uint32_t druck, bool beruehrt) {
    if ((maske & PEN_MASK_PRESSURE) != 0) return static_cast<float>(std::min<std::uint32_t>(druck, 1024)) / 1024.0f;
    return beruehrt ? 0.5f : 0.0f;
}

int Uebersetzer::Ime(UINT msg, LPARAM l, IImeLeser& leser, bool& komponiert, std::int64_t zeit, EingabeEreignis* plaetze,
                     int anzahl) {
    int n = 0;
    const auto gib = [&](EingabeArt art, const std::string& text, std::int32_t cursor) {
        if (n < anzahl) plaetze[n++] = EingabeEreignis::Komposition(art, text, cursor, zeit);
    };
    switch (msg) {
        case WM_IME_STARTCOMPOSITION:
            if (!komponiert) gib(EingabeArt::KompositionBeginn, "", -1);
            komponiert = true;
            break;
        case WM_IME_ENDCOMPOSITION:
            if (komponiert) gib(EingabeArt::KompositionEnde, "", -1);
            komponiert = false;
            break;
        case WM_IME_COMPOSITION:
            if ((l & GCS_RESULTSTR) != 0) {
                gib(EingabeArt::KompositionEnde, leser.Lese(GCS_RESULTSTR), -1);
                komponiert = false;
            }
            if ((l & GCS_COMPSTR) != 0) {
                if (!komponiert) gib(EingabeArt::KompositionBeginn, "", -1);
                komponiert = true;
                const std::int32_t cursor = (l & GCS_CURSORPOS) != 0 ? leser.Cursor() : -1;
                gib(EingabeArt::KompositionAenderung, leser.Lese(GCS_COMPSTR), cursor);
            }
            break;
        default: break;
    }
    return n;
}

std::string Uebersetzer::KompositionsText(const char16_t* einheiten, int anzahl, int gelesen, int grenze) {
    int n = std::clamp(gelesen, 0, std::max(0, grenze));
    n = std::min(n, std::max(0, anzahl));
    if (n == anzahl && n > 0 && utf16::IstHoch(einheiten[n - 1])) --n;
    return utf16::NachUtf8(std::u16string(einheiten, static_cast<std::size_t>(n)));
}

EingabeEreignis Uebersetzer::Ablage(EingabeArt art, std::shared_ptr<DataObject> daten, DragDropEffects erlaubt,
                                    ModifierKeys mods, std::int64_t zeit, double x, double y, double skalierung) {
    const double teiler = Teiler(skalierung);
    return EingabeEreignis::Ablage(art, std::move(daten), erlaubt, mods, zeit, x / teiler, y / teiler);
}

}  // namespace orvane::ui
