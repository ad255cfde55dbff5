/*
 * Keeps the list of open windows and runs the start callback with a dispatcher and a tray service
 * in place. Creating a window adds it to the list and then raises a per-thread event; Entferne
 * takes it out again. The destructor closes what is left.
 */
#include "ui/hosts/HeadlessHost.h"

#include <algorithm>

#include "plattform/Fehler.h"
#include "ui/eingabe/TrayIcon.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::ui {

HeadlessHost::HeadlessHost() = default;

HeadlessHost::~HeadlessHost() {
    // Iterating over a copy keeps the loop valid if Entferne changes offen_ meanwhile, and keeps
    // each window alive until vomHostGeloest has run.
    auto offen = offen_;
    for (auto& f : offen) {
        try {
            f->Dispose();
        } catch (...) {
        }
        f->vomHostGeloest();
    }
}

Ereignisliste<void(const std::shared_ptr<HeadlessFenster>&)>& HeadlessHost::FensterErzeugt() {
    thread_local Ereignisliste<void(const std::shared_ptr<HeadlessFenster>&)> erzeugt;
    return erzeugt;
}

std::shared_ptr<IHostWindow> HeadlessHost::ErzeugeFenster(const FensterOptionen& optionen) {
    return ErzeugeHeadlessFenster(optionen);
}

std::shared_ptr<HeadlessFenster> HeadlessHost::ErzeugeHeadlessFenster(const FensterOptionen& optionen) {
    auto fenster = std::make_shared<HeadlessFenster>(this, optionen);
    // Listed before the event is raised, so handlers already find the window in OffeneFenster.
    offen_.push_back(fenster);
    FensterErzeugt().Rufe(fenster);
    return fenster;
}

void HeadlessHost::Entferne(HeadlessFenster* fenster) {
    std::erase_if(offen_, [&](const auto& f) { return f.get() == fenster; });
}

void HeadlessHost::Starte(std::function<void()> anwendungsStart) {
    if (!anwendungsStart) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "anwendungsStart");
    std::shared_ptr<Dispatcher> eigener;
    if (!Dispatcher::Aktuell()) eigener = Dispatcher::Erzeuge();
    const auto vorher = TrayIcon::Dienst();
    TrayIcon::SetzeDienst(taskleiste_);
    // Runs on exceptions too. The earlier tray service returns only if this host's own is still
    // set, and only a dispatcher created here is disposed.
    struct Ende {
        const std::shared_ptr<HeadlessTaskleiste>& eigene;
        const std::shared_ptr<ITaskleistendienst>& vorher;
        const std::shared_ptr<Dispatcher>& dispatcher;
        ~Ende() {
            if (TrayIcon::Dienst() == eigene) TrayIcon::SetzeDienst(vorher);
            if (dispatcher) dispatcher->Dispose();
        }
    } ende{taskleiste_, vorher, eigener};
    anwendungsStart();
    const auto dispatcher = Dispatcher::Aktuell();
    runden_ = 0;
    while (dispatcher && runden_ < HoechsteRunden) {
        // Counted before the work, so the final empty round is included: two busy rounds and one
        // empty one give 3.
        ++runden_;
        if (dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund) == 0) break;
    }
}

}  // namespace orvane::ui
