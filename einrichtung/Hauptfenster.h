#pragma once

// The setup program's one window: a scroll viewer that shows one page at a time, and what the
// pages share for the life of the process (install engine, key check, admission client, computer
// scan, folder suggestions, build-rule reader, the Ja/Nein question). `LadeAsync` reads the
// installation state and shows the status page or the sign-in page; when that fails, the error
// page.
//
// Page flows run on the UI thread: blocking calls of the engine, the client and the scan go to
// the background with `ui::ImHintergrund`, and their continuations come back through the
// dispatcher.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "einrichtung/Aufnahmekunde.h"
#include "einrichtung/Einrichter.h"
#include "einrichtung/Pruefung.h"
#include "einrichtung/Rechnerscan.h"
#include "modell/austausch/EinladungDatei.h"
#include "ui/controls/Window.h"
#include "ui/elemente/ScrollViewer.h"
#include "ui/kern/Erwartung.h"

namespace orvane::einrichtung {

class Hauptfenster : public ui::Window {
    ORVANE_UI_TYP(Hauptfenster, ui::Window)

public:
    // Project names -> project name to folder.
    using Vorschlaege = std::function<std::map<std::string, std::string>(const std::vector<std::string>& projekte)>;
    // Repository folders -> names of the build rules for this system.
    using Leser = std::function<std::vector<std::string>(const std::vector<std::string>& ordner)>;
    // A question -> true exactly when "Ja" was chosen.
    using Frage = std::function<ui::Erwartung<bool>(const std::string& frage)>;
    using Fertig = ui::Erwartung<std::monostate>;

    static constexpr const char* Titel = "Steuerhof-Einrichtung";
    static constexpr double Breite = 640;
    static constexpr double Hoehe = 720;

    // `einrichter` and `pruefung` must not be null.
    Hauptfenster(std::shared_ptr<einrichtung::Einrichter> einrichter, std::shared_ptr<const einrichtung::Pruefung> pruefung,
                 Vorschlaege ordnerVorschlaege, Leser vorschriftenLeser, Frage bestaetigung);

    // Reads the state and shows the page that fits it; every failure on the way shows the error
    // page instead. Ends when the page is shown (and an invitation found next to the program has
    // been taken over).
    Fertig LadeAsync();
    void ZeigeSeite(const std::shared_ptr<ui::UIElement>& seite);

    // A task that ends after `dauer`, through a timer of the calling thread's dispatcher.
    static Fertig Warte(std::chrono::milliseconds dauer);
    // A finished task.
    static Fertig Erledigt();

    std::shared_ptr<ui::ScrollViewer> Inhalt;
    std::shared_ptr<ui::UIElement> Seite;
    std::shared_ptr<einrichtung::Einrichter> Einrichter;
    std::shared_ptr<const einrichtung::Pruefung> Pruefung;
    Vorschlaege OrdnerVorschlaege;
    Leser VorschriftenLeser;
    Frage Bestaetigung;
    std::optional<std::string> StartAdresse{};
    std::optional<modell::EinladungDatei> GefundeneEinladung{};
    std::optional<std::string> EinladungsPfad{};
    std::shared_ptr<einrichtung::Rechnerscan> Rechnerscan;
    std::shared_ptr<einrichtung::Aufnahmekunde> Aufnahmekunde;
    // Interval of the admission polling on the sign-in page.
    std::chrono::milliseconds Abholtakt{5000};

private:
    std::shared_ptr<Hauptfenster> selbst();
};

}  // namespace orvane::einrichtung
