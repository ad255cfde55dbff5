#include "einrichtung/AuswahlTeil.h"

#include <filesystem>
#include <system_error>

#include "einrichtung/Bausteine.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Button.h"
#include "ui/controls/TextBlock.h"
#include "ui/eingabe/IDateiauswahl.h"
#include "ui/eingabe/Pfaddatei.h"

namespace orvane::einrichtung {

using plattform::Text;

AuswahlTeil::AuswahlTeil(const std::shared_ptr<Hauptfenster>& fenster, const std::string& rechner,
                         const modell::Liste<modell::ProjektRecht>& projekte,
                         const modell::Tabelle<std::optional<std::string>>& repos,
                         const modell::Liste<std::string>& bauen, Hauptfenster::Leser leser, bool alleBauen)
    : Fenster(fenster), Leser(std::move(leser)) {
    if (!projekte) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "projekte");
    if (!repos) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "repos");
    if (bauen) Gemerkt.insert(bauen->begin(), bauen->end());
    SetValue(OrientationProperty(), ui::Orientation::Vertical);
    SetValue(SpacingProperty(), 8.0);

    Rechnerfeld = std::make_shared<ui::TextBox>();
    Rechnerfeld->SetzeText(rechner);
    Children().Add(Bausteine::Feld("Rechnername (so erscheint der Rechner auf der Tafel)", Rechnerfeld));
    Children().Add(Bausteine::Ueberschrift("Repos dieses Schlüssels"));
    Children().Add(Bausteine::Hinweis("Wo das Repo auf diesem Rechner liegt. Dort legt der Helfer Worktrees für Aufträge "
                                      "und Bauten an. Leer lassen, wenn es hier nicht liegt."));
    if (projekte->empty()) Children().Add(Bausteine::Hinweis(KeinRepo));
    for (const auto& p : *projekte) {
        auto name = std::make_shared<ui::TextBlock>();
        name->SetzeText(p.Projekt + " – " + Bausteine::Wort(p.Recht));
        Children().Add(name);
        auto feld = std::make_shared<ui::TextBox>();
        if (const auto da = repos->find(p.Projekt); da != repos->end() && da->second) feld->SetzeText(*da->second);
        feld->SetValue(MinWidthProperty(), Feldbreite);
        // The project's line above labels the field, as a field's label does.
        feld->AutomationDaten().SetzeName(name->Text());
        const std::string projekt = p.Projekt;
        std::weak_ptr<ui::TextBox> schwach = feld;
        auto knopf = Bausteine::Knopf("…", [this, projekt, schwach] {
            if (auto f = schwach.lock()) OrdnerWaehlen(projekt, f);
        });
        Children().Add(Bausteine::Reihe({feld, knopf}));
        bool ersetzt = false;
        for (auto& [name, vorhanden] : Ordnerfelder) {
            if (name != projekt) continue;
            vorhanden = feld;
            ersetzt = true;
        }
        if (!ersetzt) Ordnerfelder.emplace_back(projekt, feld);
    }
    Children().Add(Bausteine::Ueberschrift("Bauaufträge"));
    Children().Add(Bausteine::Hinweis("Welche Bauvorschriften dieser Rechner für andere ausführen darf. Ohne Haken baut "
                                      "er nichts."));
    AlleRegeln = std::make_shared<ui::CheckBox>();
    AlleRegeln->SetzeContent(ui::Inhalt("Alle Vorschriften für dieses System"));
    AlleRegeln->SetzeIsChecked(alleBauen);
    AlleRegeln->AddHandler(ui::ButtonBase::ClickEvent(),
                           ui::MacheHandler<ui::RoutedEventArgs>([this](ui::OrvaneObject*, ui::RoutedEventArgs&) { Sperren(); }));
    Children().Add(AlleRegeln);
    Children().Add(Bausteine::Hinweis("Dann führt dieser Rechner jede Vorschrift aus, die auf main landet – auch neue, "
                                      "ohne dass jemand hier etwas anhakt."));
    RegelPlatz = std::make_shared<ui::StackPanel>();
    RegelPlatz->SetValue(SpacingProperty(), 4.0);
    Children().Add(RegelPlatz);
    Children().Add(Bausteine::Knopf("Vorschriften neu lesen", [this] { VorschriftenLesen(); }));
    VorschriftenLesen();
}

std::vector<std::pair<std::string, std::string>> AuswahlTeil::ordner() const {
    std::vector<std::pair<std::string, std::string>> ergebnis;
    for (const auto& [projekt, feld] : Ordnerfelder) {
        const auto text = feld->Text();
        if (Text::IstLeer(text)) continue;
        ergebnis.emplace_back(projekt, std::string(Text::Getrimmt(text)));
    }
    return ergebnis;
}

std::vector<ui::CheckBox*> AuswahlTeil::regelboxen() const {
    std::vector<ui::CheckBox*> boxen;
    auto& kinder = RegelPlatz->Children();
    for (int i = 0; i < kinder.Count(); ++i) {
        if (auto* box = dynamic_cast<ui::CheckBox*>(kinder.Item(i))) boxen.push_back(box);
    }
    return boxen;
}

modell::Tabelle<std::optional<std::string>> AuswahlTeil::Repos() const {
    std::map<std::string, std::optional<std::string>> repos;
    for (auto& [projekt, ordner] : ordner()) repos.emplace(projekt, ordner);
    return modell::TabelleVon(std::move(repos));
}

modell::Liste<std::string> AuswahlTeil::Bauen() const {
    std::vector<std::string> namen;
    for (auto* box : regelboxen()) {
        if (box->IsChecked() == true) namen.push_back(*box->Content().AlsText());
    }
    // Patterns never appear as boxes; the set keeps them sorted ordinally.
    for (const auto& name : Gemerkt) {
        if (name.ends_with("*") && std::find(namen.begin(), namen.end(), name) == namen.end()) namen.push_back(name);
    }
    return modell::ListeVon(std::move(namen));
}

bool AuswahlTeil::AlleBauen() const { return AlleRegeln->IsChecked() == true; }

void AuswahlTeil::VorschriftenLesen() {
    for (auto* box : regelboxen()) {
        const std::string name = *box->Content().AlsText();
        if (box->IsChecked() == true) Gemerkt.insert(name);
        else Gemerkt.erase(name);
    }
    RegelPlatz->Children().Clear();
    std::vector<std::string> ordnerliste;
    for (auto& [projekt, pfad] : ordner()) ordnerliste.push_back(pfad);
    const auto namen = Leser ? Leser(ordnerliste) : std::vector<std::string>{};
    if (namen.empty()) RegelPlatz->Children().Add(Bausteine::Hinweis(KeineRegeln));
    for (const auto& name : namen) {
        auto box = std::make_shared<ui::CheckBox>();
        box->SetzeContent(ui::Inhalt(name));
        box->SetzeIsChecked(Gemerkt.contains(name));
        RegelPlatz->Children().Add(box);
    }
    Sperren();
}

void AuswahlTeil::Sperren() {
    const bool frei = !AlleBauen();
    for (auto* box : regelboxen()) box->SetValue(IsEnabledProperty(), frei);
}

void AuswahlTeil::OrdnerWaehlen(const std::string& projekt, const std::shared_ptr<ui::TextBox>& feld) {
    const auto fenster = Fenster.lock();
    ui::IDateiauswahl* auswahl = fenster ? fenster->Dateiauswahl() : nullptr;
    if (!auswahl) return;
    ui::OrdnerOptionen optionen{.Titel = "Ordner von " + projekt, .Mehrfach = false, .Startpfad = std::nullopt};
    std::error_code fehler;
    if (const auto text = feld->Text(); !text.empty() && std::filesystem::is_directory(text, fehler)) optionen.Startpfad = text;
    std::weak_ptr<AuswahlTeil> selbst = std::static_pointer_cast<AuswahlTeil>(shared_from_this());
    std::weak_ptr<ui::TextBox> schwach = feld;
    auswahl->WaehleOrdnerAsync(optionen, {}).Dann([selbst, schwach](const ui::Erwartung<ui::IDateiauswahl::Ordnerliste>& e) {
        // A picker that failed or was given up leaves the field as it is.
        if (e.Fehler() || e.IstAbgebrochen()) return;
        const auto liste = e.Wert();
        auto teil = selbst.lock();
        auto f = schwach.lock();
        if (!teil || !f || !liste || liste->empty()) return;
        const auto* erster = dynamic_cast<const ui::Pfadordner*>(liste->front().get());
        if (!erster || erster->Pfad().empty()) return;
        f->SetzeText(erster->Pfad());
        teil->VorschriftenLesen();
    });
}

}  // namespace orvane::einrichtung
