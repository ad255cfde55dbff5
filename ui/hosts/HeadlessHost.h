#pragma once

// The host without any native window (ORVANE_UI_HOST=headless): its windows only keep state.
// Its loop runs the start callback, then works off the dispatcher's queue while work keeps
// coming, at most 1,000 rounds, and returns. Windows still open when the host ends are closed
// with it.

#include <functional>
#include <memory>
#include <vector>

#include "ui/eingabe/Ereignisliste.h"
#include "ui/fenster/IOrvaneHost.h"
#include "ui/fenster/SystemDarstellung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessTaskleiste.h"

namespace orvane::ui {

class HeadlessHost : public IOrvaneHost {
public:
    static constexpr int HoechsteRunden = 1000;

    HeadlessHost();
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    std::shared_ptr<IHostWindow> ErzeugeFenster(const FensterOptionen& optionen) override;
    std::shared_ptr<HeadlessFenster> ErzeugeHeadlessFenster(const FensterOptionen& optionen);
    void Starte(std::function<void()> anwendungsStart) override;

    const std::vector<std::shared_ptr<HeadlessFenster>>& OffeneFenster() const { return offen_; }
    const std::shared_ptr<HeadlessTaskleiste>& Taskleiste() const { return taskleiste_; }
    // How many dispatcher rounds the last run worked off.
    int Runden() const { return runden_; }
    // The appearance this host reports: the record's defaults (accent #0078D4, light, "Segoe UI").
    const ui::SystemDarstellung& SystemDarstellung() const { return darstellung_; }

    // Raised on the creating thread for every headless window of any host on that thread.
    static Ereignisliste<void(const std::shared_ptr<HeadlessFenster>&)>& FensterErzeugt();

private:
    friend class HeadlessFenster;
    void Entferne(HeadlessFenster* fenster);

    std::vector<std::shared_ptr<HeadlessFenster>> offen_;
    std::shared_ptr<HeadlessTaskleiste> taskleiste_ = std::make_shared<HeadlessTaskleiste>();
    int runden_ = 0;
    ui::SystemDarstellung darstellung_{};
};

}  // namespace orvane::ui
