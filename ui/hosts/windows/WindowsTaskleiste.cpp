#include "ui/hosts/windows/WindowsTaskleiste.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "plattform/Fehler.h"
#include "ui/eingabe/NativesMenue.h"
#include "ui/eingabe/TrayIcon.h"
#include "ui/eingabe/Utf16.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/WindowsZeiger.h"
#include "ui/hosts/windows/zwischenablage/OleNativ.h"

namespace orvane::ui {

using namespace plattform::w32;

namespace {

struct Klasse {
    std::mutex Sperre;
    bool Registriert = false;
    UINT Neustart = 0;  // "TaskbarCreated"
};
Klasse& klasse() {
    static Klasse k;
    return k;
}

}  // namespace

// ---- Life --------------------------------------------------------------------------------------

WindowsTaskleiste::WindowsTaskleiste(Shell shell, Menuezeiger zeiger) : shell_(std::move(shell)), zeiger_(std::move(zeiger)) {
    if (!shell_) shell_ = [](DWORD n, NOTIFYICONDATAW* d) { return OleNativ::Shell32().Shell_NotifyIconW(n, d); };
    if (!zeiger_) zeiger_ = &ZeigeMenueEcht;
    registriereKlasse();
    fenster_ = Win32::MitFehler([&] {
                   return Win32::User32().CreateWindowExW(0, Klassenname, u"", 0, 0, 0, 0, 0, 0, 0, Win32::Instanz(), this);
               }).first;
}

WindowsTaskleiste::~WindowsTaskleiste() {
    try {
        Dispose();
    } catch (...) {
    }
}

void WindowsTaskleiste::registriereKlasse() {
    auto& k = klasse();
    std::lock_guard schloss(k.Sperre);
    if (k.Neustart == 0) k.Neustart = OleNativ::User32().RegisterWindowMessageW(u"TaskbarCreated");
    if (k.Registriert) return;
    WNDCLASSEXW w{};
    w.cbSize = 80;
    w.lpfnWndProc = &Fensterprozedur;
    w.hInstance = Win32::Instanz();
    w.lpszClassName = Klassenname;
    const auto [atom, fehler] = Win32::MitFehler([&] { return Win32::User32().RegisterClassExW(&w); });
    if (atom != 0 || fehler == ERROR_CLASS_ALREADY_EXISTS) k.Registriert = true;
}

void WindowsTaskleiste::Dispose() {
    auto alle = symbole_;
    for (const auto& [symbol, e] : alle) Entferne(symbol);
    if (fenster_ == 0) return;
    auto& u = Win32::User32();
    u.SetWindowLongPtrW(fenster_, GWLP_USERDATA, 0);
    u.DestroyWindow(std::exchange(fenster_, 0));
    auto& k = klasse();
    std::lock_guard schloss(k.Sperre);
    if (k.Registriert && u.UnregisterClassW(Klassenname, Win32::Instanz())) k.Registriert = false;
}

// ---- Icons -------------------------------------------------------------------------------------

WindowsTaskleiste::Eintrag* WindowsTaskleiste::finde(const std::shared_ptr<TrayIcon>& symbol) {
    for (auto& [s, e] : symbole_)
        if (s == symbol) return &e;
    return nullptr;
}

std::shared_ptr<TrayIcon> WindowsTaskleiste::Symbol(UINT id) const {
    for (const auto& [s, e] : symbole_)
        if (e.Id == id) return s;
    return nullptr;
}

std::u16string WindowsTaskleiste::Tipp(std::string_view text) {
    auto t = utf16::Aus(text);
    if (t.size() <= Tipplaenge) return t;
    // Cut before a pair rather than through it.
    const std::size_t n = utf16::IstHoch(t[Tipplaenge - 1]) ? Tipplaenge - 1 : Tipplaenge;
    t.resize(n);
    return t;
}

NOTIFYICONDATAW WindowsTaskleiste::leer(UINT id) const {
    NOTIFYICONDATAW d{};
    d.cbSize = sizeof d;
    d.hWnd = fenster_;
    d.uID = id;
    return d;
}

NOTIFYICONDATAW WindowsTaskleiste::daten(const Eintrag& e, const TrayIcon& symbol) const {
    NOTIFYICONDATAW d = leer(e.Id);
    d.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
    d.uCallbackMessage = Rueckruf;
    d.hIcon = e.Symbol;
    const auto tipp = Tipp(symbol.Tooltip);
    std::memcpy(d.szTip, tipp.data(), 2 * tipp.size());
    return d;
}

void WindowsTaskleiste::lege(NOTIFYICONDATAW& d) {
    shell_(NIM_ADD, &d);
    auto fassung = leer(d.uID);
    fassung.uVersion = NOTIFYICON_VERSION_4;
    shell_(NIM_SETVERSION, &fassung);
}

void WindowsTaskleiste::Zeige(const std::shared_ptr<TrayIcon>& symbol) {
    if (!symbol) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "symbol");
    if (fenster_ == 0) return;
    Eintrag* e = finde(symbol);
    const bool neu = e == nullptr;
    if (neu) {
        if (symbole_.size() >= Hoechstzahl) return;
        Eintrag frisch;
        frisch.Id = naechste_++;
        symbole_.emplace_back(symbol, std::move(frisch));
        e = &symbole_.back().second;
    }
    HICON alt = 0;
    if (e->Bild != symbol->Bild) {
        alt = std::exchange(e->Symbol, 0);
        e->Bild = symbol->Bild;
        if (e->Bild) e->Symbol = WindowsZeiger::ErzeugeBild(*e->Bild, true, 0, 0);
    }
    auto d = daten(*e, *symbol);
    if (neu) lege(d);
    else shell_(NIM_MODIFY, &d);
    WindowsZeiger::GibFrei(alt);
}

void WindowsTaskleiste::Entferne(const std::shared_ptr<TrayIcon>& symbol) {
    if (!symbol) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "symbol");
    const auto it = std::find_if(symbole_.begin(), symbole_.end(), [&](const auto& p) { return p.first == symbol; });
    if (it == symbole_.end()) return;
    const Eintrag e = it->second;
    symbole_.erase(it);
    auto d = leer(e.Id);
    shell_(NIM_DELETE, &d);
    WindowsZeiger::GibFrei(e.Symbol);
}

// ---- Messages ----------------------------------------------------------------------------------

LRESULT WindowsTaskleiste::Fensterprozedur(HWND fenster, UINT msg, WPARAM w, LPARAM l) {
    try {
        auto& u = Win32::User32();
        if (msg == WM_NCCREATE)
            u.SetWindowLongPtrW(fenster, GWLP_USERDATA,
                                reinterpret_cast<std::intptr_t>(reinterpret_cast<const CREATESTRUCTW*>(l)->lpCreateParams));
        if (auto* selbst = reinterpret_cast<WindowsTaskleiste*>(u.GetWindowLongPtrW(fenster, GWLP_USERDATA)))
            if (selbst->Behandle(msg, w, l)) return 0;
        return u.DefWindowProcW(fenster, msg, w, l);
    } catch (...) {
        WindowsFenster::MerkeAusnahme(std::current_exception());
    }
    try {
        return Win32::User32().DefWindowProcW(fenster, msg, w, l);
    } catch (...) {
        WindowsFenster::MerkeAusnahme(std::current_exception());
        return 0;
    }
}

bool WindowsTaskleiste::Behandle(UINT msg, WPARAM w, LPARAM l) {
    if (msg == Rueckruf) {
        const auto ereignis = static_cast<UINT>(l & 0xFFFF);
        const auto symbol = Symbol(static_cast<UINT>((l >> 16) & 0xFFFF));
        if (!symbol) return true;
        switch (ereignis) {
            case NIN_SELECT:
            case NIN_KEYSELECT: symbol->Aktiviert.Rufe(); break;
            case WM_LBUTTONDBLCLK: symbol->Doppelgeklickt.Rufe(); break;
            case NIN_BALLOONUSERCLICK: symbol->BlaseGeklickt.Rufe(); break;
            case NIN_BALLOONHIDE:
            case NIN_BALLOONTIMEOUT: symbol->BlaseGeschlossen.Rufe(); break;
            case WM_CONTEXTMENU:
                zeigeMenue(*symbol, Win32::Tief(static_cast<std::intptr_t>(w)), Win32::Hoch(static_cast<std::intptr_t>(w)));
                break;
            default: break;
        }
        return true;
    }
    const UINT neustart = klasse().Neustart;
    if (neustart != 0 && msg == neustart) {
        for (const auto& [symbol, e] : symbole_) {
            auto d = daten(e, *symbol);
            lege(d);
        }
        return true;
    }
    return false;
}

void WindowsTaskleiste::zeigeMenue(const TrayIcon& symbol, int x, int y) {
    const auto eintraege = NativesMenue::Aus(symbol.Kontextmenue);
    if (!eintraege || eintraege->empty()) return;
    const HMENU menue = BaueMenue(eintraege, 0);
    if (menue == 0) return;
    UINT befehl = 0;
    {
        struct Weg {
            HMENU m;
            ~Weg() {
                try {
                    OleNativ::User32().DestroyMenu(m);
                } catch (...) {
                }
            }
        } weg{menue};
        befehl = zeiger_(menue, x, y, fenster_);
    }
    if (befehl == 0) return;
    if (const auto* e = NativesMenue::Finde(eintraege, static_cast<std::int32_t>(befehl))) e->Waehle();
}

UINT WindowsTaskleiste::ZeigeMenueEcht(HMENU menue, int x, int y, HWND fenster) {
    auto& u = Win32::User32();
    u.SetForegroundWindow(fenster);
    const UINT wahl = static_cast<UINT>(OleNativ::User32().TrackPopupMenuEx(menue, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                                                           x, y, fenster, nullptr));
    // The menu closes when the user clicks elsewhere only after a message reached the window.
    u.PostMessageW(fenster, WM_NULL, 0, 0);
    return wahl;
}

// ---- Native menus ------------------------------------------------------------------------------

HMENU WindowsTaskleiste::BaueMenue(const NativerMenueeintrag::Liste& eintraege, int verschiebung) {
    const HMENU menue = OleNativ::User32().CreatePopupMenu();
    if (menue == 0) return 0;
    FuegeAn(menue, eintraege, verschiebung);
    return menue;
}

void WindowsTaskleiste::FuegeAn(HMENU menue, const NativerMenueeintrag::Liste& eintraege, int verschiebung) {
    if (!eintraege) return;
    auto& u = OleNativ::User32();
    for (const auto& e : *eintraege) {
        if (e.Trenner) {
            u.AppendMenuW(menue, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT flags = (e.Aktiviert ? 0 : MF_GRAYED) | (e.Angekreuzt ? MF_CHECKED : 0);
        const auto text = MenueText(e.Text, e.Geste);
        if (e.Kinder && !e.Kinder->empty()) {
            const HMENU unter = u.CreatePopupMenu();
            if (unter == 0) continue;
            FuegeAn(unter, e.Kinder, verschiebung);
            u.AppendMenuW(menue, flags | MF_POPUP, static_cast<std::uintptr_t>(unter), text.c_str());
            continue;
        }
        const auto id = static_cast<std::uint64_t>(static_cast<std::uint32_t>(e.Id)) << verschiebung;
        if (id < 0xF000) u.AppendMenuW(menue, flags, static_cast<std::uintptr_t>(id), text.c_str());
    }
}

std::u16string WindowsTaskleiste::MenueText(std::string_view text, std::string_view kurz) {
    const auto ein = utf16::Aus(text);
    std::u16string aus;
    for (std::size_t i = 0; i < ein.size(); ++i) {
        const char16_t c = ein[i];
        if (c == u'_') {
            if (i + 1 == ein.size()) {
                aus += u'_';
            } else if (ein[i + 1] == u'_') {
                aus += u'_';
                ++i;
            } else if (ein[i + 1] == u'&') {
                aus += u"&&";
                ++i;
            } else {
                aus += u'&';
                aus += ein[++i];
            }
        } else if (c == u'&') {
            aus += u"&&";
        } else {
            aus += c;
        }
    }
    if (!kurz.empty()) aus += u'\t' + utf16::Aus(kurz);
    return aus;
}

}  // namespace orvane::ui
