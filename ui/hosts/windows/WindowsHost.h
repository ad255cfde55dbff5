#pragma once

// The platform host on Windows: makes the calling thread the UI thread, runs one loop over the
// dispatcher's queued work and the window messages of all its native windows, creates the native
// windows and counts them to know when the application ends, and keeps the system appearance.
//
// A round runs the dispatcher's work once, then empties the message queue, stopping early after
// each dispatched WM_PAINT so that work a frame queued runs before the next message. With both
// queues empty it blocks in MsgWaitForMultipleObjectsEx on the dispatcher's wake handle and the
// thread's queue; it never polls.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "plattform/windows/Win32Typen.h"
#include "ui/eingabe/Ereignisliste.h"
#include "ui/fenster/FensterAenderung.h"
#include "ui/fenster/IOrvaneHost.h"
#include "ui/fenster/SystemDarstellung.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

class Dispatcher;
class WindowsFenster;

class WindowsHost : public IOrvaneHost {
public:
    WindowsHost();
    ~WindowsHost() override;
    WindowsHost(const WindowsHost&) = delete;
    WindowsHost& operator=(const WindowsHost&) = delete;

    void Starte(std::function<void()> anwendungsStart) override;
    std::shared_ptr<IHostWindow> ErzeugeFenster(const FensterOptionen& optionen) override;
    // One round; false when WM_QUIT was taken from the queue.
    bool EineRunde(Dispatcher& dispatcher, plattform::w32::HANDLE wecker);
    void PruefeSystemDarstellung();

    const ui::SystemDarstellung& SystemDarstellung() const { return darstellung_; }
    Ereignisliste<void(const ui::SystemDarstellung&)> SystemDarstellungGeaendert;
    int OffeneFenster() const { return offen_; }

private:
    struct Verbunden {
        std::weak_ptr<WindowsFenster> Fenster;
        Rueckruf<void(const FensterAenderung&)> Aenderung;
        Rueckruf<void()> System;
    };
    void beiAenderung(const FensterAenderung& aenderung);
    void loese();

    ui::SystemDarstellung darstellung_{};
    int offen_ = 0;
    std::vector<Verbunden> fenster_;
};

}  // namespace orvane::ui
