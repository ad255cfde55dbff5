#pragma once

#include <memory>

namespace orvane::ui {

class TrayIcon;

// The host's notification-area service.
class ITaskleistendienst {
public:
    virtual ~ITaskleistendienst() = default;
    // Shows the icon or brings its shown state up to date.
    virtual void Zeige(const std::shared_ptr<TrayIcon>& icon) = 0;
    virtual void Entferne(const std::shared_ptr<TrayIcon>& icon) = 0;
};

}  // namespace orvane::ui
