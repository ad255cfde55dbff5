#pragma once

// A back event no element handled: the window then asks to close itself.

namespace orvane::ui {

class IHostZurueck {
public:
    virtual ~IHostZurueck() = default;
    virtual void ZurueckUnbehandelt() = 0;
};

}  // namespace orvane::ui
