#include "ui/hosts/windows/WindowsHost.h"

#include "plattform/Fehler.h"
#include "ui/hosts/Ausnahmefalle.h"
#include "ui/hosts/windows/Systemdarstellung.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/Win32Exception.h"
#include "ui/eingabe/TrayIcon.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/WindowsTaskleiste.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::ui {

using namespace plattform::w32;

WindowsHost::WindowsHost() = default;

WindowsHost::~WindowsHost() { loese(); }

void WindowsHost::loese() {
    for (auto& v : fenster_)
        if (auto f = v.Fenster.lock()) {
            f->Geaendert.Entferne(v.Aenderung);
            f->SystemGeaendert.Entferne(v.System);
        }
    fenster_.clear();
}

void WindowsHost::Starte(std::function<void()> anwendungsStart) {
    if (!anwendungsStart) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "anwendungsStart");
    auto& u = Win32::User32();
    u.SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    u.EnableMouseInPointer(1);
    std::shared_ptr<Dispatcher> eigener;
    auto dispatcher = Dispatcher::Aktuell();
    if (!dispatcher) dispatcher = eigener = Dispatcher::Erzeuge();
    Anwendung::LoescheEnde();
    const auto beenden = MacheRueckruf<void()>([] { Win32::User32().PostQuitMessage(0); });
    Anwendung::FuegeBeendenHinzu(beenden);
    std::shared_ptr<WindowsTaskleiste> taskleiste;
    struct Ende {
        const Anwendung::BeendenHandler& beenden;
        const std::shared_ptr<Dispatcher>& eigener;
        const std::shared_ptr<WindowsTaskleiste>& taskleiste;
        ~Ende() {
            Anwendung::EntferneBeenden(beenden);
            try {
                if (taskleiste && TrayIcon::Dienst() == taskleiste) TrayIcon::SetzeDienst(nullptr);
            } catch (...) {
                // The icons are gone with the service either way.
            }
            if (taskleiste) taskleiste->Dispose();
            if (eigener) eigener->Dispose();
        }
    } ende{beenden, eigener, taskleiste};
    taskleiste = std::make_shared<WindowsTaskleiste>();
    TrayIcon::SetzeDienst(taskleiste);
    darstellung_ = Systemdarstellung::Lies();
    anwendungsStart();
    WindowsFenster::WirfAusstehende();
    const auto wecker = static_cast<HANDLE>(dispatcher->WeckDatei());
    while (Anwendung::LaeuftWeiter(offen_) && EineRunde(*dispatcher, wecker)) {
    }
}

bool WindowsHost::EineRunde(Dispatcher& dispatcher, HANDLE wecker) {
    auto& u = Win32::User32();
    dispatcher.Abarbeiten(DispatcherPrioritaet::Hintergrund);
    WindowsFenster::WirfAusstehende();
    MSG msg{};
    while (u.PeekMessageW(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            WindowsFenster::WirfAusstehende();
            return false;
        }
        u.TranslateMessage(&msg);
        u.DispatchMessageW(&msg);
        WindowsFenster::WirfAusstehende();
        if (msg.message == WM_PAINT) return true;
    }
    if (dispatcher.Anzahl() != 0 || !Anwendung::LaeuftWeiter(offen_)) return true;
    const auto [ergebnis, fehler] = Win32::MitFehler([&] {
        return u.MsgWaitForMultipleObjectsEx(1, &wecker, INFINITE, QS_ALLINPUT_MIT_ZEIGER, MWMO_INPUTAVAILABLE);
    });
    if (ergebnis == WAIT_FAILED) throw Win32Exception(fehler);
    return true;
}

std::shared_ptr<IHostWindow> WindowsHost::ErzeugeFenster(const FensterOptionen& optionen) {
    auto fenster = WindowsFenster::Erzeuge(&optionen);
    ++offen_;
    Verbunden v{fenster, MacheRueckruf<void(const FensterAenderung&)>([this](const FensterAenderung& a) { beiAenderung(a); }),
                MacheRueckruf<void()>([this] { PruefeSystemDarstellung(); })};
    fenster->SystemGeaendert.Hinzu(v.System);
    fenster->Geaendert.Hinzu(v.Aenderung);
    std::erase_if(fenster_, [](const Verbunden& alt) { return alt.Fenster.expired(); });
    fenster_.push_back(std::move(v));
    return fenster;
}

void WindowsHost::beiAenderung(const FensterAenderung& a) {
    if (a.Art == FensterAenderungsArt::Geschlossen) {
        const int vorher = offen_--;
        // Without the keep-running mode the last window ends the application.
        if (vorher == 1 && !Anwendung::LaeuftWeiter(0)) Win32::User32().PostQuitMessage(0);
    } else if (a.Art == FensterAenderungsArt::Aktiviert) {
        PruefeSystemDarstellung();
    }
}

void WindowsHost::PruefeSystemDarstellung() {
    auto neu = Systemdarstellung::Lies();
    if (neu == darstellung_) return;
    darstellung_ = std::move(neu);
    Ausnahmefalle::Rufe(SystemDarstellungGeaendert, darstellung_);
}

}  // namespace orvane::ui
