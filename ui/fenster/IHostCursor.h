#pragma once

// The pointer shape over the client area.

#include <memory>

#include "ui/eingabe/Cursor.h"

namespace orvane::ui {

class IHostCursor {
public:
    virtual ~IHostCursor() = default;
    // A null cursor is an argument error naming "cursor".
    virtual void SetzeCursor(const std::shared_ptr<Cursor>& cursor) = 0;
};

}  // namespace orvane::ui
