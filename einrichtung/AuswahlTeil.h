#pragma once

// The three choices made before installing or saving: the computer's name, the folder of each of
// the key's repositories, and the build rules this computer runs for others. Rules chosen earlier
// are remembered in `Gemerkt` also while no box shows them, so a re-read after another folder was
// picked keeps them; patterns ending in "*" never appear as boxes and always stay chosen.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "einrichtung/Hauptfenster.h"
#include "modell/Datensatz.h"
#include "modell/austausch/ProjektRecht.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/TextBox.h"
#include "ui/elemente/StackPanel.h"

namespace orvane::einrichtung {

class AuswahlTeil : public ui::StackPanel {
    ORVANE_UI_TYP(AuswahlTeil, ui::StackPanel)

public:
    static constexpr double Feldbreite = 380;
    static constexpr const char* KeineRegeln = "Keine Bauvorschriften für dieses System in den gewählten Repos.";
    static constexpr const char* KeinRepo = "Der Schlüssel hat noch an keinem Repo ein Recht.";

    // Null `projekte` or `repos` are argument errors naming "projekte" and "repos". Reads the
    // rules once.
    AuswahlTeil(const std::shared_ptr<Hauptfenster>& fenster, const std::string& rechner,
                const modell::Liste<modell::ProjektRecht>& projekte,
                const modell::Tabelle<std::optional<std::string>>& repos, const modell::Liste<std::string>& bauen,
                Hauptfenster::Leser leser, bool alleBauen);

    // Every folder field whose text is not blank, trimmed.
    modell::Tabelle<std::optional<std::string>> Repos() const;
    // The checked boxes in the order shown, then the remembered patterns ending in "*", sorted.
    modell::Liste<std::string> Bauen() const;
    bool AlleBauen() const;

    // Remembers the boxes' choices and rebuilds them from the folders of `Repos`.
    void VorschriftenLesen();
    // The rule boxes are enabled exactly while `AlleRegeln` is not checked.
    void Sperren();
    // The "…" of a project's row: asks the window's folder picker for the row's field, then
    // re-reads the rules.
    void OrdnerWaehlen(const std::string& projekt, const std::shared_ptr<ui::TextBox>& feld);

    std::weak_ptr<Hauptfenster> Fenster;
    std::shared_ptr<ui::TextBox> Rechnerfeld;
    // In the order of the projects; a later project of the same name replaces the field.
    std::vector<std::pair<std::string, std::shared_ptr<ui::TextBox>>> Ordnerfelder;
    Hauptfenster::Leser Leser;
    std::set<std::string> Gemerkt;
    std::shared_ptr<ui::CheckBox> AlleRegeln;
    std::shared_ptr<ui::StackPanel> RegelPlatz;

private:
    // The non-blank folder fields in project order, trimmed.
    std::vector<std::pair<std::string, std::string>> ordner() const;
    // The boxes in `RegelPlatz`.
    std::vector<ui::CheckBox*> regelboxen() const;
};

}  // namespace orvane::einrichtung
