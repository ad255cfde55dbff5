#include "helfer/auftraege/Reiniger.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "helfer/auftraege/Sperrer.h"
#include "modell/ModellJson.h"
#include "modell/bau/Reinigung.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::BauZustand;
using modell::Reinigung;

namespace {

std::string ZweiStellen(int zahl) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", zahl);
    return text;
}

// "dd.MM. HH:mm" in local time.
std::string Kurzzeit(const plattform::DatumZeit& zeit) {
    auto lokal = zeit.Lokal();
    return ZweiStellen(lokal.Tag()) + "." + ZweiStellen(lokal.Monat()) + ". " + ZweiStellen(lokal.Stunde()) + ":" +
           ZweiStellen(lokal.Minute());
}

}  // namespace

Reiniger::Reiniger(std::shared_ptr<kunde::DienstKunde> dienst, std::string rechner, RepoSuche repoDesProjekts,
                   RepoListe checkouts, modell::Liste<std::string> wurzeln, fs::path zustandsordner,
                   ReinigerOptionen optionen)
    : dienst_(std::move(dienst)),
      rechner_(std::move(rechner)),
      repoDesProjekts_(std::move(repoDesProjekts)),
      checkouts_(std::move(checkouts)),
      wurzeln_(std::move(wurzeln)),
      zustandsordner_(std::move(zustandsordner)),
      optionen_(std::move(optionen)),
      uhr_(optionen_.Uhr ? *optionen_.Uhr : plattform::Uhr::System()) {
    if (!dienst_) throw plattform::ArgumentFehler("Der Reiniger braucht einen Dienstkunden.");
    if (!repoDesProjekts_ || !checkouts_) throw plattform::ArgumentFehler("Der Reiniger braucht die Suche der Repos.");
    if (!optionen_.Abstand) optionen_.Abstand = &Reinigung::Abstand;
    if (!optionen_.Halter)
        optionen_.Halter = [fehler = optionen_.Fehler](const std::vector<std::string>& pfade) {
            return Sperrer::WerAsync(pfade, {}, nullptr, fehler);
        };
    if (optionen_.Schritt <= std::chrono::milliseconds::zero())
        throw plattform::ArgumentFehler("Der Prüfabstand muss größer als null sein.");
}

Reiniger::~Reiniger() { Beende(); }

void Reiniger::Fehlermeldung(std::string_view meldung) const {
    if (optionen_.Fehler)
        optionen_.Fehler(meldung);
    else
        Fehlerausgabe::Schreibe(meldung);
}

void Reiniger::Melde(std::int64_t nr, BauZustand zustand, const std::string& text,
                     std::optional<std::int32_t> minuten, std::stop_token stop) const {
    dienst_->BauStandAsync(nr, zustand, text, minuten, std::move(stop));
}

// ---- Acceptance ----

void Reiniger::AnnehmenAsync(const modell::Bauauftrag& auftrag, std::stop_token stop) {
    // A second acceptance of a running order must not replace the state its run keeps.
    if (Laeuft(auftrag.Nr)) return;
    auto text = dienst_->EingabeAsync(auftrag.Nr, stop);
    auto eingabe = Reinigung::Lies(text ? std::optional<std::string_view>(*text) : std::nullopt);
    if (!eingabe) {
        Melde(auftrag.Nr, BauZustand::Fehlgeschlagen,
              "[Steuerhof] Die Eingabe des Reinigungsauftrags fehlt oder ist ungültig.", std::nullopt, stop);
        return;
    }
    const auto anzahl = eingabe->Ziele->size();
    Reinigungsstand stand{.Nr = auftrag.Nr,
                          .Projekt = auftrag.Projekt,
                          .Eingabe = text,
                          .Begonnen = uhr_.Jetzt().Utc(),
                          .Versuche = 0,
                          .Zeilen = modell::ListeVon(std::vector<std::string>(anzahl)),
                          .Geprueft = modell::ListeVon(std::vector<std::int32_t>{}),
                          .Zweige = modell::TabelleVon(std::map<std::string, std::string>{})};
    Speichern(stand);
    Melde(auftrag.Nr, BauZustand::Laeuft,
          "Reinige " + std::to_string(anzahl) + " Ziel(e) auf " + rechner_ + " …", ZeitlimitMinuten, stop);
    Starte(std::move(stand));
}

// ---- Runs ----

bool Reiniger::Starte(Reinigungsstand stand) {
    std::lock_guard sperre(laeufeMutex_);
    RaeumeBeendete();
    if (ende_.stop_requested() || laeufe_.contains(stand.Nr)) return false;
    const auto nr = stand.Nr;
    // The run's last step takes the lock, so it cannot remove its entry before it is stored.
    laeufe_.emplace(nr, std::thread([this, stand = std::move(stand), halt = ende_.get_token()]() mutable {
                        const auto nummer = stand.Nr;
                        LaufAsync(std::move(stand), halt);
                        std::lock_guard ende(laeufeMutex_);
                        auto eintrag = laeufe_.find(nummer);
                        if (eintrag == laeufe_.end()) return;
                        beendet_.push_back(std::move(eintrag->second));
                        laeufe_.erase(eintrag);
                    }));
    return true;
}

void Reiniger::RaeumeBeendete() {
    for (auto& faden : beendet_)
        if (faden.joinable()) faden.join();
    beendet_.clear();
}

bool Reiniger::Laeuft(std::int64_t nr) const {
    std::lock_guard sperre(laeufeMutex_);
    return laeufe_.contains(nr);
}

void Reiniger::Beende() {
    ende_.request_stop();
    WarteAufLaeufe();
}

void Reiniger::WarteAufLaeufe() {
    for (;;) {
        std::thread faden;
        {
            std::lock_guard sperre(laeufeMutex_);
            RaeumeBeendete();
            if (laeufe_.empty()) return;
            // Joined outside the lock: the run needs it for its last step.
            faden = std::move(laeufe_.begin()->second);
            laeufe_.erase(laeufe_.begin());
        }
        if (faden.joinable()) faden.join();
    }
}

void Reiniger::LaufAsync(Reinigungsstand stand, std::stop_token stop) {
    bool dateiBehalten = false;
    const auto eingabe =
        Reinigung::Lies(stand.Eingabe ? std::optional<std::string_view>(*stand.Eingabe) : std::nullopt);
    try {
        if (!eingabe) throw plattform::UngueltigeDaten("Die Eingabe des Reinigungsauftrags fehlt oder ist ungültig.");
        for (;;) {
            if (stop.stop_requested()) throw plattform::AbbruchFehler();
            auto auftrag = dienst_->BauauftragAsync(stand.Nr, stop);
            if (auftrag && auftrag->IstZuEnde()) break;

            stand.Versuche += 1;
            auto gesperrt = DurchgangAsync(stand, *eingabe, stop);
            Speichern(stand);
            auto bericht = Bericht(stand, eingabe);

            if (gesperrt.empty()) {
                bool angehalten = std::any_of(stand.Zeilen->begin(), stand.Zeilen->end(), [](const std::string& z) {
                    return z.rfind(Angehalten, 0) == 0;
                });
                if (angehalten)
                    Melde(stand.Nr, BauZustand::Fehlgeschlagen,
                          bericht + "\n[Reinigung] Nicht alles gereinigt: Angehaltenes prüfen und selbst entscheiden.",
                          std::nullopt, stop);
                else
                    Melde(stand.Nr, BauZustand::Fertig, bericht + "\n[Reinigung] Alles sauber.", std::nullopt, stop);
                break;
            }

            auto halter = optionen_.Halter(gesperrt);
            std::string halterTeil;
            if (!halter.empty()) {
                halterTeil = "\nGesperrt von: ";
                for (std::size_t i = 0; i < halter.size(); ++i) halterTeil += (i ? ", " : "") + halter[i];
                halterTeil += " (Prozesse werden nie beendet).";
            }
            auto jetzt = uhr_.Jetzt();
            auto abstand = optionen_.Abstand(stand.Versuche, jetzt - stand.Begonnen);
            if (!abstand) {
                auto stunden = std::chrono::duration_cast<std::chrono::hours>(Reinigung::LaengsteWartezeit.Spanne()).count();
                Melde(stand.Nr, BauZustand::Fehlgeschlagen,
                      bericht + GesperrtTeil(gesperrt) + halterTeil + "\n[Reinigung] Nach " +
                          std::to_string(stand.Versuche) + " Versuchen in " + std::to_string(stunden) +
                          " Stunden noch gesperrt – bitte die Prozesse schliessen und neu geben.",
                      std::nullopt, stop);
                break;
            }
            auto naechster = jetzt + *abstand;
            Melde(stand.Nr, BauZustand::Laeuft,
                  bericht + GesperrtTeil(gesperrt) + halterTeil + "\n[Reinigung] wartet auf gesperrte Dateien (Versuch " +
                      std::to_string(stand.Versuche) + "); nächster Versuch " + Kurzzeit(naechster) + ".",
                  std::nullopt, stop);
            if (WartenAsync(stand.Nr, naechster, stop)) break;
        }
    } catch (const plattform::AbbruchFehler&) {
        // The helper stops: the state file stays for the next start.
        dateiBehalten = true;
    } catch (...) {
        if (stop.stop_requested()) {
            dateiBehalten = true;
        } else {
            auto meldung = Fehlerausgabe::Meldung(std::current_exception());
            Fehlermeldung("Reinigung " + std::to_string(stand.Nr) + ": " + meldung);
            try {
                Melde(stand.Nr, BauZustand::Fehlgeschlagen, Bericht(stand, std::nullopt) + "\n[Steuerhof] " + meldung,
                      std::nullopt, stop);
            } catch (...) {
            }
        }
    }
    if (!dateiBehalten) Entfernen(stand.Nr);
}

bool Reiniger::WartenAsync(std::int64_t nr, plattform::DatumZeit bis, std::stop_token stop) {
    for (;;) {
        auto jetzt = uhr_.Jetzt();
        if (jetzt >= bis) return false;
        auto rest = std::chrono::ceil<std::chrono::milliseconds>((bis - jetzt).Spanne());
        if (!uhr_.Warte(std::min(rest, optionen_.Schritt), stop)) throw plattform::AbbruchFehler();
        auto auftrag = dienst_->BauauftragAsync(nr, stop);
        if (auftrag && auftrag->IstZuEnde()) return true;
    }
}

void Reiniger::Wiederaufnehmen() {
    std::error_code fehler;
    if (!fs::is_directory(zustandsordner_, fehler)) return;
    std::vector<fs::path> dateien;
    for (fs::directory_iterator it(zustandsordner_, fehler), ende; !fehler && it != ende; it.increment(fehler))
        if (it->path().extension() == ".json" && it->is_regular_file(fehler)) dateien.push_back(it->path());
    std::sort(dateien.begin(), dateien.end());
    for (const auto& datei : dateien) {
        try {
            auto stand = modell::ModellJson::Lies<std::optional<Reinigungsstand>>(plattform::Datei::LiesText(datei));
            if (!stand) continue;
            // A file from an older helper may lack its lists; a run needs them.
            if (!stand->Zeilen) stand->Zeilen = modell::ListeVon(std::vector<std::string>{});
            if (!stand->Geprueft) stand->Geprueft = modell::ListeVon(std::vector<std::int32_t>{});
            if (!stand->Zweige) stand->Zweige = modell::TabelleVon(std::map<std::string, std::string>{});
            Starte(std::move(*stand));
        } catch (const plattform::JsonFehler& e) {
            Fehlermeldung("Reinigung " + datei.string() + ": " + e.what());
        } catch (const plattform::EinAusgabeFehler& e) {
            Fehlermeldung("Reinigung " + datei.string() + ": " + e.what());
        } catch (const plattform::ZugriffVerweigert& e) {
            Fehlermeldung("Reinigung " + datei.string() + ": " + e.what());
        }
    }
}

// ---- Report ----

std::string Reiniger::Name(const modell::Reinigungsziel& ziel) {
    return ziel.Art + " " + (ziel.Pfad ? *ziel.Pfad : ziel.Zweig.value_or(""));
}

std::string Reiniger::Bericht(const Reinigungsstand& stand, const std::optional<modell::ReinigungsEingabe>& eingabe) {
    std::string text;
    if (!stand.Zeilen) return text;
    for (std::size_t i = 0; i < stand.Zeilen->size(); ++i) {
        if (i) text += '\n';
        const auto& zeile = (*stand.Zeilen)[i];
        if (!zeile.empty()) {
            text += zeile;
            continue;
        }
        const modell::Reinigungsziel* ziel = nullptr;
        if (eingabe && eingabe->Ziele && i < eingabe->Ziele->size() && (*eingabe->Ziele)[i])
            ziel = &*(*eingabe->Ziele)[i];
        text += "… offen: " + (ziel ? Name(*ziel) : "Ziel " + std::to_string(i + 1));
    }
    return text;
}

std::string Reiniger::GesperrtTeil(const std::vector<std::string>& pfade) {
    std::string text = "\nGesperrt: ";
    for (std::size_t i = 0; i < pfade.size() && i < 5; ++i) text += (i ? ", " : "") + pfade[i];
    if (pfade.size() > 5) text += " und " + std::to_string(pfade.size() - 5) + " weitere";
    return text;
}

// ---- State files ----

fs::path Reiniger::Datei(std::int64_t nr) const { return zustandsordner_ / (std::to_string(nr) + ".json"); }

void Reiniger::Speichern(const Reinigungsstand& stand) const {
    try {
        plattform::Datei::Ersetze(Datei(stand.Nr), modell::ModellJson::Schreibe(stand));
    } catch (const plattform::EinAusgabeFehler& e) {
        Fehlermeldung(std::string("Reinigung ablegen: ") + e.what());
    } catch (const plattform::ZugriffVerweigert& e) {
        Fehlermeldung(std::string("Reinigung ablegen: ") + e.what());
    }
}

void Reiniger::Entfernen(std::int64_t nr) const {
    std::error_code fehler;
    fs::remove(Datei(nr), fehler);
    if (fehler) Fehlermeldung("Reinigung: " + fehler.message());
}

}  // namespace orvane::helfer
