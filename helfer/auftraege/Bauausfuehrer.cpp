/*
 * Fetches this computer's build orders from the service and runs them one after another, handing
 * each to the handler its rule name selects. A state report passes through Melde, which notes the
 * order numbers that reached a final state in this round. An error that escapes a handler lands in
 * Entglitten, which reads that note to decide whether the service still has to hear of a failure.
 * The one-order lock spans the round, so the note belongs to one round at a time.
 */
#include "helfer/auftraege/Bauausfuehrer.h"

#include "helfer/ki/Anschluesse.h"
#include "helfer/ki/KiWerkzeuge.h"

#include "modell/bau/Faehigkeiten.h"
#include "modell/bau/Fremdbau.h"
#include "modell/bau/KiAuftraege.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

// uhr_ is a reference initialised from the member optionen_, not from the moved-from parameter, so
// optionen_ must stay declared before uhr_. An empty projekte is accepted, while the other two
// lookups are required.
Bauausfuehrer::Bauausfuehrer(std::shared_ptr<kunde::DienstKunde> dienst, std::shared_ptr<kunde::DienstKunde> baukunde,
                             std::shared_ptr<const BauStarter> starter, kunde::HelferEinstellungen einstellungen,
                             RepoSuche repoDesProjekts, RepoListe alleRepos, RepoPaare projekte,
                             BauausfuehrerOptionen optionen)
    : dienst_(std::move(dienst)),
      baukunde_(std::move(baukunde)),
      starter_(std::move(starter)),
      einstellungen_(std::move(einstellungen)),
      repoDesProjekts_(std::move(repoDesProjekts)),
      alleRepos_(std::move(alleRepos)),
      projekte_(std::move(projekte)),
      optionen_(std::move(optionen)),
      uhr_(optionen_.Uhr ? *optionen_.Uhr : plattform::Uhr::System()) {
    if (!dienst_ || !baukunde_) throw plattform::ArgumentFehler("Der Bauausführer braucht seine Dienstkunden.");
    if (!starter_) throw plattform::ArgumentFehler("Der Bauausführer braucht einen BauStarter.");
    if (!repoDesProjekts_ || !alleRepos_)
        throw plattform::ArgumentFehler("Der Bauausführer braucht die Suche der Repos.");
}

Bauausfuehrer::~Bauausfuehrer() { Dispose(); }

void Bauausfuehrer::Dispose() {
    // The exchange lets one caller through, so the destructor does nothing after an explicit
    // Dispose.
    if (entsorgt_.exchange(true)) return;
    if (anschluesse_) anschluesse_->Dispose();
}

// Checked again for each order: a Dispose in mid-round makes the remaining orders raise here, and
// the round reports them as failed.
void Bauausfuehrer::PruefeOffen() const {
    if (entsorgt_.load()) throw plattform::ObjektEntsorgt("Der Bauausführer ist entsorgt.");
}

std::int32_t Bauausfuehrer::AbholenAsync(std::stop_token stop) {
    PruefeOffen();
    if (stop.stop_requested()) throw plattform::AbbruchFehler();
    // A held lock skips the round with 0 instead of waiting, so the tick loop is not blocked by a
    // long order.
    if (!auftragssperre_.Versuche()) return 0;
    Einzelsperre::Halter halter(auftragssperre_);
    auto auftraege = baukunde_->BauauftraegeAsync(einstellungen_.RechnerName(), stop);
    {
        // Cleared only once the new list has arrived; a number left from an earlier round would
        // suppress the failure report of an order fetched again.
        std::lock_guard sperre(endstandMutex_);
        beendet_.clear();
    }
    for (const auto& auftrag : auftraege) {
        try {
            AusfuehrenAsync(auftrag, stop);
        } catch (const plattform::AbbruchFehler&) {
            // The helper stops: the round ends here. A time limit of some inner step is the
            // order's own failure.
            if (stop.stop_requested()) throw;
            Entglitten(auftrag, std::current_exception());
        } catch (...) {
            Entglitten(auftrag, std::current_exception());
        }
    }
    // Counts fetched orders, not successes: three orders of which one failed give 3.
    return static_cast<std::int32_t>(auftraege.size());
}

void Bauausfuehrer::Entglitten(const modell::Bauauftrag& auftrag, const std::exception_ptr& fehler) {
    const auto ursache = Fehlerausgabe::Meldung(fehler);
    const auto nr = std::to_string(auftrag.Nr);
    Fehlermeldung("Auftrag " + nr + " (" + auftrag.Vorschrift + "): " + ursache);
    {
        // The lock must be released before Melde, which takes the same non-recursive mutex for a
        // final state.
        std::lock_guard sperre(endstandMutex_);
        // If order 42 was reported Fertig and its handler then throws while tidying up, the error
        // is only written locally and Fertig stands.
        if (beendet_.count(auftrag.Nr) > 0) return;
    }
    try {
        // Without cancellation, like every failure report: it must also go out while the helper
        // stops.
        Melde(auftrag.Nr, modell::BauZustand::Fehlgeschlagen, std::string(Vorsatz) + ursache,
              std::nullopt, {});
    } catch (...) {
        // Swallowed so that an unreachable service does not keep the remaining orders from
        // running.
        Fehlermeldung("Auftrag " + nr + ": Fehlschlag nicht gemeldet: " +
                      Fehlerausgabe::Meldung(std::current_exception()));
    }
}

void Bauausfuehrer::AusfuehrenAsync(const modell::Bauauftrag& auftrag, std::stop_token stop) {
    PruefeOffen();
    const auto& name = auftrag.Vorschrift;
    // The first match wins and repository rules come last, so a rule named "reinigen" or
    // "zweig-senden" never reaches RegellaufAsync.
    if (modell::Faehigkeiten::Ist(name)) return FaehigkeitAsync(auftrag, stop);
    if (modell::KiAuftraege::Ist(name)) return KiLaufAsync(auftrag, stop);
    if (modell::Werkzeugpflege::IstAuftrag(name)) return WerkzeugAsync(auftrag, stop);
    if (name == "roadmap-fassung") return RoadmapFassungAsync(auftrag, stop);
    if (name == "zweig-senden") return ZweigSendenAsync(auftrag, stop);
    if (auto art = modell::Fremdbau::Art(name)) return FremdbauAsync(auftrag, *art, stop);
    if (name == "reinigen") {
        if (reiniger_) return reiniger_->AnnehmenAsync(auftrag, stop);
        return Ablehnen(auftrag, "Reinigungsaufträge", stop);
    }
    RegellaufAsync(auftrag, stop);
}

void Bauausfuehrer::Ablehnen(const modell::Bauauftrag& auftrag, std::string_view art, std::stop_token stop) {
    Melde(auftrag.Nr, modell::BauZustand::Fehlgeschlagen,
          std::string(Vorsatz) + einstellungen_.RechnerName() + " nimmt keine " + std::string(art) + " an.",
          std::nullopt, stop);
}

void Bauausfuehrer::Melde(std::int64_t nr, modell::BauZustand zustand, const std::optional<std::string>& text,
                          std::optional<std::int32_t> minuten, std::stop_token stop) const {
    // Reported before it is noted: if this call throws, the number stays out of beendet_ and
    // Entglitten still tries to report the failure.
    baukunde_->BauStandAsync(nr, zustand, text, minuten, std::move(stop));
    // Relies on the enum's order: each state numbered from Fertig upwards counts as final, so a
    // new interim state must be placed below it.
    if (static_cast<int>(zustand) >= static_cast<int>(modell::BauZustand::Fertig)) {
        std::lock_guard sperre(endstandMutex_);
        beendet_.insert(nr);
    }
}

void Bauausfuehrer::Fehlermeldung(std::string_view meldung) const {
    if (optionen_.Fehler)
        optionen_.Fehler(meldung);
    else
        Fehlerausgabe::Schreibe(meldung);
}

}  // namespace orvane::helfer
