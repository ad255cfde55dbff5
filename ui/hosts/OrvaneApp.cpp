/*
 * Starte checks its arguments, connects the application, then builds the chosen host on the stack
 * and runs its loop, from which Zeige creates and shows the main window. The connection is one
 * process-wide record guarded by a mutex. Verbinde replaces it, Beende clears it, and Verbunden
 * and Art read it under the same lock.
 */
#include "ui/hosts/OrvaneApp.h"

#include <mutex>

#include "plattform/Fehler.h"
#include "ui/controls/ScrollBar.h"
#include "ui/elemente/IFenster.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/OrvaneAnwendung.h"
#include "ui/hosts/windows/WindowsHost.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

namespace {
struct Verbindung {
    std::mutex Sperre;
    Anwendung::AusnahmeHandler Handler;
    bool Verbunden = false;
    std::optional<HostArt> Art;
};
// A function-local static is created on first use, and the language makes that initialisation
// thread-safe.
Verbindung& verbindung() {
    static Verbindung v;
    return v;
}
}  // namespace

// Android and iOS get a hint at their own way of starting; other kinds are named through WertName.
std::string OrvaneApp::Abgelehnt(HostArt art) {
    switch (art) {
        case HostArt::Android:
            return "Auf Android startet das Programm über seine Activity (die Activity-Klasse des für Android "
                   "gebauten App-Pakets), nicht über diesen Aufruf.";
        case HostArt::IOS:
            return "Auf iOS startet das Programm über seinen Application-Delegate (die Delegate-Klasse des für iOS "
                   "gebauten App-Pakets), nicht über diesen Aufruf.";
        default:
            return "Der Host " + WertName(art) +
                   " läuft nicht auf dieser Plattform (oder ist für diese RuntimeIdentifier abgeschaltet).";
    }
}

std::int32_t OrvaneApp::Starte(const std::shared_ptr<OrvaneAnwendung>& anwendung, Hostwahl wahl) {
    if (!anwendung) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "anwendung");
    // Both argument checks come before Verbinde, so a call refused here leaves an existing
    // connection untouched.
    if (!wahl.Bekannt) throw plattform::NichtUnterstuetzt(OhnePlattform);
    // The connection is not tied to the loop: it lasts until Beende or the next Verbinde.
    Verbinde(anwendung, wahl.Art);
    ScrollBar::TrageEin();
    switch (wahl.Art) {
        case HostArt::Windows: {
            // The switch Orvane.UI.App.Windows is a build setting.
            if constexpr (!ORVANE_UI_APP_WINDOWS) throw plattform::NichtUnterstuetzt(Abgelehnt(wahl.Art));
            // The host lives in this block, so it is destroyed before Starte returns to its
            // caller.
            WindowsHost host;
            Laufe(host, anwendung);
            return 0;
        }
        case HostArt::Headless: {
            HeadlessHost host;
            Laufe(host, anwendung);
            return 0;
        }
        default:
            throw plattform::NichtUnterstuetzt(Abgelehnt(wahl.Art));
    }
}

void OrvaneApp::Verbinde(const std::shared_ptr<OrvaneAnwendung>& anwendung, HostArt art) {
    // Removes the previous handler first, so repeated calls do not pile up handlers on the event.
    Beende();
    // A weak reference, so the registered handler does not keep the application alive.
    std::weak_ptr<OrvaneAnwendung> gebunden = anwendung;
    // Reports pass through unchanged: nothing is marked handled here.
    auto handler = MacheRueckruf<void(const void*, UnbehandelteAusnahmeEventArgs&)>(
        [gebunden](const void*, UnbehandelteAusnahmeEventArgs&) { (void)gebunden; });
    {
        auto& v = verbindung();
        std::lock_guard lock(v.Sperre);
        v.Verbunden = true;
        v.Art = art;
        // The same handler object is kept here and registered below, because Beende needs it to
        // unregister.
        v.Handler = handler;
    }
    Anwendung::FuegeUnhandledExceptionHinzu(handler);
}

void OrvaneApp::Beende() {
    Anwendung::AusnahmeHandler alt;
    {
        auto& v = verbindung();
        std::lock_guard lock(v.Sperre);
        // Taken out under the lock but unregistered after it is released, so Sperre is not held
        // while Anwendung's code runs. A second call finds no handler and does nothing more.
        alt = std::move(v.Handler);
        v.Handler = nullptr;
        v.Verbunden = false;
        v.Art.reset();
    }
    if (alt) Anwendung::EntferneUnhandledException(alt);
}

bool OrvaneApp::Verbunden() {
    auto& v = verbindung();
    std::lock_guard lock(v.Sperre);
    return v.Verbunden;
}

std::optional<HostArt> OrvaneApp::Art() {
    auto& v = verbindung();
    std::lock_guard lock(v.Sperre);
    return v.Art;
}

void OrvaneApp::Laufe(IOrvaneHost& host, const std::shared_ptr<OrvaneAnwendung>& anwendung) {
    // The host is captured by reference and must outlive the callback; the application is captured
    // as a shared owner.
    host.Starte([&host, anwendung] { Zeige(host, *anwendung); });
}

void OrvaneApp::Zeige(IOrvaneHost& host, OrvaneAnwendung& anwendung) {
    auto fenster = anwendung.ErzeugeHauptfenster();
    // Thrown from within the host's start callback, so the error passes through the host's Starte.
    if (!fenster) throw plattform::UngueltigeOperation("Die Anwendung hat kein Hauptfenster erzeugt.");
    fenster->Show(host);
}

}  // namespace orvane::ui
