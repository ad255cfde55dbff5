#pragma once

// The start of every program on the UI stack: picks the platform host, hooks the application up
// to the unhandled-exception event, gives scroll viewers their bars, runs the host's loop and, once
// the host's UI thread is ready, shows the application's main window on it. `Starte` returns when
// the loop has ended.

#include <cstdint>
#include <memory>
#include <optional>

#include "ui/hosts/HostArt.h"
#include "ui/hosts/Hostwahl.h"

namespace orvane::ui {

class IOrvaneHost;
class OrvaneAnwendung;

class OrvaneApp {
public:
    static constexpr const char* OhnePlattform =
        "Orvane.UI kennt diese Plattform nicht; mit ORVANE_UI_HOST=headless läuft die Anwendung ohne Fenster.";

    // 0 when it returns. A null application is an argument error naming "anwendung"; a choice
    // without a usable host is a not-supported error.
    static std::int32_t Starte(const std::shared_ptr<OrvaneAnwendung>& anwendung, Hostwahl wahl);
    static void Verbinde(const std::shared_ptr<OrvaneAnwendung>& anwendung, HostArt art);
    static void Beende();
    static void Laufe(IOrvaneHost& host, const std::shared_ptr<OrvaneAnwendung>& anwendung);
    static void Zeige(IOrvaneHost& host, OrvaneAnwendung& anwendung);

    static bool Verbunden();
    static std::optional<HostArt> Art();
    // The refusal of a host kind that does not run here.
    static std::string Abgelehnt(HostArt art);
};

}  // namespace orvane::ui
