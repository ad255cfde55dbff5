/*
 * Keeps one tray service and one list of visible icons per thread and tells the service when
 * either changes. SetzeSichtbar and SetzeDienst both update that state first and call the service
 * afterwards, so a service that asks back sees the new values.
 */
#include "ui/eingabe/TrayIcon.h"

#include <algorithm>

namespace orvane::ui {

namespace {
struct Fadenzustand {
    std::shared_ptr<ITaskleistendienst> Dienst;
    std::vector<std::shared_ptr<TrayIcon>> Sichtbare;
};
Fadenzustand& zustand() {
    thread_local Fadenzustand z;
    return z;
}
}  // namespace

const std::shared_ptr<ITaskleistendienst>& TrayIcon::Dienst() { return zustand().Dienst; }

const std::vector<std::shared_ptr<TrayIcon>>& TrayIcon::Sichtbare() { return zustand().Sichtbare; }

void TrayIcon::SetzeDienst(std::shared_ptr<ITaskleistendienst> dienst) {
    auto& z = zustand();
    if (dienst == z.Dienst) return;
    auto alt = std::exchange(z.Dienst, std::move(dienst));
    const auto neu = z.Dienst;
    // A copy, so that a service that shows or hides icons during the loop cannot invalidate the
    // iteration.
    const auto stand = z.Sichtbare;
    for (const auto& icon : stand) {
        if (alt) alt->Entferne(icon);
        if (neu) neu->Zeige(icon);
    }
}

void TrayIcon::SetzeSichtbar(bool sichtbar) {
    if (sichtbar == sichtbar_) return;
    sichtbar_ = sichtbar;
    auto& z = zustand();
    auto selbst = shared_from_this();
    const auto dienst = z.Dienst;
    if (sichtbar) {
        z.Sichtbare.push_back(selbst);
        if (dienst) dienst->Zeige(selbst);
    } else {
        std::erase(z.Sichtbare, selbst);
        if (dienst) dienst->Entferne(selbst);
    }
}

}  // namespace orvane::ui
