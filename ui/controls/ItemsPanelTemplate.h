#pragma once

// The factory of an items control's host panel.

#include <functional>
#include <memory>

#include "ui/elemente/Panel.h"

namespace orvane::ui {

class ItemsPanelTemplate {
public:
    using Bauer = std::function<std::shared_ptr<Panel>()>;
    explicit ItemsPanelTemplate(Bauer baue);
    std::shared_ptr<Panel> Baue() const;

private:
    Bauer baue_;
};

}  // namespace orvane::ui
