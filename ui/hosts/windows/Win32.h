#pragma once

// The import class of the Windows host's window and loop: the system functions of user32, gdi32,
// dwmapi, imm32, kernel32, advapi32 and ntdll, each library bound by name on its first use
// (`Importbindung`). Six calls clear the thread's last error before and read it right after,
// so that the host can report the code: those go through `MitFehler`.

#include <cstdint>
#include <utility>

#include "plattform/windows/IWin32.h"

namespace orvane::ui {

class Win32 {
public:
    static plattform::w32::IWin32& User32();
    static plattform::w32::IWin32& Gdi32();
    static plattform::w32::IWin32& Dwmapi();
    static plattform::w32::IWin32& Imm32();
    static plattform::w32::IWin32& Kernel32();
    static plattform::w32::IWin32& Advapi32();
    static plattform::w32::IWin32& Ntdll();

    // Runs the call with the last error cleared; the result and the last error right after.
    template <class F>
    static auto MitFehler(F&& aufruf) {
        Kernel32().SetLastError(0);
        auto ergebnis = aufruf();
        const auto fehler = Kernel32().GetLastError();
        return std::pair{ergebnis, fehler};
    }

    // The program instance (GetModuleHandleW of null).
    static plattform::w32::HINSTANCE Instanz() { return Kernel32().GetModuleHandleW(nullptr); }
    // Low word, high word, as signed values where the message says so.
    static int Tief(std::intptr_t w) { return static_cast<std::int16_t>(w & 0xFFFF); }
    static int Hoch(std::intptr_t w) { return static_cast<std::int16_t>((w >> 16) & 0xFFFF); }
};

}  // namespace orvane::ui
