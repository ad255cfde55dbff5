#pragma once

// A platform host: owns the UI thread's loop and creates native windows.

#include <functional>
#include <memory>

#include "ui/fenster/FensterOptionen.h"

namespace orvane::ui {

class IHostWindow;

class IOrvaneHost {
public:
    virtual ~IOrvaneHost() = default;
    // A window not shown yet, of `optionen.BegrenzteGroesse()` unless the host forces a size; the
    // host counts it among its open windows until it closes.
    virtual std::shared_ptr<IHostWindow> ErzeugeFenster(const FensterOptionen& optionen) = 0;
    // Makes the calling thread the UI thread, calls `anwendungsStart` once and runs the loop until
    // the host's end condition. An empty callback is an argument error naming "anwendungsStart".
    virtual void Starte(std::function<void()> anwendungsStart) = 0;
};

}  // namespace orvane::ui
