#include "einrichtung/AnmeldeSeite.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "einrichtung/AuswahlTeil.h"
#include "einrichtung/Bausteine.h"
#include "einrichtung/Einladungsdatei.h"
#include "einrichtung/Einstellungsdatei.h"
#include "einrichtung/Hauptfenster.h"
#include "einrichtung/Rechte.h"
#include "einrichtung/SchrittListe.h"
#include "einrichtung/Seitenfluss.h"
#include "modell/bau/Bauvorschriften.h"
#include "modell/mcp/Aufnahmen.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "ui/controls/Button.h"
#include "ui/controls/PasswordBox.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/TextBox.h"
#include "ui/elemente/StackPanel.h"
#include "ui/text/satz/GeneralCategory.h"
#include "ui/text/satz/GeneralCategoryTable.h"

namespace orvane::einrichtung {

namespace {

using Zusage = Seitenfluss::Zusage;

// Runs the page's own write of a field with `flag` set, so that the change handler the write
// triggers sees it; the flag is cleared also when the write throws.
template <class F>
void Gesetzt(bool& flag, F schreibe) {
    flag = true;
    struct Zurueck {
        bool& Flag;
        ~Zurueck() { Flag = false; }
    } zurueck{flag};
    schreibe();
}

// The signed-in account, not an effective user a set-uid start may have given us.
std::string Anmeldename() {
    if (const passwd* eintrag = ::getpwuid(::getuid()); eintrag && eintrag->pw_name) return eintrag->pw_name;
    if (const char* name = std::getenv("USER")) return name;
    return {};
}

std::string Zweistellig(int zahl) {
    char puffer[8];
    std::snprintf(puffer, sizeof puffer, "%02d", zahl);
    return puffer;
}

// "dd.MM.yyyy HH:mm" in this computer's local time.
std::string Ortszeit(const plattform::DatumZeit& zeitpunkt) {
    const auto lokal = zeitpunkt.Lokal();
    char jahr[8];
    std::snprintf(jahr, sizeof jahr, "%04d", lokal.Jahr());
    return Zweistellig(lokal.Tag()) + "." + Zweistellig(lokal.Monat()) + "." + jahr + " " + Zweistellig(lokal.Stunde()) +
           ":" + Zweistellig(lokal.Minute());
}

std::string Verbunden(const std::vector<std::string>& teile) {
    std::string text;
    for (const auto& teil : teile) text += (text.empty() ? "" : ", ") + teil;
    return text;
}

// What a pick-up brought: nothing when the attempt failed on the way (network, time-out, JSON),
// else the service's answer, null for a request it no longer knows.
using Abholversuch = std::optional<std::optional<modell::AufnahmeAbholung>>;

}  // namespace

AnmeldeSeite::AnmeldeSeite(const std::shared_ptr<Hauptfenster>& fenster, const std::optional<Zustand>& bisher)
    : Fenster(fenster), Bisher(bisher) {
    if (!fenster) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "fenster");
    Spalte = std::make_shared<ui::StackPanel>();
    Spalte->SetValue(ui::StackPanel::SpacingProperty(), 10.0);
    Spalte->SetValue(ui::FrameworkElement::MarginProperty(), ui::Thickness{20, 20, 20, 20});

    Adressfeld = std::make_shared<ui::TextBox>();
    Adressfeld->SetValue(ui::TextBoxBase::PlaceholderTextProperty(), std::optional<std::string>("https://…"));
    if (!Bisher && fenster->StartAdresse) Adressfeld->SetzeText(*fenster->StartAdresse);
    Schluesselfeld = std::make_shared<ui::PasswordBox>();
    Pruefmeldung = Bausteine::Text("");
    AuswahlPlatz = std::make_shared<ui::StackPanel>();
    AuswahlPlatz->SetValue(ui::StackPanel::SpacingProperty(), 8.0);
    Installierknopf = Bausteine::Knopf("Installieren", [this] { InstallierenAsync(); });
    Installierknopf->SetValue(ui::UIElement::IsEnabledProperty(), false);
    Schritte = std::make_shared<SchrittListe>();
    EinladungText = Bausteine::Text("");

    auto& kinder = Spalte->Children();
    kinder.Add(Bausteine::Ueberschrift(Bisher ? "Anderen Steuerhof verwenden" : "Steuerhof auf diesem Rechner einrichten"));
    kinder.Add(EinladungText);
    kinder.Add(Bausteine::Hinweis("Adresse und Schlüssel bekommst du von dem, der den Steuerhof betreibt (Schlüssel aus "
                                  "der Verwaltung des Steuerhofs)."));
    kinder.Add(Bausteine::Feld("Adresse des Steuerhofs", Adressfeld));
    kinder.Add(Bausteine::Feld("Schlüssel", Schluesselfeld));
    kinder.Add(Bausteine::Knopf("Prüfen", [this] { PruefenAsync(); }));
    if (!Bisher) {
        kinder.Add(Bausteine::Hinweis(
            "Noch kein Schlüssel? Dann die Aufnahme beantragen: Die Einrichtung schickt dem Steuerhof, welche Werkzeuge "
            "und welche KI dieser Rechner hat, und zeigt einen Code. Sobald der Rechner freigegeben ist, kommt der "
            "Schlüssel von selbst."));
        Antragsknopf = Bausteine::Knopf("Aufnahme beantragen", [this] { BeantragenAsync(); });
        kinder.Add(Antragsknopf);
        AntragText = Bausteine::Text("");
        kinder.Add(AntragText);
        kinder.Add(Bausteine::Hinweis("Eingeladen worden? Dann hier den Einladungslink einfügen – Adresse und Rechte "
                                      "kommen aus der Einladung."));
        Linkfeld = std::make_shared<ui::TextBox>();
        Linkfeld->SetValue(ui::TextBoxBase::PlaceholderTextProperty(),
                           std::optional<std::string>("https://…/einladung#…"));
        kinder.Add(Bausteine::Feld("Einladungslink", Linkfeld));
        kinder.Add(Bausteine::Knopf("Einladungslink einfügen", [this] { LinkUebernehmenAsync(); }));
    }
    kinder.Add(Pruefmeldung);
    kinder.Add(AuswahlPlatz);
    kinder.Add(Installierknopf);
    kinder.Add(Schritte);
    SetzeContent(ui::Inhalt(std::static_pointer_cast<ui::UIElement>(Spalte)));

    // Wired after the start address went in, as the page starts in the empty state anyway.
    Adressfeld->AddHandler(ui::TextBoxBase::TextChangedEvent(),
                           ui::TextBoxBase::TextChangedEvent()->NeuerHandler(
                               [this](ui::OrvaneObject*, ui::RoutedEventArgs&) { adresseGeaendert(); }));
    Schluesselfeld->AddHandler(ui::PasswordBox::PasswordChangedEvent(),
                               ui::PasswordBox::PasswordChangedEvent()->NeuerHandler(
                                   [this](ui::OrvaneObject*, ui::RoutedEventArgs&) { schluesselGeaendert(); }));
}

std::shared_ptr<AnmeldeSeite> AnmeldeSeite::selbst() {
    return std::static_pointer_cast<AnmeldeSeite>(shared_from_this());
}

std::shared_ptr<Hauptfenster> AnmeldeSeite::fenster() const {
    auto f = Fenster.lock();
    if (!f) throw plattform::UngueltigeOperation("Das Fenster der Seite ist geschlossen.");
    return f;
}

std::string AnmeldeSeite::schluessel() const { return std::string(Schluesselfeld->Password().Ansicht()); }

void AnmeldeSeite::pruefungVerwerfen() {
    Pruefmeldung->SetzeText("");
    GepruefteAdresse.reset();
    Auswahl.reset();
    AuswahlPlatz->Children().Clear();
    Installierknopf->SetValue(ui::UIElement::IsEnabledProperty(), false);
}

void AnmeldeSeite::adresseGeaendert() {
    ++Zaehler;
    pruefungVerwerfen();
    // The edit ends a waiting request, so a new one can be filed.
    antragFreigeben();
    if (!SetztAdresse && EinladungsCode) {
        EinladungsCode.reset();
        EingeladenerRechner.reset();
        EinladungText->SetzeText("");
    }
}

void AnmeldeSeite::schluesselGeaendert() {
    if (SetztSchluessel) return;
    pruefungVerwerfen();
    antragFreigeben();
}

void AnmeldeSeite::antragFreigeben() {
    if (Antragsknopf) Antragsknopf->SetValue(ui::UIElement::IsEnabledProperty(), true);
}

std::string AnmeldeSeite::RechnerFuerAntrag(std::string_view name) {
    std::string behalten;
    for (char c : name) {
        const bool erlaubt = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                             c == '.' || c == '_';
        if (erlaubt && behalten.size() < RechnerLaenge) behalten += c;
    }
    return behalten.empty() ? std::string(KeinRechner) : behalten;
}

std::optional<std::string> AnmeldeSeite::PersonFuerAntrag(std::string_view name) {
    using K = ui::GeneralCategory;
    std::string behalten;
    std::size_t zeichen = 0;
    for (std::size_t pos = 0; pos < name.size() && zeichen < PersonLaenge;) {
        const char32_t c = plattform::Text::NaechstesZeichen(name, pos);
        const auto art = ui::GeneralCategoryTable::Of(static_cast<std::int32_t>(c));
        const bool erlaubt = art == K::Lu || art == K::Ll || art == K::Lt || art == K::Lm || art == K::Lo ||
                             art == K::Nd || c == U'-' || c == U' ' || c == U'.' || c == U'_';
        if (!erlaubt) continue;
        plattform::Text::HaengeAn(behalten, c);
        ++zeichen;
    }
    if (behalten.empty()) return std::nullopt;
    return behalten;
}

AnmeldeSeite::Fertig AnmeldeSeite::PruefenAsync() {
    auto f = fenster();
    Zusage fertig = laeufe_.Beginne(selbst());
    Pruefmeldung->SetzeText("Prüfe …");
    const std::string adresse = Adressfeld->Text();
    const std::string key = schluessel();
    auto pruefung = f->Pruefung;
    Seitenfluss::Nach(ui::ImHintergrund([pruefung, adresse, key](std::stop_token halt) { return pruefung->PruefeAsync(adresse, key, halt); }),
         [seite = Seitenfluss::Schwach(selbst()), adresse, key, fertig](const Pruefergebnis& r) mutable {
             const auto f = seite->fenster();
             // A result for what the fields no longer hold would let "Installieren" take an
             // address or key that was never checked.
             if (seite->Adressfeld->Text() != adresse || seite->schluessel() != key) {
                 fertig.SetzeWert({});
                 return;
             }
             if (!r.Gueltig || !r.Ich) {
                 seite->pruefungVerwerfen();
                 seite->Pruefmeldung->SetzeText("✗ " + r.Fehler.value_or(""));
                 fertig.SetzeWert({});
                 return;
             }
             const auto& bisher = seite->Bisher;
             seite->Pruefmeldung->SetzeText("✓ Schlüssel von " + r.Ich->Besitzer);
             auto projekte = r.Ich->Projekte ? r.Ich->Projekte : std::make_shared<const std::vector<modell::ProjektRecht>>();
             std::vector<std::string> namen;
             for (const auto& p : *projekte) namen.push_back(p.Projekt);
             std::map<std::string, std::optional<std::string>> ordner;
             if (f->OrdnerVorschlaege)
                 for (auto& [projekt, pfad] : f->OrdnerVorschlaege(namen)) ordner[projekt] = pfad;
             if (bisher && bisher->Repos)
                 for (const auto& [projekt, pfad] : *bisher->Repos) ordner[projekt] = pfad;
             const std::string rechner = bisher && bisher->Rechner ? *bisher->Rechner
                                         : seite->EingeladenerRechner ? *seite->EingeladenerRechner
                                                                      : Einrichter::Rechnername(std::nullopt);
             auto bauen = bisher && bisher->Bauen ? bisher->Bauen : std::make_shared<const std::vector<std::string>>();
             auto auswahl = std::make_shared<AuswahlTeil>(
                 f, rechner, projekte, std::make_shared<const std::map<std::string, std::optional<std::string>>>(ordner),
                 bauen, f->VorschriftenLeser, bisher && bisher->AlleBauen);
             seite->AuswahlPlatz->Children().Clear();
             seite->AuswahlPlatz->Children().Add(auswahl);
             seite->Auswahl = std::move(auswahl);
             seite->GepruefteAdresse = r.Adresse;
             seite->Installierknopf->SetValue(ui::UIElement::IsEnabledProperty(), true);
             fertig.SetzeWert({});
         });
    return fertig.GibErwartung();
}

AnmeldeSeite::Fertig AnmeldeSeite::InstallierenAsync() {
    Zusage fertig = laeufe_.Beginne(selbst());
    if (!Auswahl || !GepruefteAdresse) return Seitenfluss::Ende(fertig);
    auto f = fenster();
    Installierknopf->SetValue(ui::UIElement::IsEnabledProperty(), false);
    Schritte->Children().Clear();
    const Eingabe eingabe{.Adresse = *GepruefteAdresse,
                          .Schluessel = schluessel(),
                          .Rechner = Auswahl->Rechnerfeld->Text(),
                          .Repos = Auswahl->Repos(),
                          .Bauen = Auswahl->Bauen(),
                          .AlleBauen = Auswahl->AlleBauen()};
    auto einrichter = f->Einrichter;
    auto melder = Schritte->Melder();
    Seitenfluss::Nach(ui::ImHintergrund([einrichter, eingabe, melder](std::stop_token halt) {
             return einrichter->InstallierenAsync(eingabe, melder, halt);
         }),
         [seite = Seitenfluss::Schwach(selbst()), fenster = Fenster, fertig](const Einrichter::Schritte& schritte) mutable {
             bool fehler = false;
             for (const auto& s : schritte) fehler = fehler || s.Stand == SchrittStand::Fehler;
             seite->Schritte->Children().Add(Bausteine::Knopf(fehler ? "Erneut versuchen" : "Fertig", [fenster] {
                 if (auto f = fenster.lock()) f->LadeAsync();
             }));
             seite->Installierknopf->SetValue(ui::UIElement::IsEnabledProperty(), true);
             fertig.SetzeWert({});
         });
    return fertig.GibErwartung();
}

AnmeldeSeite::Fertig AnmeldeSeite::BeantragenAsync() {
    Zusage fertig = laeufe_.Beginne(selbst());
    std::optional<std::string> meldung;
    const auto adresse = Pruefung::Normalisiere(Adressfeld->Text(), meldung);
    if (!adresse) {
        AntragText->SetzeText("✗ " + meldung.value_or(""));
        return Seitenfluss::Ende(fertig);
    }
    auto f = fenster();
    const std::int32_t generation = ++Zaehler;
    Antragsknopf->SetValue(ui::UIElement::IsEnabledProperty(), false);
    AntragText->SetzeText("Prüfe, welche Werkzeuge und welche KI dieser Rechner hat …");
    auto scan = f->Rechnerscan;
    Seitenfluss::Nach(ui::ImHintergrund([scan](std::stop_token halt) { return scan->PruefeAsync(halt); }),
         [seite = Seitenfluss::Schwach(selbst()), adresse = *adresse, generation, fertig](const Rechnerscan::Ergebnis& befund) mutable {
             // Edited while the scan ran: the request would go to an address no longer typed.
             if (seite->Zaehler != generation) {
                 fertig.SetzeWert({});
                 return;
             }
             const std::string faehigkeiten = modell::Aufnahmen::Faehigkeiten(befund.first, befund.second);
             const std::string rechner =
                 RechnerFuerAntrag(seite->EingeladenerRechner ? *seite->EingeladenerRechner
                                                              : Einrichter::Rechnername(std::nullopt));
             const modell::AufnahmeEingang eingang{
                 .Rechner = rechner,
                 .System = std::string(modell::Bauvorschriften::EigenesSystem()),
                 .Person = PersonFuerAntrag(Anmeldename()),
                 .Werkzeuge = std::make_shared<const std::vector<modell::WerkzeugBefund>>(befund.first),
                 .Kis = std::make_shared<const std::vector<modell::KiAngebot>>(befund.second),
                 .Einladung = seite->EinladungsCode};
             auto kunde = seite->fenster()->Aufnahmekunde;
             Seitenfluss::Nach(ui::ImHintergrund([kunde, adresse, eingang](std::stop_token halt) { return kunde->StellenAsync(adresse, eingang, halt); }),
                  [seite, adresse, generation, faehigkeiten, rechner,
                   fertig](const Aufnahmekunde::Mit<modell::AufnahmeQuittung>& antwort) mutable {
                      // An edit or a newer request while this one was on its way: the page
                      // belongs to that one now.
                      if (seite->Zaehler != generation) {
                          fertig.SetzeWert({});
                          return;
                      }
                      if (!antwort.first) {
                          seite->AntragText->SetzeText("✗ Antrag nicht gestellt: " + antwort.second.value_or("") + "\n" +
                                                       faehigkeiten);
                          seite->Antragsknopf->SetValue(ui::UIElement::IsEnabledProperty(), true);
                          fertig.SetzeWert({});
                          return;
                      }
                      seite->AntragText->SetzeText(
                          "Code " + antwort.first->Code +
                          " – wartet auf Freigabe. Vergleiche den Code in der Verwaltung des Steuerhofs (oder sag ihn "
                          "der KI, die freigibt).\n" +
                          faehigkeiten);
                      Seitenfluss::Weiterreichen(seite->WartenAsync(adresse, *antwort.first, faehigkeiten, rechner,
                                                       [seite, generation] { return seite->Zaehler != generation; }),
                                    fertig);
                  });
         });
    return fertig.GibErwartung();
}

AnmeldeSeite::Fertig AnmeldeSeite::WartenAsync(const std::string& adresse, const modell::AufnahmeQuittung& quittung,
                                               const std::string& faehigkeiten, const std::string& rechner,
                                               std::function<bool()> ueberholt) {
    Zusage fertig = laeufe_.Beginne(selbst());
    if (ueberholt()) return Seitenfluss::Ende(fertig);
    auto f = fenster();
    auto kunde = f->Aufnahmekunde;
    Seitenfluss::Nach(Hauptfenster::Warte(f->Abholtakt), [seite = Seitenfluss::Schwach(selbst()), kunde, adresse, quittung, faehigkeiten, rechner,
                                             ueberholt, fertig](std::monostate) mutable {
        if (ueberholt()) {
            fertig.SetzeWert({});
            return;
        }
        Seitenfluss::Nach(ui::ImHintergrund([kunde, adresse, quittung](std::stop_token halt) -> Abholversuch {
                 try {
                     return kunde->AbholenAsync(adresse, quittung, halt);
                 } catch (const plattform::HttpFehler&) {
                 } catch (const plattform::AbbruchFehler&) {
                 } catch (const plattform::JsonFehler&) {
                 }
                 return std::nullopt;
             }),
             [seite, adresse, quittung, faehigkeiten, rechner, ueberholt, fertig](const Abholversuch& versuch) mutable {
                 auto nochmal = [&] {
                     Seitenfluss::Weiterreichen(seite->WartenAsync(adresse, quittung, faehigkeiten, rechner, ueberholt), fertig);
                 };
                 if (!versuch) return nochmal();
                 auto ende = [&](const std::string& text) {
                     seite->AntragText->SetzeText(text);
                     seite->Antragsknopf->SetValue(ui::UIElement::IsEnabledProperty(), true);
                     fertig.SetzeWert({});
                 };
                 const auto& antwort = *versuch;
                 using S = modell::AufnahmeStand;
                 if (!antwort)
                     return ende("✗ Der Steuerhof kennt den Antrag nicht mehr (verfallen oder Dienst neu gestartet) – "
                                 "bitte neu beantragen.");
                 if (antwort->Stand == S::Abgelehnt)
                     return ende(antwort->Grund ? "✗ Abgelehnt: " + *antwort->Grund : std::string("✗ Abgelehnt."));
                 if (antwort->Stand == S::Verfallen)
                     return ende("✗ " + antwort->Grund.value_or("Der Antrag ist verfallen – bitte neu beantragen."));
                 if (antwort->Schluessel) {
                     std::vector<std::string> projekte;
                     if (antwort->Projekte) projekte = *antwort->Projekte;
                     seite->AntragText->SetzeText("✓ Freigegeben für " + Verbunden(projekte) +
                                                  ". Jetzt Rechnername, Repo-Ordner und Bauvorschriften wählen, dann "
                                                  "Installieren.\n" +
                                                  faehigkeiten);
                     return Seitenfluss::Weiterreichen(seite->freigegeben(adresse, *antwort->Schluessel, rechner), fertig);
                 }
                 if (antwort->Stand == S::Abgeholt)
                     return ende("✗ Der Schlüssel wurde schon abgeholt – bitte neu beantragen.");
                 nochmal();
             });
    });
    return fertig.GibErwartung();
}

AnmeldeSeite::Fertig AnmeldeSeite::freigegeben(const std::string& adresse, const std::string& key,
                                               const std::string& rechner) {
    Gesetzt(SetztSchluessel, [&] { Schluesselfeld->SetzePassword(key); });
    try {
        Einstellungsdatei::Schreibe(fenster()->Einrichter->Ortsangaben().Datei(), adresse,
                                    std::string(plattform::Text::Getrimmt(key)), rechner, std::nullopt, std::nullopt,
                                    false);
    } catch (const plattform::EinAusgabeFehler& e) {
        AntragText->SetzeText(AntragText->Text() + "\n✗ Schlüssel nicht gesichert: " + e.what() +
                              " – jetzt gleich installieren.");
    } catch (const plattform::ZugriffVerweigert& e) {
        AntragText->SetzeText(AntragText->Text() + "\n✗ Schlüssel nicht gesichert: " + e.what() +
                              " – jetzt gleich installieren.");
    }
    if (EinladungsCode) {
        if (EinladungsPfad) Einladungsdatei::Loeschen(std::filesystem::path(*EinladungsPfad));
        EinladungsCode.reset();
    }
    return PruefenAsync();
}

AnmeldeSeite::Fertig AnmeldeSeite::LinkUebernehmenAsync() {
    const auto einladung = Einladungsdatei::AusLink(Linkfeld->Text());
    if (!einladung) {
        EinladungText->SetzeText(std::string(modell::EinladungDatei::KeinLink));
        return Seitenfluss::Ende(Zusage{});
    }
    return EinladungAsync(einladung, std::nullopt);
}

AnmeldeSeite::Fertig AnmeldeSeite::EinladungAsync(const std::optional<modell::EinladungDatei>& d,
                                                  const std::optional<std::string>& pfad) {
    if (!d) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "d");
    auto f = fenster();
    Zusage fertig = laeufe_.Beginne(selbst());
    Gesetzt(SetztAdresse, [&] { Adressfeld->SetzeText(d->Dienst); });
    EinladungText->SetzeText("Einladung wird geprüft …");
    auto kunde = f->Aufnahmekunde;
    const modell::EinladungDatei einladung = *d;
    Seitenfluss::Nach(ui::ImHintergrund([kunde, einladung](std::stop_token halt) { return kunde->EinladungAsync(einladung.Dienst, einladung.Code, halt); }),
         [seite = Seitenfluss::Schwach(selbst()), einladung, pfad, fertig](const Aufnahmekunde::Mit<modell::EinladungInfo>& antwort) mutable {
             if (!antwort.first) {
                 seite->EinladungText->SetzeText("✗ " + antwort.second.value_or("") +
                                                 " Ohne Einladung geht es mit einem Schlüssel oder „Aufnahme beantragen“ "
                                                 "weiter.");
                 fertig.SetzeWert({});
                 return;
             }
             const auto& info = *antwort.first;
             seite->EinladungsCode = einladung.Code;
             seite->EinladungsPfad = pfad;
             seite->EingeladenerRechner = info.Rechner;
             std::vector<std::string> rechte;
             if (info.Projekte)
                 for (const auto& p : *info.Projekte) rechte.push_back(p.Projekt + " (" + Rechte::Wort(p.Recht) + ")");
             seite->EinladungText->SetzeText("✓ Einladung für " + info.Person +
                                             (info.Rechner && !info.Rechner->empty() ? " · Rechner " + *info.Rechner : std::string()) +
                                             " · gültig bis " + Ortszeit(info.Ablauf) +
                                             " · Rechte nach dem Zulassen: " + Verbunden(rechte));
             if (!seite->Antragsknopf) {
                 fertig.SetzeWert({});
                 return;
             }
             Seitenfluss::Weiterreichen(seite->BeantragenAsync(), fertig);
         });
    return fertig.GibErwartung();
}

}  // namespace orvane::einrichtung
