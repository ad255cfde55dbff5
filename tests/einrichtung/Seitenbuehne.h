#pragma once

// The setup program's main window on the fixture's computer, in a headless window: the real
// install engine with the Linux registration through the stand-in systemctl, the real key check
// and admission client against the stand-in service, and a dispatcher clock the test moves by
// hand, so that polling intervals pass without sleeping. Background work (HTTP, processes) runs
// for real; `WarteBis` works off the dispatcher until a condition holds.
//
// Pictures are compared with reviewed ones in tests/daten/einrichtung/ (ORVANE_GOLDEN_NEU=1
// writes them instead). Elements whose text depends on the run (the stand-in's port, temporary
// folders) are painted over before the comparison.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "einrichtung/AnmeldeSeite.h"
#include "einrichtung/Einrichter.h"
#include "einrichtung/Hauptfenster.h"
#include "einrichtung/Orte.h"
#include "einrichtung/Prozesse.h"
#include "einrichtung/Pruefung.h"
#include "einrichtung/Rechnerscan.h"
#include "einrichtung/RepoSuche.h"
#include "einrichtung/StandSeite.h"
#include "einrichtung/Systemart.h"
#include "einrichtung/Systemdienste.h"
#include "tests/attrappen/Einrichtungsfixtur.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/ui/Goldbild.h"
#include "tests/ui/controls/Steuerhilfen.h"
#include "ui/controls/Button.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/TextBox.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSteuerung.h"
#include "ui/kern/Dispatcher.h"
#include "ui/kern/Uhr.h"

namespace orvane::einrichtung::test {

// The dispatchers' clock, moved by the test.
class Handuhr final : public ui::Uhr {
public:
    std::int64_t Jetzt() override { return zeit_; }
    void WeckeUm(std::int64_t faellig, ui::Dispatcher& dispatcher) override {
        std::lock_guard lock(sperre_);
        faellig_ = faellig;
        dispatcher_ = &dispatcher;
    }
    void Loese(ui::Dispatcher&) override {
        std::lock_guard lock(sperre_);
        dispatcher_ = nullptr;
    }
    void Vor(std::chrono::milliseconds dauer) {
        zeit_ += dauer.count();
        ui::Dispatcher* d = nullptr;
        {
            std::lock_guard lock(sperre_);
            if (faellig_ <= zeit_) d = dispatcher_;
        }
        if (d) d->WeckePruefung();
    }

private:
    std::atomic<std::int64_t> zeit_{1000};
    std::mutex sperre_;
    std::int64_t faellig_ = NichtsGestellt;
    ui::Dispatcher* dispatcher_ = nullptr;
};

class Seitenbuehne {
public:
    static constexpr double Breite = 640;
    static constexpr double Hoehe = 1500;

    using Vorschlaege = Hauptfenster::Vorschlaege;

    // `vorschlaege` null: the folder search below the fake home, as the program does it.
    explicit Seitenbuehne(Vorschlaege vorschlaege = {}, double hoehe = Hoehe) {
        if (!vorschlaege)
            vorschlaege = [heim = rechner.Heim().string()](const std::vector<std::string>& projekte) {
                return RepoSuche::Vorschlaege(projekte, RepoSuche::StandardWurzeln(Systemart::Linux, heim),
                                              RepoSuche::Origin);
            };
        Fenster = std::make_shared<Hauptfenster>(
            Einrichter, Pruefung, std::move(vorschlaege),
            [](const std::vector<std::string>& ordner) { return RepoSuche::Vorschriften(ordner); },
            [this](const std::string& frage) {
                Fragen.push_back(frage);
                ui::Zusage<bool> antwort;
                antwort.SetzeWert(Ja);
                return antwort.GibErwartung();
            });
        // A scan that finds no agent programs and probes no server beside the stand-ins.
        Fenster->Rechnerscan = std::make_shared<einrichtung::Rechnerscan>(
            prozesse, std::nullopt, [](const ki::KiProgramm&) { return ki::KiAufruf{}; });
        Fenster->SetValue(ui::TextElement::SchriftbibliothekProperty(), ui::test::DejaVuBibliothek());
        host.Starte([this] { Fenster->Show(host); });
        steuerung.SetzeGroesse(Host(), Breite, hoehe);
        steuerung.Aenderung(Host(), ui::FensterAenderungsArt::Groesse);
        Zeichne();
    }
    ~Seitenbuehne() {
        if (!steuerung.Fenster().empty()) steuerung.Fenster().back()->Dispose();
        dispatcher->Dispose();
    }
    Seitenbuehne(const Seitenbuehne&) = delete;
    Seitenbuehne& operator=(const Seitenbuehne&) = delete;

    ui::HeadlessFenster& Host() { return *steuerung.Fenster().front(); }

    void Zeichne() {
        dispatcher->Abarbeiten();
        steuerung.Takte(Host(), uhr->Jetzt());
    }
    // Works off the dispatcher and draws until `bedingung` holds; false after 30 s.
    bool WarteBis(const std::function<bool()>& bedingung) {
        const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            Zeichne();
            if (bedingung()) return true;
            if (std::chrono::steady_clock::now() > ende) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Works off the dispatcher and draws for `dauer` of real time: for answers that must not come.
    void Ruhe(std::chrono::milliseconds dauer = std::chrono::milliseconds(300)) {
        const auto ende = std::chrono::steady_clock::now() + dauer;
        while (std::chrono::steady_clock::now() < ende) {
            Zeichne();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Zeichne();
    }
    // Lets the dispatcher clock run on and works off what falls due.
    void Vor(std::chrono::milliseconds dauer) {
        uhr->Vor(dauer);
        Zeichne();
    }

    template <class T>
    std::shared_ptr<T> Seite() const {
        return std::dynamic_pointer_cast<T>(Fenster->Seite);
    }

    // Every element of type T below the page, in tree order.
    template <class T>
    std::vector<T*> Alle() const {
        std::vector<T*> gefunden;
        if (!Fenster->Seite) return gefunden;
        for (auto* v : StandSeite::Alle(Fenster->Seite.get()))
            if (auto* t = dynamic_cast<T*>(v)) gefunden.push_back(t);
        return gefunden;
    }
    ui::Button* Knopf(const std::string& text) const {
        for (auto* k : Alle<ui::Button>())
            if (const auto* inhalt = k->Content().AlsText(); inhalt && *inhalt == text) return k;
        return nullptr;
    }
    // The texts of all text blocks below the page that are not a button's caption.
    std::vector<std::string> Texte() const {
        std::vector<std::string> texte;
        for (auto* t : Alle<ui::TextBlock>()) {
            bool imKnopf = false;
            for (auto* v = t->VisualParent(); v && !imKnopf; v = v->VisualParent())
                imKnopf = dynamic_cast<ui::Button*>(v) != nullptr;
            if (!imKnopf && !t->Text().empty()) texte.push_back(t->Text());
        }
        return texte;
    }
    bool Zeigt(const std::string& text) const {
        for (const auto& t : Texte())
            if (t == text) return true;
        return false;
    }
    bool ZeigtAnfang(const std::string& anfang) const {
        for (const auto& t : Texte())
            if (t.rfind(anfang, 0) == 0) return true;
        return false;
    }

    // The text blocks whose text names something of this run: the temporary folders, the
    // stand-in's address or this computer's network name.
    std::vector<ui::UIElement*> Laufabhaengig() const {
        const std::vector<std::string> teile = {rechner.Heim().parent_path().string(),
                                                rechner.Dienst.Adresse().substr(0, rechner.Dienst.Adresse().size() - 1),
                                                Einrichter::Rechnername(std::nullopt)};
        std::vector<ui::UIElement*> gefunden;
        for (auto* t : Alle<ui::TextBlock>())
            for (const auto& teil : teile)
                if (t->Text().find(teil) != std::string::npos) {
                    gefunden.push_back(t);
                    break;
                }
        return gefunden;
    }

    // A click at the element's centre through the headless driver.
    void Klicke(ui::UIElement* element) {
        ASSERT_NE(element, nullptr);
        const auto ort = ui::Visual::Transformiere(element->LokalZuWurzel(),
                                                   ui::Rect{0, 0, element->Lage().Width, element->Lage().Height});
        steuerung.Klicke(Host(), ort.X + ort.Width / 2, ort.Y + ort.Height / 2, uhr->Jetzt());
        Zeichne();
    }
    void Klicke(const std::string& knopf) {
        auto* k = Knopf(knopf);
        ASSERT_NE(k, nullptr) << knopf;
        ASSERT_TRUE(k->IsEnabled()) << knopf;
        Klicke(k);
    }

    // Empty when the window's picture equals tests/daten/einrichtung/<name>.png once the
    // elements in `verdeckt` are painted over.
    std::string VergleicheMitGolden(const std::string& name, const std::vector<ui::UIElement*>& verdeckt = {}) {
        Vor(std::chrono::seconds(1));  // transitions started before reach their end
        const auto& flaeche = steuerung.LetzteFlaeche(Host());
        if (!flaeche) return "Nichts gezeichnet.";
        std::vector<ui::Color> bild(flaeche->Pixel.size());
        for (std::size_t i = 0; i < bild.size(); ++i) bild[i] = ui::test::Gerade(flaeche->Pixel[i]);
        Verdecke(bild, flaeche->Breite(), flaeche->Hoehe(), verdeckt);
        return ui::test::VergleicheMitGolden(Golden(name), bild, flaeche->Breite(), flaeche->Hoehe());
    }
    static std::string Golden(const std::string& name) {
        return std::string(orvane::orte::Testdaten) + "/einrichtung/" + name + ".png";
    }
    // Paints the elements' boxes over in one colour.
    static void Verdecke(std::vector<ui::Color>& bild, int breite, int hoehe, const std::vector<ui::UIElement*>& verdeckt) {
        for (auto* e : verdeckt) {
            const auto r = ui::Visual::Transformiere(e->LokalZuWurzel(), ui::Rect{0, 0, e->Lage().Width, e->Lage().Height});
            for (int y = std::max(0, static_cast<int>(r.Y)); y < std::min(hoehe, static_cast<int>(r.Y + r.Height + 1)); ++y)
                for (int x = std::max(0, static_cast<int>(r.X)); x < std::min(breite, static_cast<int>(r.X + r.Width + 1)); ++x)
                    bild[static_cast<std::size_t>(y) * static_cast<std::size_t>(breite) + static_cast<std::size_t>(x)] =
                        ui::Color{255, 255, 0, 255};
        }
    }

    attrappen::Einrichtungsfixtur rechner{orvane::orte::SystemctlAttrappe};
    std::shared_ptr<Handuhr> uhr = std::make_shared<Handuhr>();
    std::shared_ptr<ui::Dispatcher> dispatcher = ui::Dispatcher::Erzeuge(uhr);
    Orte orte = Orte::Aktuell();
    Prozesse prozesse{Systemart::Linux};
    std::unique_ptr<ISystemdienste> dienste = Systemdienste::Fuer(Systemart::Linux, orte, prozesse);
    std::shared_ptr<const einrichtung::Pruefung> Pruefung = std::make_shared<const einrichtung::Pruefung>();
    std::shared_ptr<einrichtung::Einrichter> Einrichter = std::make_shared<einrichtung::Einrichter>(
        orte, *dienste, prozesse, *Pruefung, rechner.Paket().string(), [](std::stop_token) { return true; },
        Systemart::Linux);
    // The answer of the Ja/Nein question, and the questions asked.
    bool Ja = true;
    std::vector<std::string> Fragen;
    ui::HeadlessSteuerung steuerung;
    ui::HeadlessHost host;
    std::shared_ptr<Hauptfenster> Fenster;
};

}  // namespace orvane::einrichtung::test
