#include "ui/hosts/windows/WindowsFenster.h"

#include <cstdlib>
#include <mutex>

#include "plattform/Fehler.h"
#include "ui/eingabe/Utf16.h"
#include "ui/gpu/GpuException.h"
#include "ui/gpu/d3d11/D3d11Geraet.h"
#include "ui/hosts/windows/Importbindung.h"
#include "ui/hosts/windows/Uebersetzer.h"
#include "ui/hosts/windows/UiaBruecke.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsSystemtasten.h"
#include "ui/hosts/windows/WindowsZeiger.h"
#include "ui/hosts/windows/WindowsAblage.h"
#include "ui/hosts/windows/WindowsDateiauswahl.h"
#include "ui/hosts/windows/zwischenablage/OleNativ.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/SignalArgs.h"

namespace orvane::ui {

using namespace plattform::w32;

namespace {

struct Klasse {
    std::mutex Sperre;
    bool Registriert = false;
    int Anzahl = 0;
};
Klasse& klasse() {
    static Klasse k;
    return k;
}

thread_local std::exception_ptr ausstehend;

std::string fehlertext(const char* aufruf, DWORD code) {
    return std::string(aufruf) + " ist gescheitert (Fehler " + std::to_string(code) + ").";
}

// Only Direct3D 11 presents into a Win32 window here, over the system's libraries.
std::unique_ptr<GpuZusammensetzer> oeffneGpu(const gpu::GpuFenster& fenster, int breite, int hoehe,
                                             const std::optional<GpuWahl>& wahl,
                                             const std::shared_ptr<const DateiMerkspeicher>& speicher) {
    if (!wahl) return nullptr;
    return GpuZusammensetzer::Waehle(*wahl, speicher, [&](gpu::GpuSchnittstelle s) -> std::unique_ptr<GpuZusammensetzer> {
        auto* system = Importbindung::System();
        if (s != gpu::GpuSchnittstelle::D3D11 || system == nullptr) return nullptr;
        auto geraet = gpu::D3d11Geraet::Oeffne(false, *system);
        if (!geraet) return nullptr;
        try {
            auto ziel = geraet->NeuesFensterziel(fenster, std::max(1, breite), std::max(1, hoehe));
            return std::make_unique<GpuZusammensetzer>(std::move(geraet), std::move(ziel));
        } catch (const gpu::GpuException&) {
        } catch (const plattform::ArgumentFehler&) {
        }
        geraet->Dispose();
        return nullptr;
    });
}

std::optional<std::string> gpuUmgebung() {
    const char* wert = std::getenv("ORVANE_UI_GPU");
    return wert != nullptr ? std::optional<std::string>(wert) : std::nullopt;
}

}  // namespace

std::string WindowsFenster::ImeLeser::Lese(std::uint32_t art) {
        if (Kontext == 0) return {};
        auto& imm = Win32::Imm32();
        const LONG bytes = imm.ImmGetCompositionStringW(Kontext, art, nullptr, 0);
        if (bytes < 1) return {};
        const int gefragt = std::min(static_cast<int>(bytes / 2), Uebersetzer::HoechsteKomposition);
        std::u16string puffer(static_cast<std::size_t>(gefragt), u'\0');
        const LONG gelesen = imm.ImmGetCompositionStringW(Kontext, art, puffer.data(), static_cast<DWORD>(gefragt * 2));
        if (gelesen < 1) return {};
        return Uebersetzer::KompositionsText(puffer.data(), gefragt, static_cast<int>(gelesen / 2), gefragt);
}

std::int32_t WindowsFenster::ImeLeser::Cursor() {
    if (Kontext == 0) return -1;
    return Win32::Imm32().ImmGetCompositionStringW(Kontext, GCS_CURSORPOS, nullptr, 0);
}

// ---- Life --------------------------------------------------------------------------------------

WindowsFenster::WindowsFenster(const FensterOptionen* optionen)
    : thread_(std::this_thread::get_id()),
      gpu_(std::make_unique<GpuAnschluss>(GpuWahl::AusUmgebung(gpuUmgebung()), nullptr, &oeffneGpu)),
      zeiger_(std::make_unique<WindowsZeiger>()),
      imeLeser_(std::make_unique<ImeLeser>()) {
    if (optionen == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "optionen");
    ReserviereKlasse();
    exStil_ = (optionen->ImTaskleiste ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW) | (optionen->UeberAllen ? WS_EX_TOPMOST : 0) |
              (optionen->OhneAktivierung ? WS_EX_NOACTIVATE : 0);
    stil_ = optionen->OhneRahmen ? WS_POPUP : WS_OVERLAPPEDWINDOW;
    ohneAktivierung_ = optionen->OhneAktivierung;
    const auto titel = utf16::Aus(optionen->Titel);
    const auto [griff, fehler] = Win32::MitFehler([&] {
        return Win32::User32().CreateWindowExW(exStil_, Klassenname, titel.c_str(), stil_ | WS_CLIPCHILDREN,
                                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                                               Win32::Instanz(), this);
    });
    if (griff == 0) {
        ZaehleAb();
        GibKlasseFrei();
        throw plattform::UngueltigeOperation(fehlertext("CreateWindowExW", fehler));
    }
    try {
        // Without an OLE drop target, files still arrive as WM_DROPFILES.
        if (!RegistriereAblage()) OleNativ::Shell32().DragAcceptFiles(hwnd_, 1);
        skalierung_ = Uebersetzer::SkalierungAusDpi(Win32::User32().GetDpiForWindow(hwnd_));
        const auto g = optionen->BegrenzteGroesse();
        setzeClientGroesse(g.Width, g.Height);
    } catch (...) {
        Dispose();
        throw;
    }
}

std::shared_ptr<WindowsFenster> WindowsFenster::Erzeuge(const FensterOptionen* optionen) {
    auto fenster = std::make_shared<WindowsFenster>(optionen);
    if (fenster->hwnd_ != 0) fenster->selbst_ = fenster;
    return fenster;
}

WindowsFenster::~WindowsFenster() {
    try {
        if (hwnd_ != 0 && std::this_thread::get_id() == thread_) Dispose();
    } catch (...) {
        // A destructor must not throw; the system takes the window with the thread.
    }
}

void WindowsFenster::PruefeThread() const {
    if (std::this_thread::get_id() != thread_) throw plattform::UngueltigeOperation(FremderThread);
}

void WindowsFenster::Dispose() {
    PruefeThread();
    if (hwnd_ == 0) return;
    gpu_->Dispose();
    Win32::User32().DestroyWindow(hwnd_);
    GibKlasseFrei();
}

void WindowsFenster::schliesse() {
    if (geschlossen_) return;
    geschlossen_ = true;
    if (systemtasten_) {
        systemtasten_->Angefordert = false;
        systemtasten_->Pruefe();
    }
    zeiger_->Dispose();
    SetzeBarriere(nullptr);
    // A window the system closed must not keep its device and swap chain.
    gpu_->Dispose();
    ZaehleAb();
    Win32::User32().SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    hwnd_ = 0;
    auto halt = std::move(selbst_);
    aendere(FensterAenderungsArt::Geschlossen);
}

void WindowsFenster::SetzeBarriere(Barrierebaum* baum) {
    if (bruecke_) bruecke_->Trenne();
    bruecke_.reset();
    if (baum != nullptr && hwnd_ != 0) bruecke_ = UiaBruecke::Erzeuge(hwnd_, *baum, [this] { return skalierung_; });
}

// ---- Class -------------------------------------------------------------------------------------

void WindowsFenster::ReserviereKlasse() {
    auto& k = klasse();
    std::lock_guard schloss(k.Sperre);
    if (!k.Registriert) RegistriereKlasse();
    ++k.Anzahl;
}

void WindowsFenster::RegistriereKlasse() {
    auto& u = Win32::User32();
    const auto instanz = Win32::Instanz();
    WNDCLASSEXW w{};
    w.cbSize = sizeof(WNDCLASSEXW);
    w.style = 3;
    w.lpfnWndProc = &Fensterprozedur;
    w.hInstance = instanz;
    w.hIcon = Win32::MitFehler([&] {
                  return u.LoadImageW(instanz, 32512, IMAGE_ICON, u.GetSystemMetrics(SM_CXICON), u.GetSystemMetrics(SM_CYICON), 0);
              }).first;
    w.hCursor = u.LoadCursorW(0, IDC_ARROW);
    w.lpszClassName = Klassenname;
    w.hIconSm = Win32::MitFehler([&] {
                    return u.LoadImageW(instanz, 32512, IMAGE_ICON, u.GetSystemMetrics(SM_CXSMICON),
                                        u.GetSystemMetrics(SM_CYSMICON), 0);
                }).first;
    const auto [atom, fehler] = Win32::MitFehler([&] { return u.RegisterClassExW(&w); });
    if (atom == 0 && fehler != ERROR_CLASS_ALREADY_EXISTS)
        throw plattform::UngueltigeOperation(fehlertext("RegisterClassExW", fehler));
    klasse().Registriert = true;
}

void WindowsFenster::ZaehleAb() {
    auto& k = klasse();
    std::lock_guard schloss(k.Sperre);
    if (abgezaehlt_) return;
    abgezaehlt_ = true;
    --k.Anzahl;
}

void WindowsFenster::GibKlasseFrei() {
    auto& k = klasse();
    std::lock_guard schloss(k.Sperre);
    if (k.Anzahl > 0 || !k.Registriert) return;
    if (Win32::User32().UnregisterClassW(Klassenname, Win32::Instanz())) k.Registriert = false;
}

// ---- Pending exceptions ------------------------------------------------------------------------

void WindowsFenster::MerkeAusnahme(std::exception_ptr ausnahme) {
    if (!ausnahme) return;
    if (!ausstehend) {
        ausstehend = std::move(ausnahme);
        return;
    }
    // A second failure before the first left the loop is reported, not kept.
    try {
        Anwendung::MeldeAusnahme(ausnahme);
    } catch (...) {
    }
}

void WindowsFenster::WirfAusstehende() {
    if (!ausstehend) return;
    auto e = std::move(ausstehend);
    ausstehend = nullptr;
    std::rethrow_exception(e);
}

// ---- Procedure ---------------------------------------------------------------------------------

LRESULT WindowsFenster::Fensterprozedur(HWND fenster, UINT msg, WPARAM w, LPARAM l) {
    try {
        auto& u = Win32::User32();
        if (msg == WM_NCCREATE) {
            auto* selbst = static_cast<WindowsFenster*>(reinterpret_cast<const CREATESTRUCTW*>(l)->lpCreateParams);
            u.SetWindowLongPtrW(fenster, GWLP_USERDATA, reinterpret_cast<std::intptr_t>(selbst));
            if (selbst != nullptr) selbst->hwnd_ = fenster;
        }
        if (auto* selbst = reinterpret_cast<WindowsFenster*>(u.GetWindowLongPtrW(fenster, GWLP_USERDATA))) {
            // WM_DESTROY lets go of the self handle; the object lives until its procedure returns.
            const auto halt = selbst->selbst_;
            const auto [behandelt, antwort] = selbst->Behandle(msg, w, l);
            if (behandelt) return antwort;
        }
        return u.DefWindowProcW(fenster, msg, w, l);
    } catch (...) {
        MerkeAusnahme(std::current_exception());
    }
    try {
        return Win32::User32().DefWindowProcW(fenster, msg, w, l);
    } catch (...) {
        MerkeAusnahme(std::current_exception());
        return 0;
    }
}

std::pair<bool, LRESULT> WindowsFenster::Behandle(UINT msg, WPARAM w, LPARAM l) {
    const auto zeit = static_cast<std::int64_t>(Win32::Kernel32().GetTickCount64());
    switch (msg) {
        case WM_DESTROY:
            beendeZiehen();
            GibAblageFrei();
            schliesse();
            return {false, 0};
        case WM_MOVE: aendere(FensterAenderungsArt::Lage); return {false, 0};
        case WM_SIZE: verarbeiteGroesse(w, l); return {true, 0};
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (systemtasten_) {
                systemtasten_->Aktiv = msg == WM_SETFOCUS;
                systemtasten_->Pruefe();
            }
            aendere(msg == WM_SETFOCUS ? FensterAenderungsArt::Aktiviert : FensterAenderungsArt::Deaktiviert);
            return {false, 0};
        case WM_PAINT: male(zeit); return {true, 0};
        case WM_CLOSE: {
            SchliessenArgs args;
            struct Freigabe {
                WindowsFenster& f;
                SchliessenArgs& a;
                bool Zerstoere = true;
                ~Freigabe() {
                    if (Zerstoere && !a.Cancel) {
                        try {
                            if (f.hwnd_ != 0) Win32::User32().DestroyWindow(f.hwnd_);
                            GibKlasseFrei();
                        } catch (...) {
                            MerkeAusnahme(std::current_exception());
                        }
                    }
                }
            } freigabe{*this, args};
            SchliessenAngefragt.Rufe(args);
            return {true, 0};
        }
        case WM_ERASEBKGND: return {true, 1};
        case WM_SETTINGCHANGE:
        case WM_DWMCOLORIZATIONCOLORCHANGED: SystemGeaendert.Rufe(); return {false, 0};
        case WM_SETCURSOR:
            if ((l & 0xFFFF) != HTCLIENT) return {false, 0};
            WindowsZeiger::ZeigeAn(zeiger_->Aktuell());
            return {true, 1};
        case WM_GETMINMAXINFO: mindestmasse(*reinterpret_cast<MINMAXINFO*>(l)); return {true, 0};
        case WM_IME_SETCONTEXT:
            return {true, Win32::User32().DefWindowProcW(hwnd_, msg, w, l & ~ISC_SHOWUICOMPOSITIONWINDOW)};
        case WM_DPICHANGED: verarbeiteDpi(w, l); return {true, 0};
        case WM_SYSCOMMAND: return {Systembefehl(w), 0};
        case WM_INITMENUPOPUP:
            if (((l >> 16) & 0xFFFF) != 0) FuelleSystemmenue(static_cast<HMENU>(w));
            return {false, 0};
        case WM_DROPFILES: VerarbeiteDateiablage(static_cast<HDROP>(w), zeit); return {true, 0};
        case ZiehNachricht: FuehreZiehenHinausAus(); return {true, 0};
        case WM_GETOBJECT:
            if (bruecke_)
                if (const LRESULT antwort = bruecke_->Antworte(w, l); antwort != 0) return {true, antwort};
            return {false, 0};
        default: return eingabe(msg, w, l, zeit);
    }
}

void WindowsFenster::aendere(FensterAenderungsArt art) {
    Geaendert.Rufe(FensterAenderung{art, groesse_, skalierung_});
}

int WindowsFenster::clientBreite() const {
    RECT r{};
    if (hwnd_ != 0) Win32::User32().GetClientRect(hwnd_, &r);
    return r.right - r.left;
}

// ---- Frames ------------------------------------------------------------------------------------

void WindowsFenster::FordereBildAn() {
    PruefeThread();
    if (bildAngefordert_ || hwnd_ == 0) return;
    bildAngefordert_ = true;
    Win32::User32().RedrawWindow(hwnd_, nullptr, 0, RDW_INTERNALPAINT);
}

BITMAPINFOHEADER WindowsFenster::DibKopf(int breite, int hoehe) {
    BITMAPINFOHEADER k{};
    k.biSize = 40;
    k.biWidth = breite;
    k.biHeight = -hoehe;
    k.biPlanes = 1;
    k.biBitCount = 32;
    k.biCompression = BI_RGB;
    return k;
}

void WindowsFenster::male(std::int64_t zeit) {
    auto& u = Win32::User32();
    PAINTSTRUCT ps{};
    const HWND fenster = hwnd_;
    const HDC dc = u.BeginPaint(fenster, &ps);
    struct Ende {
        HWND f;
        PAINTSTRUCT& ps;
        ~Ende() {
            try {
                Win32::User32().EndPaint(f, &ps);
            } catch (...) {
                MerkeAusnahme(std::current_exception());
            }
        }
    } ende{fenster, ps};
    RECT r = ps.rcPaint;
    if (rechtsNachLinks_) {
        // The surface is never mirrored: paint rectangles are, and the DC goes left to right.
        const int b = clientBreite();
        r = RECT{b - ps.rcPaint.right, r.top, b - ps.rcPaint.left, r.bottom};
        Win32::Gdi32().SetLayout(dc, 0);
    }
    if (bildAngefordert_) {
        bildAngefordert_ = false;
        BildTakt.Rufe(zeit);
        if (bildAngefordert_) Win32::Dwmapi().DwmFlush();
    }
    if (letzte_ && r.right > r.left && r.bottom > r.top && hwnd_ != 0) {
        ungueltig_ = r;
        if (!gpu_->ZeigeNeu(letzte_))
            blitte(dc, *letzte_, PixelRechteck{r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
}

void WindowsFenster::ZeigeBereiche(const PixelRechteck* bereiche, int anzahl, const std::shared_ptr<PixelFlaeche>& flaeche) {
    if (!flaeche) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "flaeche");
    PruefeThread();
    letzte_ = flaeche;
    if (hwnd_ == 0) return;
    const bool offen = gpu_->Zusammensetzer() != nullptr;
    const HWND fenster = hwnd_;
    if (gpu_->Zeige([fenster] { return gpu::GpuFenster{0, fenster, gpu::GpuFensterArt::Win32}; }, bereiche, anzahl, flaeche))
        return;
    if (offen) {
        // The GPU failed just now: the whole frame goes out by blitting once.
        const PixelRechteck alles = flaeche->Gesamt();
        ZeigeBereiche(&alles, 1, flaeche);
        return;
    }
    auto& u = Win32::User32();
    const HDC dc = u.GetDC(fenster);
    struct Frei {
        HWND f;
        HDC dc;
        ~Frei() {
            try {
                Win32::User32().ReleaseDC(f, dc);
            } catch (...) {
                MerkeAusnahme(std::current_exception());
            }
        }
    } frei{fenster, dc};
    if (rechtsNachLinks_) Win32::Gdi32().SetLayout(dc, 0);
    for (int i = 0; i < anzahl; ++i) blitte(dc, *flaeche, bereiche[i]);
}

void WindowsFenster::blitte(HDC dc, const PixelFlaeche& flaeche, const PixelRechteck& rechteck) {
    const auto s = rechteck.Schnitt(flaeche.Gesamt());
    if (s.Breite < 1 || s.Hoehe < 1) return;
    const auto kopf = DibKopf(flaeche.Breite(), s.Hoehe);
    const auto* zeile = flaeche.Pixel.data() + static_cast<std::size_t>(s.Y) * static_cast<std::size_t>(flaeche.Breite());
    Win32::Gdi32().SetDIBitsToDevice(dc, s.X, s.Y, static_cast<DWORD>(s.Breite), static_cast<DWORD>(s.Hoehe), s.X, 0, 0,
                                     static_cast<UINT>(s.Hoehe), zeile, &kopf, DIB_RGB_COLORS);
}

// ---- Others ------------------------------------------------------------------------------------

void WindowsFenster::SetzeTitel(std::string_view titel) {
    PruefeThread();
    if (hwnd_ == 0) return;
    const auto text = utf16::Aus(titel);
    Win32::MitFehler([&] { return Win32::User32().SetWindowTextW(hwnd_, text.c_str()); });
}

void WindowsFenster::Aktiviere() {
    PruefeThread();
    if (hwnd_ != 0 && Win32::User32().IsWindowVisible(hwnd_)) Win32::User32().SetForegroundWindow(hwnd_);
}

void WindowsFenster::SetzeBesitzer(IHostWindow* besitzer) {
    PruefeThread();
    if (hwnd_ == 0) return;
    auto* w = dynamic_cast<WindowsFenster*>(besitzer);
    Win32::User32().SetWindowLongPtrW(hwnd_, GWLP_HWNDPARENT, w != nullptr ? w->hwnd_ : 0);
}

void WindowsFenster::SetzeGesperrt(bool gesperrt) {
    PruefeThread();
    if (hwnd_ != 0) Win32::User32().EnableWindow(hwnd_, gesperrt ? 0 : 1);
}

}  // namespace orvane::ui
