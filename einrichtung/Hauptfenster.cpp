/*
 * Shows one page at a time in a scrolling frame and chooses it from the installation state.
 * Loading reads that state in the background, then shows the state page, the sign-in page or,
 * after a failure, the error page, whose button starts the loading again. Pages receive the window
 * itself, so it must be owned by a shared pointer before loading starts.
 */
#include "einrichtung/Hauptfenster.h"

#include <exception>

#include "einrichtung/AnmeldeSeite.h"
#include "einrichtung/FehlerSeite.h"
#include "einrichtung/Prozesse.h"
#include "einrichtung/StandSeite.h"
#include "plattform/Ausnahmetext.h"
#include "plattform/Fehler.h"
#include "ui/controls/TextBlock.h"
#include "ui/kern/Dispatcher.h"
#include "ui/kern/DispatcherTimer.h"

namespace orvane::einrichtung {

namespace {

// The window's own computer scan, over a process runner of its own.
std::shared_ptr<einrichtung::Rechnerscan> eigenerScan() {
    // Scan is built over Laeufer, so the runner has to be declared first: members are constructed
    // in this order and destroyed in reverse.
    struct Eigener {
        Prozesse Laeufer;
        einrichtung::Rechnerscan Scan{Laeufer};
    };
    auto eigener = std::make_shared<Eigener>();
    // Points at the scan but shares ownership of the whole pair, so the runner lives as long as
    // anyone holds the scan.
    return std::shared_ptr<einrichtung::Rechnerscan>(eigener, &eigener->Scan);
}

}  // namespace

Hauptfenster::Hauptfenster(std::shared_ptr<einrichtung::Einrichter> einrichter,
                           std::shared_ptr<const einrichtung::Pruefung> pruefung, Vorschlaege ordnerVorschlaege,
                           Leser vorschriftenLeser, Frage bestaetigung)
    : Einrichter(std::move(einrichter)),
      Pruefung(std::move(pruefung)),
      OrdnerVorschlaege(std::move(ordnerVorschlaege)),
      VorschriftenLeser(std::move(vorschriftenLeser)),
      Bestaetigung(std::move(bestaetigung)),
      Rechnerscan(eigenerScan()),
      Aufnahmekunde(std::make_shared<einrichtung::Aufnahmekunde>()) {
    // Tests the members, since the parameters of the same name in lower case have been moved from
    // and are empty by now.
    if (!Einrichter) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "einrichter");
    if (!Pruefung) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "pruefung");
    SetValue(TitleProperty(), std::string(Titel));
    SetValue(WidthProperty(), Breite);
    SetValue(HeightProperty(), Hoehe);
    // Placeholder until the first loading puts a real page in its place. The constructor does not
    // start that itself.
    auto lade = std::make_shared<ui::TextBlock>();
    lade->SetzeText("Lade …");
    lade->SetValue(MarginProperty(), ui::Thickness{20, 20, 20, 20});
    Inhalt = std::make_shared<ui::ScrollViewer>();
    Inhalt->SetContent(lade);
    Seite = lade;
    SetzeContent(ui::Inhalt(std::static_pointer_cast<ui::UIElement>(Inhalt)));
}

// Works only once a shared pointer owns the window. In the constructor shared_from_this would
// throw.
std::shared_ptr<Hauptfenster> Hauptfenster::selbst() {
    return std::static_pointer_cast<Hauptfenster>(shared_from_this());
}

// Seite and the content of the frame are changed together here, so that Seite names the page on
// display.
void Hauptfenster::ZeigeSeite(const std::shared_ptr<ui::UIElement>& seite) {
    Seite = seite;
    Inhalt->SetContent(seite);
}

Hauptfenster::Fertig Hauptfenster::Erledigt() {
    ui::Zusage<std::monostate> zusage;
    zusage.SetzeWert(std::monostate{});
    return zusage.GibErwartung();
}

// Returns at once and completes after one timer tick. It needs a dispatcher on the calling thread
// and throws without one.
Hauptfenster::Fertig Hauptfenster::Warte(std::chrono::milliseconds dauer) {
    auto dispatcher = ui::Dispatcher::Aktuell();
    if (!dispatcher) throw plattform::UngueltigeOperation("Dieser Thread hat keinen Dispatcher.");
    ui::Zusage<std::monostate> zusage;
    auto ergebnis = zusage.GibErwartung();
    // The timer holds its handler and the handler the timer, until the one tick lets go of both.
    auto halter = std::make_shared<std::shared_ptr<ui::DispatcherTimer>>(std::make_shared<ui::DispatcherTimer>(dispatcher));
    auto& timer = **halter;
    // The interval counts 10'000 units to the millisecond, so 250 ms becomes 2'500'000.
    timer.SetzeInterval(dauer.count() * 10'000);
    timer.FuegeTickHinzu(ui::MacheRueckruf<void(ui::DispatcherTimer&)>([halter, zusage](ui::DispatcherTimer& t) mutable {
        t.Stop();
        zusage.SetzeWert(std::monostate{});
        // Kept as the last statement: it lets go of the timer that is running this handler, so t
        // must not be used afterwards.
        halter->reset();
    }));
    timer.Start();
    return ergebnis;
}

// The result reports that loading has ended, not that it succeeded: a failure is shown as the
// error page and still completes with a value.
Hauptfenster::Fertig Hauptfenster::LadeAsync() {
    ui::Zusage<std::monostate> zusage;
    auto ergebnis = zusage.GibErwartung();
    // The continuations hold this strong pointer, so the window outlives a loading that is still
    // under way.
    auto fenster = selbst();
    auto scheitern = [fenster, zusage](const std::exception_ptr& fehler) mutable {
        fenster->ZeigeSeite(std::make_shared<FehlerSeite>(fenster, plattform::Ausnahmetext::Von(fehler)));
        zusage.SetzeWert(std::monostate{});
    };
    try {
        // The background work gets its own hold on the installer and does not touch the window
        // from there.
        auto einrichter = Einrichter;
        ui::ImHintergrund([einrichter](std::stop_token abbruch) { return einrichter->ZustandAsync(abbruch); })
            .Dann([fenster, zusage, scheitern](const ui::Erwartung<einrichtung::Zustand>& stand) mutable {
                try {
                    // Read inside the try, so that an error from the background work or from
                    // building a page ends in the error page.
                    const auto zustand = stand.Wert();
                    if (zustand.Eingerichtet) {
                        fenster->ZeigeSeite(std::make_shared<StandSeite>(fenster, zustand));
                        zusage.SetzeWert(std::monostate{});
                        return;
                    }
                    auto seite = std::make_shared<AnmeldeSeite>(fenster, std::nullopt);
                    fenster->ZeigeSeite(seite);
                    // Without a found invitation loading is finished once the sign-in page is up.
                    // With one, the result stays open until the page has taken it over, and a
                    // failure there replaces the sign-in page with the error page.
                    if (!fenster->GefundeneEinladung) {
                        zusage.SetzeWert(std::monostate{});
                        return;
                    }
                    seite->EinladungAsync(fenster->GefundeneEinladung, fenster->EinladungsPfad)
                        .Dann([zusage, scheitern](const Fertig& uebernahme) mutable {
                            if (auto fehler = uebernahme.Fehler()) scheitern(fehler);
                            else zusage.SetzeWert(std::monostate{});
                        });
                } catch (...) {
                    scheitern(std::current_exception());
                }
            });
    } catch (...) {
        // Reached when the background work could not even be started, so that the caller's result
        // is completed in this case too.
        scheitern(std::current_exception());
    }
    return ergebnis;
}

}  // namespace orvane::einrichtung
