#pragma once

// The headless host's tray service: counts `Zeige` calls and keeps the list of shown icons.

#include <algorithm>
#include <memory>
#include <vector>

#include "plattform/Fehler.h"
#include "ui/eingabe/ITaskleistendienst.h"

namespace orvane::ui::test {

class TaskleisteAttrappe : public ITaskleistendienst {
public:
    void Zeige(const std::shared_ptr<TrayIcon>& icon) override {
        if (!icon) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "icon");
        ++Aufrufe;
        if (std::find(Gezeigt.begin(), Gezeigt.end(), icon) == Gezeigt.end()) Gezeigt.push_back(icon);
    }
    void Entferne(const std::shared_ptr<TrayIcon>& icon) override { std::erase(Gezeigt, icon); }
    int Aufrufe = 0;
    std::vector<std::shared_ptr<TrayIcon>> Gezeigt;
};

}  // namespace orvane::ui::test
