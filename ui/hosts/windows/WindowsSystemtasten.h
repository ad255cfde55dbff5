#pragma once

// System-key capture of one window: while the UI asks for it and the window has the keyboard
// focus, a low-level keyboard hook keeps the Windows keys, Alt+Tab, Alt+Esc and Ctrl+Esc from the
// system and reports them to the window as ordinary keys. The up of every captured down is
// captured too, even when the modifier that made it a system combination went up first.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "plattform/windows/Win32Typen.h"
#include "ui/hosts/windows/ITastaturhaken.h"

namespace orvane::ui {

class WindowsSystemtasten {
public:
    using LPARAM = plattform::w32::LPARAM;
    // (down, virtual key, key-message lParam).
    using Meldung = std::function<void(bool, std::uint32_t, LPARAM)>;

    // The hook object by default is a new `EchterHaken`.
    WindowsSystemtasten(Meldung melde, std::unique_ptr<ITastaturhaken> haken);

    void Pruefe();
    bool BeiTaste(std::uint32_t msg, std::uint32_t vk, std::uint32_t scan, std::uint32_t flags);
    static LPARAM LParam(std::uint32_t scan, std::uint32_t flags, bool unten, bool vorher);

    bool Angefordert = false;
    bool Aktiv = false;
    bool Gehakt() const { return gehakt_; }

    // The real hook: WH_KEYBOARD_LL on this thread, its callback in a per-thread slot.
    class EchterHaken : public ITastaturhaken {
    public:
        ~EchterHaken() override;
        bool Haken(Rueckruf rueckruf) override;
        void Loese() override;
        static plattform::w32::LRESULT Hakenprozedur(int code, plattform::w32::WPARAM w, LPARAM l);

    private:
        plattform::w32::HHOOK griff_ = 0;
    };

private:
    Meldung melde_;
    std::unique_ptr<ITastaturhaken> haken_;
    std::set<std::uint32_t> gehalten_;
    bool gehakt_ = false;
    bool strg_ = false;
};

}  // namespace orvane::ui
