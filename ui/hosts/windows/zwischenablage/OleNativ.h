#pragma once

// The system functions of the clipboard library and of the window services that build on it:
// ole32, shell32, and the service functions of user32, kernel32 and advapi32, each set bound by
// name from the system folder on first use.

#include "plattform/windows/IOle.h"

namespace orvane::ui {

class OleNativ {
public:
    static plattform::w32::IOle32& Ole32();
    static plattform::w32::IShell32& Shell32();
    static plattform::w32::IUser32Dienste& User32();
    static plattform::w32::IKernel32Dienste& Kernel32();
    static plattform::w32::IKernel32Dienste& Advapi32();
};

}  // namespace orvane::ui
