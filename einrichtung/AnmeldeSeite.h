#pragma once

// The page on which a computer gets its service address and key: typed and checked ("Prüfen"),
// taken over from an invitation (a pasted link or the file beside the program), or asked for with
// an admission request that the page polls until the operator approves. A successful check shows
// the selection part; "Installieren" hands everything to the install engine.
//
// A check's result belongs to the address and key it was made with: when either field changed
// while the check ran, the result is dropped, so "Installieren" never installs an address that
// was not the one checked.
//
// `Zaehler` is raised by every edit of the address and by every admission request; a waiting
// request ends quietly at its next pass once the counter moved on, and one overtaken during its
// scan or its filing ends there without touching the page. Every edit of address or key (not the
// page's own write of the key that came with an approval) enables "Aufnahme beantragen" again.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "einrichtung/Seitenfluss.h"
#include "einrichtung/Zustand.h"
#include "modell/austausch/AufnahmeQuittung.h"
#include "modell/austausch/EinladungDatei.h"
#include "ui/controls/UserControl.h"
#include "ui/kern/Erwartung.h"

namespace orvane::ui {
class Button;
class PasswordBox;
class StackPanel;
class TextBlock;
class TextBox;
}  // namespace orvane::ui

namespace orvane::einrichtung {

class AuswahlTeil;
class Hauptfenster;
class SchrittListe;

class AnmeldeSeite : public ui::UserControl {
    ORVANE_UI_TYP(AnmeldeSeite, ui::UserControl)

public:
    using Fertig = ui::Erwartung<std::monostate>;

    static constexpr std::string_view KeinRechner = "rechner";
    static constexpr std::size_t RechnerLaenge = 63;
    static constexpr std::size_t PersonLaenge = 80;

    // `bisher` null: first sign-in; else the switch to another service.
    AnmeldeSeite(const std::shared_ptr<Hauptfenster>& fenster, const std::optional<Zustand>& bisher);

    // Takes over an invitation; `pfad` is its file, null for a pasted link. A null invitation is
    // an argument error naming "d".
    Fertig EinladungAsync(const std::optional<modell::EinladungDatei>& d, const std::optional<std::string>& pfad);
    Fertig LinkUebernehmenAsync();
    Fertig BeantragenAsync();
    // Polls until the service answers with a final state or `ueberholt` answers true.
    Fertig WartenAsync(const std::string& adresse, const modell::AufnahmeQuittung& quittung,
                       const std::string& faehigkeiten, const std::string& rechner, std::function<bool()> ueberholt);
    Fertig PruefenAsync();
    Fertig InstallierenAsync();

    // The computer name as an admission request carries it: A–Z, a–z, 0–9, "-", "." and "_",
    // at most 63 characters, "rechner" when nothing is left.
    static std::string RechnerFuerAntrag(std::string_view name);
    // The login name as an admission request carries it: letters of any script, decimal digits,
    // "-", " ", "." and "_", at most 80 characters; null when nothing is left.
    static std::optional<std::string> PersonFuerAntrag(std::string_view name);

    std::weak_ptr<Hauptfenster> Fenster;
    std::optional<Zustand> Bisher;
    std::shared_ptr<ui::StackPanel> Spalte;
    std::shared_ptr<ui::TextBox> Adressfeld;
    std::shared_ptr<ui::PasswordBox> Schluesselfeld;
    std::shared_ptr<ui::TextBlock> Pruefmeldung;
    std::shared_ptr<ui::StackPanel> AuswahlPlatz;
    std::shared_ptr<AuswahlTeil> Auswahl;
    std::optional<std::string> GepruefteAdresse{};
    std::shared_ptr<ui::Button> Installierknopf;
    std::shared_ptr<SchrittListe> Schritte;
    std::shared_ptr<ui::TextBlock> EinladungText;
    std::optional<std::string> EinladungsCode{};
    std::optional<std::string> EinladungsPfad{};
    std::optional<std::string> EingeladenerRechner{};
    // First sign-in only; null in the switch variant.
    std::shared_ptr<ui::Button> Antragsknopf;
    std::shared_ptr<ui::TextBlock> AntragText;
    std::shared_ptr<ui::TextBox> Linkfeld;
    std::int32_t Zaehler = 0;
    bool SetztAdresse = false;
    bool SetztSchluessel = false;

private:
    Seitenfluss::Laeufe laeufe_;
    std::shared_ptr<AnmeldeSeite> selbst();
    std::shared_ptr<Hauptfenster> fenster() const;
    std::string schluessel() const;
    void adresseGeaendert();
    void schluesselGeaendert();
    void pruefungVerwerfen();
    // "Aufnahme beantragen" enabled again after an edit of address or key.
    void antragFreigeben();
    // The approval: key into the field, settings saved, invitation file deleted, then the check.
    Fertig freigegeben(const std::string& adresse, const std::string& schluessel, const std::string& rechner);
};

}  // namespace orvane::einrichtung
