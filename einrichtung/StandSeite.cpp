#include "einrichtung/StandSeite.h"

#include <utility>

#include "einrichtung/AnmeldeSeite.h"
#include "einrichtung/AuswahlTeil.h"
#include "einrichtung/Bausteine.h"
#include "einrichtung/Hauptfenster.h"
#include "einrichtung/SchrittListe.h"
#include "einrichtung/Seitenfluss.h"
#include "plattform/Fehler.h"
#include "ui/controls/Button.h"
#include "ui/controls/PasswordBox.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/TextBox.h"
#include "ui/elemente/StackPanel.h"

namespace orvane::einrichtung {

namespace {

using Zusage = Seitenfluss::Zusage;

bool OhneFehler(const Einrichter::Schritte& schritte) {
    for (const auto& s : schritte)
        if (s.Stand == SchrittStand::Fehler) return false;
    return true;
}

}  // namespace

StandSeite::StandSeite(const std::shared_ptr<Hauptfenster>& fenster, const std::optional<einrichtung::Zustand>& z)
    : Fenster(fenster) {
    if (!z) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "z");
    if (!fenster) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "fenster");
    Zustand = *z;
    GefundeneEinladung = fenster->GefundeneEinladung;
    const auto& zs = Zustand;

    Spalte = std::make_shared<ui::StackPanel>();
    Spalte->SetValue(ui::StackPanel::SpacingProperty(), 10.0);
    Spalte->SetValue(ui::FrameworkElement::MarginProperty(), ui::Thickness{20, 20, 20, 20});
    Schritte = std::make_shared<SchrittListe>();
    auto& kinder = Spalte->Children();

    kinder.Add(Bausteine::Ueberschrift("Steuerhof auf diesem Rechner"));
    kinder.Add(Zeile(zs.DienstErreichbar, "Steuerhof erreichbar", zs.Adresse.value_or("")));
    kinder.Add(Zeile(zs.SchluesselGueltig, "Schlüssel gültig",
                     zs.Ich ? "von " + zs.Ich->Besitzer : std::string("in der Verwaltung prüfen oder ersetzen")));
    kinder.Add(Zeile(zs.HelferLaeuft, "Helfer läuft", zs.Rechner.value_or("")));
    kinder.Add(Zeile(zs.PluginEingetragen, "Plugin eingetragen", "orvane-steuerhof in Claude Code"));
    if (zs.SchluesselGueltig && (!zs.HelferLaeuft || !zs.PluginEingetragen)) {
        kinder.Add(Bausteine::Hinweis(
            "Die Installation ist nicht vollständig. Adresse und Schlüssel sind gesichert – hier geht es weiter."));
        kinder.Add(Bausteine::Knopf("Installation abschliessen", [this] {
            auto einrichter = this->fenster()->Einrichter;
            LaufAsync([einrichter](const Einrichter::Melder& melder, std::stop_token halt) {
                return einrichter->FortsetzenAsync(melder, halt);
            });
        }));
    }
    kinder.Add(Zeile(zs.Fassung.has_value(), "Fassung",
                     zs.Fassung ? *zs.Fassung + " – neue Fassungen kommen von selbst (Wächter)"
                                : std::string("ohne Wächter: einmal neu installieren")));
    if (zs.Ich) {
        auto projekte = zs.Ich->Projekte ? zs.Ich->Projekte : std::make_shared<const std::vector<modell::ProjektRecht>>();
        auto repos = zs.Repos ? zs.Repos : std::make_shared<const std::map<std::string, std::optional<std::string>>>();
        auto bauen = zs.Bauen ? zs.Bauen : std::make_shared<const std::vector<std::string>>();
        Auswahl = std::make_shared<AuswahlTeil>(fenster, zs.Rechner ? *zs.Rechner : Einrichter::Rechnername(std::nullopt),
                                                projekte, repos, bauen, fenster->VorschriftenLeser, zs.AlleBauen);
        kinder.Add(Auswahl);
        kinder.Add(Bausteine::Knopf("Speichern", [this] {
            auto einrichter = this->fenster()->Einrichter;
            const std::optional<std::string> rechner = Auswahl->Rechnerfeld->Text();
            auto repos = Auswahl->Repos();
            auto bauen = Auswahl->Bauen();
            const bool alle = Auswahl->AlleBauen();
            LaufAsync([einrichter, rechner, repos, bauen, alle](const Einrichter::Melder& melder, std::stop_token halt) {
                return einrichter->AuswahlSpeichernAsync(rechner, repos, bauen, melder, alle, halt);
            });
        }));
    }
    kinder.Add(Bausteine::Ueberschrift("Schlüssel ersetzen"));
    kinder.Add(Bausteine::Hinweis("Etwa nachdem der alte Schlüssel in der Verwaltung gelöscht wurde. Der neue wird erst "
                                  "geprüft, dann eingetragen."));
    NeuerSchluessel = std::make_shared<ui::PasswordBox>();
    kinder.Add(Bausteine::Feld("Neuer Schlüssel", NeuerSchluessel));
    kinder.Add(Bausteine::Knopf("Schlüssel ersetzen", [this] {
        auto einrichter = this->fenster()->Einrichter;
        const std::string adresse = Zustand.Adresse.value_or("");
        const std::string schluessel(NeuerSchluessel->Password().Ansicht());
        LaufAsync([einrichter, adresse, schluessel](const Einrichter::Melder& melder, std::stop_token halt) {
            return einrichter->SchluesselErsetzenAsync(adresse, schluessel, melder, halt);
        });
    }));
    if (GefundeneEinladung) {
        kinder.Add(Bausteine::Ueberschrift("Einladung"));
        kinder.Add(Bausteine::Hinweis("Neben der Einrichtung liegt eine Einladung für " + GefundeneEinladung->Dienst +
                                      ". Damit neu anmelden ersetzt Adresse und Schlüssel, sobald der neue Antrag "
                                      "zugelassen ist."));
        kinder.Add(Bausteine::Knopf("Mit dieser Einladung neu anmelden", [this] {
            auto f = this->fenster();
            auto seite = std::make_shared<AnmeldeSeite>(f, std::nullopt);
            f->ZeigeSeite(seite);
            seite->EinladungAsync(f->GefundeneEinladung, f->EinladungsPfad);
        }));
    }
    kinder.Add(Bausteine::Ueberschrift("Steuerhof wechseln"));
    kinder.Add(Bausteine::Knopf("Anderen Steuerhof verwenden …", [this] {
        auto f = this->fenster();
        f->ZeigeSeite(std::make_shared<AnmeldeSeite>(f, Zustand));
    }));
    kinder.Add(Bausteine::Ueberschrift("Entfernen"));
    kinder.Add(Bausteine::Hinweis("Entfernt Wächter, Helfer, MCP-Server, alle Fassungen, Autostart, Plugin und die "
                                  "Einstellungen samt Schlüssel von diesem Rechner. Repos bleiben unberührt."));
    kinder.Add(Bausteine::Knopf("Deinstallieren", [this] { DeinstallierenAsync(); }));
    kinder.Add(Schritte);
    SetzeContent(ui::Inhalt(std::static_pointer_cast<ui::UIElement>(Spalte)));
}

std::shared_ptr<StandSeite> StandSeite::selbst() { return std::static_pointer_cast<StandSeite>(shared_from_this()); }

std::shared_ptr<Hauptfenster> StandSeite::fenster() const {
    auto f = Fenster.lock();
    if (!f) throw plattform::UngueltigeOperation("Das Fenster der Seite ist geschlossen.");
    return f;
}

std::shared_ptr<ui::TextBlock> StandSeite::Zeile(bool gut, const std::string& text, const std::string& detail) {
    return Bausteine::Text((gut ? "✓ " : "✗ ") + text + (detail.empty() ? "" : " – " + detail));
}

std::vector<ui::Visual*> StandSeite::Alle(ui::Visual* visual) {
    std::vector<ui::Visual*> alle;
    std::vector<ui::Visual*> offen;
    if (visual) offen.push_back(visual);
    while (!offen.empty()) {
        auto* v = offen.back();
        offen.pop_back();
        alle.push_back(v);
        for (int i = v->VisualChildrenCount() - 1; i >= 0; --i) offen.push_back(v->GetVisualChild(i));
    }
    return alle;
}

StandSeite::Fertig StandSeite::LaufAsync(Arbeit arbeit) {
    Zusage fertig = laeufe_.Beginne(selbst());
    Schritte->Children().Clear();
    auto melder = Schritte->Melder();
    Seitenfluss::Nach(ui::ImHintergrund([arbeit = std::move(arbeit), melder](std::stop_token halt) { return arbeit(melder, halt); }),
                      [seite = Seitenfluss::Schwach(selbst()), fertig](const Einrichter::Schritte& schritte) mutable {
                          if (!OhneFehler(schritte)) {
                              fertig.SetzeWert({});
                              return;
                          }
                          Seitenfluss::Weiterreichen(seite->fenster()->LadeAsync(), fertig);
                      });
    return fertig.GibErwartung();
}

StandSeite::Fertig StandSeite::DeinstallierenAsync() {
    auto f = this->fenster();
    Zusage fertig = laeufe_.Beginne(selbst());
    Seitenfluss::Nach(f->Bestaetigung(Frage), [seite = Seitenfluss::Schwach(selbst()), fertig](bool ja) mutable {
        if (!ja) {
            fertig.SetzeWert({});
            return;
        }
        seite->Schritte->Children().Clear();
        auto einrichter = seite->fenster()->Einrichter;
        auto melder = seite->Schritte->Melder();
        // The steps are not judged: whatever failed stays in view above the closing hint.
        Seitenfluss::Nach(ui::ImHintergrund([einrichter, melder](std::stop_token halt) {
                              return einrichter->DeinstallierenAsync(melder, halt);
                          }),
                          [seite, fertig](const Einrichter::Schritte&) mutable {
                              for (auto* v : Alle(seite->Spalte.get()))
                                  if (auto* knopf = dynamic_cast<ui::Button*>(v))
                                      knopf->SetValue(ui::UIElement::IsEnabledProperty(), false);
                              const auto& rechner = seite->Zustand.Rechner;
                              seite->Schritte->Children().Add(Bausteine::Hinweis(
                                  "Den Schlüssel in der Verwaltung des Steuerhofs löschen" +
                                  (rechner && !rechner->empty() ? " („" + *rechner + "“)." : std::string("."))));
                              std::weak_ptr<Hauptfenster> fenster = seite->Fenster;
                              seite->Schritte->Children().Add(Bausteine::Knopf("Schliessen", [fenster] {
                                  if (auto f = fenster.lock()) f->Close();
                              }));
                              fertig.SetzeWert({});
                          });
    });
    return fertig.GibErwartung();
}

}  // namespace orvane::einrichtung
