#pragma once

// A dark window frame, which follows the theme.

namespace orvane::ui {

class IHostDunklerRahmen {
public:
    virtual ~IHostDunklerRahmen() = default;
    virtual void SetzeDunkel(bool dunkel) = 0;
};

}  // namespace orvane::ui
