// The executor's tool round, tool report, the time-limit wrapper and the inputs of tool care: the
// signed catalogue and the versions the repositories ask for.
//
// A catalogue is used only when the signature file on origin verifies it under the product key:
// its checks and queries name commands that run on this computer every round, so a catalogue that
// somebody only put into a working copy (or pushed without the key) must not drive them.

#include <set>

#include "helfer/ki/KiWerkzeuge.h"
#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/werkzeugpflege/Ausstattungsleser.h"
#include "helfer/werkzeugpflege/Frist.h"
#include "helfer/werkzeugpflege/Werkzeugbedarf.h"
#include "helfer/werkzeugpflege/Werkzeugpfleger.h"
#include "helfer/werkzeugwege/Werkzeugplattform.h"
#include "modell/bau/Bauvorschriften.h"
#include "modell/mcp/Katalogsignatur.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Text.h"

#ifndef ORVANE_PRODUKTSCHLUESSEL
#define ORVANE_PRODUKTSCHLUESSEL ""
#endif

namespace orvane::helfer {

namespace {

// Each limit counts for its own step, so aligning and assigning together can hold a round for up
// to an hour before the report begins.
constexpr auto Angleichen = std::chrono::minutes(30);
constexpr auto Zuweisen = std::chrono::minutes(30);

// Repositories in order, repeats dropped.
std::vector<std::string> Eindeutig(std::vector<std::string> repos) {
    // insert() reports false for a path it already holds, so the first occurrence stays. The order
    // matters to KatalogAsync, where the first repository with a usable catalogue wins.
    std::set<std::string> gesehen;
    std::erase_if(repos, [&](const auto& r) { return !gesehen.insert(r).second; });
    return repos;
}

// Files that BedarfAsync reads at the repository root only. For any other name it asks
// DateienAusOriginAsync for the paths and may get several per repository.
bool NurWurzel(std::string_view datei) {
    return datei == "global.json" || datei == ".python-version" || datei == ".nvmrc" || datei == ".node-version";
}

}  // namespace

struct Bauausfuehrer::Grenze {
    Frist frist;
    Grenze(std::stop_token stop, std::chrono::milliseconds dauer, plattform::Uhr& uhr) : frist(stop, dauer, uhr) {}
};

std::shared_ptr<Bauausfuehrer::Grenze> Bauausfuehrer::GrenzeFuer(std::stop_token stop, std::chrono::milliseconds frist) {
    return std::make_shared<Grenze>(stop, frist, uhr_);
}

std::stop_token Bauausfuehrer::GrenzToken(const Grenze& grenze) { return grenze.frist.Token(); }

// Takes ownership of a run that nobody waits for any longer. VerlasseneAbwarten collects it later.
void Bauausfuehrer::Verlassen(std::future<void> lauf) {
    std::lock_guard sperre(verlassenMutex_);
    verlassen_.push_back(std::move(lauf));
}

void Bauausfuehrer::VerlasseneAbwarten() {
    std::vector<std::future<void>> laeufe;
    {
        std::lock_guard sperre(verlassenMutex_);
        // The swap empties the shared list under the lock, and the waiting happens after the lock
        // is released. Another thread can therefore park a run meanwhile; that run is left for the
        // next call.
        laeufe.swap(verlassen_);
    }
    // wait() instead of get(): an exception stored in an abandoned run is not rethrown here.
    for (auto& lauf : laeufe) lauf.wait();
}

// The limit is cut to whole seconds for the message, so 1500 ms reads as "1 s".
void Bauausfuehrer::Uebersprungen(std::string_view name, std::chrono::milliseconds frist) const {
    Fehlermeldung(std::string(name) + " nicht fertig innert " +
                  std::to_string(std::chrono::duration_cast<std::chrono::seconds>(frist).count()) +
                  " s – übersprungen.");
}

std::string Bauausfuehrer::Produktschluessel() { return ORVANE_PRODUKTSCHLUESSEL; }

modell::Werkzeugkatalog Bauausfuehrer::MitGeraetenAsync(const modell::Werkzeugkatalog& katalog, std::stop_token stop) {
    auto geraete =
        baukunde_->GeraetekatalogAsync(einstellungen_.RechnerName(), werkzeugwege::Werkzeugplattform::Rid(), stop);
    return modell::Werkzeugpflege::MitGeraeten(katalog, geraete, modell::Bauvorschriften::EigenesSystem());
}

// Tries the repositories in order and takes the first catalogue that exists, verifies and parses.
// Each failure moves on to the next repository; a missing file does so silently, the other two
// cases with a message.
modell::Werkzeugkatalog Bauausfuehrer::KatalogAsync(std::stop_token stop) {
    const std::string datei(modell::Werkzeugpflege::Dateiname);
    for (const auto& repo : Eindeutig(alleRepos_())) {
        auto text = AusOriginAsync(repo, datei, stop, true, false);
        if (!text) continue;
        auto signatur = AusOriginAsync(repo, datei + ".sig", stop, false, false);
        // The signature is checked over the raw text before Lies sees it, so the content of an
        // unverified catalogue is not even parsed.
        if (!modell::Katalogsignatur::Pruefe(*text, signatur, katalogschluessel_)) {
            Fehlermeldung(repo + ": " + datei + " ist nicht signiert – übergangen.");
            continue;
        }
        try {
            auto katalog = modell::Werkzeugpflege::Lies(*text);
            // The text stays exactly as it was verified, since the signature matches only these
            // characters. Anything that passes the catalogue on needs both fields together.
            katalog.Text = *text;
            katalog.Signatur = std::string(plattform::Text::Getrimmt(*signatur));
            return MitGeraetenAsync(katalog, stop);
        } catch (const plattform::UngueltigeDaten& e) {
            Fehlermeldung(e.Meldung());
        }
    }
    // Without a usable catalogue the tool list is empty but set, and the devices for this computer
    // are still added. Callers thus get a catalogue in every case that does not throw.
    return MitGeraetenAsync(modell::Werkzeugkatalog{.Werkzeuge = modell::ListeVon<modell::WerkzeugEintrag>({})}, stop);
}

// Collects the distinct file names the catalogue's tools refer to, then reads each of them in
// every repository. Two tools that both name global.json cause one read per repository and two
// entries in the result.
std::vector<Werkzeugbedarf> Bauausfuehrer::BedarfAsync(std::stop_token stop) {
    auto katalog = KatalogAsync(stop);
    std::vector<Werkzeugbedarf> bedarf;
    std::vector<std::string> dateien;
    if (katalog.Werkzeuge)
        for (const auto& e : *katalog.Werkzeuge)
            if (e.Bedarf && std::find(dateien.begin(), dateien.end(), *e.Bedarf) == dateien.end())
                dateien.push_back(*e.Bedarf);
    for (const auto& repo : Eindeutig(alleRepos_()))
        for (const auto& datei : dateien) {
            auto pfade = NurWurzel(datei) ? std::vector<std::string>{datei} : DateienAusOriginAsync(repo, datei, stop);
            for (const auto& pfad : pfade) {
                auto text = AusOriginAsync(repo, pfad, stop, true, false);
                if (!text) continue;
                auto gefunden = modell::Werkzeugpflege::BedarfAus(pfad, *text);
                // A file that names no version makes no demand.
                if (!gefunden.Gefunden || !gefunden.Fassung) continue;
                // The list is set at this point, because dateien only has names if it was. The
                // comparison uses the catalogue's file name, not the path found, so a hit in a
                // subfolder still reaches its tool.
                for (const auto& e : *katalog.Werkzeuge)
                    if (e.Bedarf == datei)
                        bedarf.push_back({.Werkzeug = e.Name, .Verlangt = *gefunden.Fassung,
                                          .RollForward = gefunden.RollForward});
            }
        }
    // Entries are not merged: two repositories asking for the same tool leave two entries, each
    // with its own version.
    return bedarf;
}

void Bauausfuehrer::WerkzeugeMeldenAsync(std::stop_token stop) {
    auto pfleger = pfleger_;
    if (!pfleger) return;
    // The work captures pfleger by value, because a run abandoned at its limit can outlive this
    // call and its local variables. Inside, the wrapper's token replaces stop, so that the limit
    // reaches every step.
    BegrenztAsync(
        "Werkzeugmeldung", optionen_.Fristen.WerkzeugmeldungFrist,
        [this, pfleger](std::stop_token token) {
            auto katalog = KatalogAsync(token);
            auto bedarf = BedarfAsync(token);
            auto ordner = PruefOrdnerAsync(katalog, ErstesRepo(), token);
            auto meldung = pfleger->StandAsync(katalog, bedarf, token, ordner);
            if (kiWerkzeuge_) meldung.Kis = modell::ListeVon(kiWerkzeuge_->ErkennenAsync(token));
            meldung.Ausstattung = Ausstattungsleser::LiesAsync(ProzessLaeufer(&ProzessStarter::LaufeAsync), token);
            baukunde_->WerkzeugeMeldenAsync(meldung, token);
            return true;
        },
        stop);
}

std::optional<std::string> Bauausfuehrer::WerkzeugeAngleichenAsync(std::stop_token stop) {
    auto pfleger = pfleger_;
    if (!pfleger) return std::nullopt;
    return BegrenztAsync(
        "Angleichen der Werkzeuge", Angleichen,
        [this, pfleger](std::stop_token token) {
            auto katalog = KatalogAsync(token);
            auto bedarf = BedarfAsync(token);
            return pfleger->AngleichenAsync(katalog, bedarf, token);
        },
        stop);
}

// One round in a fixed order: align the tools, assign the devices, then report, so the report
// shows the state after the changes. Without a tool keeper only the AI round runs. If the order
// lock cannot be had at once, the round is dropped rather than queued.
void Bauausfuehrer::WerkzeugRundeAsync(std::stop_token stop) {
    PruefeOffen();
    if (!pfleger_) return KiRundeAsync(stop);
    if (!auftragssperre_.Versuche()) return;
    const auto kiVorher = kiWerkzeuge_ ? kiWerkzeuge_->Angebot() : std::vector<std::string>{};
    Einzelsperre::Halter halter(auftragssperre_);
    // Work abandoned at a limit finishes before the lock goes to the next order.
    struct Abwarten {
        Bauausfuehrer& a;
        // Locals are destroyed in reverse order, so this wait runs before halter goes. Declaring
        // abwarten above halter would turn that around.
        ~Abwarten() { a.VerlasseneAbwarten(); }
    } abwarten{*this};
    if (auto text = WerkzeugeAngleichenAsync(stop)) Fehlermeldung("Werkzeuge: " + *text);
    auto pfleger = pfleger_;
    if (auto text = BegrenztAsync(
            "Zuweisungen der Geräte", Zuweisen,
            [this, pfleger](std::stop_token token) { return pfleger->ZuweisungenAsync(KatalogAsync(token), token); },
            stop))
        Fehlermeldung("Geräte: " + *text);
    WerkzeugeMeldenAsync(stop);
    // The report's AI detection may have changed what this computer offers.
    if (kiWerkzeuge_ && kiWerkzeuge_->Angebot() != kiVorher) AngebotMeldenAsync(stop, false);
}

}  // namespace orvane::helfer
