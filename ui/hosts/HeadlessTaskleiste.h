#pragma once

// The headless host's notification area: remembers the icons shown and counts show requests.

#include <memory>
#include <vector>

#include "ui/eingabe/ITaskleistendienst.h"

namespace orvane::ui {

class HeadlessTaskleiste : public ITaskleistendienst {
public:
    // A null icon is an argument error naming "symbol".
    void Zeige(const std::shared_ptr<TrayIcon>& symbol) override;
    void Entferne(const std::shared_ptr<TrayIcon>& symbol) override;

    const std::vector<std::shared_ptr<TrayIcon>>& Symbole() const { return symbole_; }
    int Anzeigen() const { return anzeigen_; }

private:
    std::vector<std::shared_ptr<TrayIcon>> symbole_;
    int anzeigen_ = 0;
};

}  // namespace orvane::ui
