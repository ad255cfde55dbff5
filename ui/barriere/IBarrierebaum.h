#pragma once

#include <cstdint>

namespace orvane::ui {

// The host's side of one window's accessibility tree, as the automation observer reaches it.
class IBarrierebaum {
public:
    virtual ~IBarrierebaum() = default;
    // Non-zero while a client uses the tree; read atomically.
    virtual std::int32_t Aktiv() const = 0;
    // The next refresh rebuilds the whole snapshot.
    virtual void MarkiereNeuaufbau() = 0;
    // Requests one refresh (a pending flag) through the host's refresh callback.
    virtual void FordereAn() = 0;
};

}  // namespace orvane::ui
