#include "ui/hosts/windows/WindowsSystemtasten.h"

#include "ui/hosts/windows/Importbindung.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsFenster.h"

namespace orvane::ui {

using namespace plattform::w32;

namespace {

IHakenfunktionen& haken() {
    static Importbindung b("user32.dll", {"SetWindowsHookExW", "UnhookWindowsHookEx", "CallNextHookEx"});
    return *static_cast<IHakenfunktionen*>(b.Binde());
}

thread_local ITastaturhaken::Rueckruf hakenRueckruf;

}  // namespace

WindowsSystemtasten::WindowsSystemtasten(Meldung melde, std::unique_ptr<ITastaturhaken> haken)
    : melde_(std::move(melde)), haken_(haken ? std::move(haken) : std::make_unique<EchterHaken>()) {}

void WindowsSystemtasten::Pruefe() {
    const bool soll = Angefordert && Aktiv;
    if (soll && !gehakt_) {
        gehakt_ = haken_->Haken([this](std::uint32_t msg, std::uint32_t vk, std::uint32_t scan, std::uint32_t flags) {
            return BeiTaste(msg, vk, scan, flags);
        });
    } else if (!soll && gehakt_) {
        haken_->Loese();
        gehakt_ = false;
        gehalten_.clear();
        strg_ = false;
    }
}

bool WindowsSystemtasten::BeiTaste(std::uint32_t msg, std::uint32_t vk, std::uint32_t scan, std::uint32_t flags) {
    bool unten;
    if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) unten = true;
    else if (msg == WM_KEYUP || msg == WM_SYSKEYUP) unten = false;
    else return false;
    if (vk == VK_CONTROL || vk == VK_LCONTROL || vk == VK_RCONTROL) strg_ = unten;
    if (!unten) {
        if (gehalten_.erase(vk) == 0) return false;
        melde_(false, vk, LParam(scan, flags, false, true));
        return true;
    }
    const bool alt = (flags & LLKHF_ALTDOWN) != 0;
    const bool nehmen = vk == VK_LWIN || vk == VK_RWIN || ((vk == VK_TAB || vk == VK_ESCAPE) && alt) ||
                        (vk == VK_ESCAPE && strg_);
    if (!nehmen) return false;
    const bool vorher = !gehalten_.insert(vk).second;
    melde_(true, vk, LParam(scan, flags, true, vorher));
    return true;
}

WindowsSystemtasten::LPARAM WindowsSystemtasten::LParam(std::uint32_t scan, std::uint32_t flags, bool unten, bool vorher) {
    std::uint32_t l = 1 | ((scan & 0xFF) << 16);
    if ((flags & LLKHF_EXTENDED) != 0) l |= 1u << 24;
    if ((flags & LLKHF_ALTDOWN) != 0) l |= 1u << 29;
    if (vorher) l |= 1u << 30;
    if (!unten) l |= 1u << 31;
    return static_cast<LPARAM>(l);
}

WindowsSystemtasten::EchterHaken::~EchterHaken() {
    try {
        Loese();
    } catch (...) {
        // The hook dies with the thread's desktop anyway.
    }
}

bool WindowsSystemtasten::EchterHaken::Haken(Rueckruf rueckruf) {
    if (griff_ != 0) return true;
    hakenRueckruf = std::move(rueckruf);
    const auto [griff, fehler] =
        Win32::MitFehler([] { return haken().SetWindowsHookExW(WH_KEYBOARD_LL, &Hakenprozedur, Win32::Instanz(), 0); });
    (void)fehler;
    griff_ = griff;
    if (griff_ == 0) hakenRueckruf = nullptr;
    return griff_ != 0;
}

void WindowsSystemtasten::EchterHaken::Loese() {
    if (griff_ == 0) return;
    haken().UnhookWindowsHookEx(griff_);
    griff_ = 0;
    hakenRueckruf = nullptr;
}

LRESULT WindowsSystemtasten::EchterHaken::Hakenprozedur(int code, WPARAM w, LPARAM l) {
    try {
        if (code >= 0 && hakenRueckruf) {
            const auto* daten = reinterpret_cast<const KBDLLHOOKSTRUCT*>(l);
            if (hakenRueckruf(static_cast<std::uint32_t>(w), daten->vkCode, daten->scanCode, daten->flags)) return 1;
        }
    } catch (...) {
        WindowsFenster::MerkeAusnahme(std::current_exception());
    }
    try {
        return haken().CallNextHookEx(0, code, w, l);
    } catch (...) {
        WindowsFenster::MerkeAusnahme(std::current_exception());
        return 0;
    }
}

}  // namespace orvane::ui
