#pragma once

namespace orvane::ui {

class Barrierebaum;

// A host window that hands its accessibility tree to the platform's bridge; null detaches.
class IHostBarriere {
public:
    virtual ~IHostBarriere() = default;
    virtual void SetzeBarriere(Barrierebaum* baum) = 0;
};

}  // namespace orvane::ui
