/*
 * Supervises the main program in rounds. RundeAsync reads the saved state, restarts a program that
 * has ended or gone silent, judges a release on trial, asks the source for the wanted release and
 * reports. WechselnAsync and RueckfallAsync do the two kinds of switch: both stop the program,
 * activate a release in the store, save the new state and start again. Starte reads the active
 * release back from the saved state, so a new state has to be saved before it is called.
 * StarterPruefen tries out a newer watchdog from the active release and hands over to it by ending
 * the supervision.
 */
#include "waechter/Aufsicht.h"

#include <cmath>
#include <iostream>
#include <system_error>

#include "modell/ressourcen/Fassungswechsel.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Zugriffsrechte.h"

namespace orvane::waechter {

namespace fs = std::filesystem;
using modell::Fassungswechsel;
using modell::Stand;

// Without a probe or an own SHA-256, StarterPruefen does nothing; without the SHA-256, reports
// also name no starter.
Aufsicht::Aufsicht(Ablage& ablage, INutzlast& nutzlast, INutzlastZustand& zustand, IQuelle& quelle,
                   IStarterProbe* probe, std::optional<std::string> eigeneSha, std::string name)
    : ablage_(ablage),
      nutzlast_(nutzlast),
      zustand_(zustand),
      quelle_(quelle),
      probe_(probe),
      eigeneSha_(std::move(eigeneSha)),
      name_(std::move(name)) {}

std::string Aufsicht::Sha(const fs::path& datei) { return plattform::DateiHashHex(datei); }

namespace {

// ": " and the cause, ending with a point; the point alone without one.
std::string Grund(const std::optional<std::string>& ursache) {
    if (!ursache) return ".";
    // Both "timeout" and "timeout." come out as ": timeout.", so the sentence never ends in two
    // points.
    return ": " + *ursache + (ursache->ends_with('.') ? "" : ".");
}

}  // namespace

void Aufsicht::Herrichten(const Stand& s) {
    // A watchdog killed during a take-in or a switch left a package, partial files or a fixed copy
    // of neither release: the leftovers go, and the active release is made whole before it runs.
    ablage_.ResteWeg();
    if (!s.Aktiv) return;
    // File and access errors become the message and the round goes on; anything else goes to the
    // caller.
    try {
        if (ablage_.FesteKopienHerstellen(*s.Aktiv))
            meldung_ = "Fassung " + *s.Aktiv + " aus ihrem Ordner wiederhergestellt.";
    } catch (const plattform::EinAusgabeFehler& fehler) {
        meldung_ = "Fassung " + *s.Aktiv + " liess sich nicht aktivieren: " + fehler.what();
    } catch (const plattform::ZugriffVerweigert& fehler) {
        meldung_ = "Fassung " + *s.Aktiv + " liess sich nicht aktivieren: " + fehler.what();
    }
}

Rundenende Aufsicht::RundeAsync(const plattform::DatumZeit& jetzt, std::stop_token stop) {
    auto s = ablage_.LiesStand();
    // After Anhalten or a handover no round may start the program again.
    if (angehalten_) return Rundenende::Weiter;
    if (!hergerichtet_) {
        // Set before the work, so preparation runs once even when it throws.
        hergerichtet_ = true;
        Herrichten(s);
    }

    if (!nutzlast_.Laeuft()) {
        // Only an end since the last start is a crash; the rounds of the restart pause are not.
        if (gestartet_) {
            gestartet_ = false;
            // Crashes are counted only while a release is on trial; otherwise the program is just
            // restarted. The count is saved at once, so it outlives the watchdog.
            if (s.Probe) {
                s = Fassungswechsel::Abgestuerzt(s);
                ablage_.SchreibeStand(s);
                if (Probezeit.ZuVieleAbstuerze(s.Probe)) {
                    RueckfallAsync(s, name_ + " " + std::to_string(Probezeit.Absturzgrenze) + "-mal abgestürzt",
                                   jetzt, stop);
                    return Rundenende::Weiter;
                }
            }
        }
        // The pause runs from the last start, not from the crash: a program that ran longer than
        // the pause is restarted in the same round.
        if (!letzterStart_ || jetzt - *letzterStart_ >= Neustartpause) Starte(jetzt);
    }
    StoerungSagen();

    // Asked again because Starte above may have started the program or refused to.
    letzteMeldung_ = nutzlast_.Laeuft() ? zustand_.ZustandAsync(stop) : std::nullopt;
    if (nutzlast_.Laeuft()) {
        if (letzteMeldung_) {
            gehoert_ = jetzt;
            // Silence needs both enough unanswered rounds in a row and enough time since the last
            // answer, so one missed answer after a long gap between rounds does not stop the
            // program. The count comes first in the condition and therefore grows on every
            // unanswered round.
            stumm_ = 0;
        } else if (++stumm_ >= StummRunden && gehoert_ && jetzt - *gehoert_ >= Stummfrist) {
            // Stopped or hung: it would hold its orders and its port for good.
            const auto sekunden = static_cast<long long>(std::llround((jetzt - *gehoert_).Sekunden()));
            nutzlast_.Halte(name_ + " antwortet seit " + std::to_string(sekunden) + " Sekunden nicht");
            // A stop of our own must not look like a crash in the next round, even when Starte
            // refuses.
            gestartet_ = false;
            Starte(jetzt);
        }
    }

    if (s.Probe) {
        bool antwortet = letzteMeldung_.has_value();
        // Sticks for the whole trial: one contact with the service is enough. WechselnAsync clears
        // it for the next release.
        if (antwortet && letzteMeldung_->QuelleErreicht.value_or(false)) dienstGesehen_ = true;
        // The judgement needs what earlier rounds saw, so the two answer fields are updated only
        // afterwards.
        auto urteil = Probezeit.Beurteile(*s.Probe, antwortGesehen_, antwortet, jetzt, letzteAntwort_);
        if (antwortet) {
            antwortGesehen_ = true;
            letzteAntwort_ = jetzt;
        }
        if (urteil == modell::Probeurteil::Stumm) {
            // The text names the configured limit, not the measured time, rounded to whole
            // minutes: 90 seconds would read as 2.
            auto minuten = static_cast<long long>(std::llround(Probezeit.Antwortfrist.Sekunden() / 60.0));
            RueckfallAsync(s, name_ + " antwortet nach " + std::to_string(minuten) + " Minuten nicht", jetzt, stop);
            return Rundenende::Weiter;
        }
        if (urteil == modell::Probeurteil::Bestanden) {
            // A program that says whether it reaches the service, but never did so during the
            // trial, is compared with the watchdog. If the watchdog gets through, the release is
            // at fault and falls back; if neither does, the release passes. A program that leaves
            // the field empty passes without the check.
            bool pruefen = letzteMeldung_->QuelleErreicht.has_value() && !dienstGesehen_;
            if (pruefen) starterErreicht_ = quelle_.ZielAsync(ablage_.Vorgaben().Rid.value_or(""), stop).second;
            if (!pruefen || !starterErreicht_) {
                auto fassung = s.Probe->Fassung;
                s = Fassungswechsel::Gesund(s);
                ablage_.SchreibeStand(s);
                meldung_ = "Fassung " + fassung + " ist gesund.";
                BerichtJetzt();
            } else {
                RueckfallAsync(s, name_ + " erreicht den Dienst nicht (der Starter schon)", jetzt, stop);
                return Rundenende::Weiter;
            }
        }
    }

    std::optional<modell::FassungsAuftrag> ziel;
    // Between two queries the waiting order is used again, so a busy program is rechecked every
    // round without asking the source.
    if (letzteZielabfrage_ && jetzt - *letzteZielabfrage_ < Zielabstand) {
        ziel = wartend_;
    } else {
        // Noted before the query, so one that brings nothing also waits out the interval.
        letzteZielabfrage_ = jetzt;
        auto [auftrag, erreicht] = quelle_.ZielAsync(ablage_.Vorgaben().Rid.value_or(""), stop);
        starterErreicht_ = erreicht;
        ziel = std::move(auftrag);
        if (!ziel) {
            wartend_.reset();
            AuslaufEnde();
        }
    }

    if (ziel) {
        std::optional<plattform::DatumZeit> fehlschlag;
        // WechselnAsync notes the time of a failed take-in or activation per release; the choice
        // below gets it together with the pause after failures.
        if (auto it = fehlschlaege_.find(ziel->Fassung); it != fehlschlaege_.end()) fehlschlag = it->second;
        bool beschaeftigt = letzteMeldung_ && letzteMeldung_->Beschaeftigt;
        auto entscheid = Fassungswechsel::Zielwahl(s, ziel->Fassung, beschaeftigt, fehlschlag, jetzt, Fehlerpause);
        s = entscheid.Stand;
        if (entscheid.Geaendert) ablage_.SchreibeStand(s);
        const auto& v = ziel->Fassung;
        switch (entscheid.Aktion) {
            case modell::Zielaktion::Beschaeftigt: {
                // Only the first waiting round sets the time. If the order changes to another
                // release meanwhile, the wait goes on counting from the same moment.
                if (!wartend_) wartetSeit_ = jetzt;
                wartend_ = ziel;
                // Without a drain function or a limit the wait has no end. Past the limit the
                // drain is requested again every round, but only the first time makes a report
                // due.
                if (Auslauf && Auslaufgrenze && jetzt - wartetSeit_ >= *Auslaufgrenze) {
                    Auslauf(true);
                    if (!auslaufend_) {
                        auslaufend_ = true;
                        BerichtJetzt();
                    }
                    meldung_ = "Fassung " + v + " wartet, bis " + name_ + " nicht mehr beschäftigt ist; " + name_ +
                               " nimmt keine neue Arbeit mehr an.";
                } else {
                    meldung_ = "Fassung " + v + " wartet, bis " + name_ + " nicht mehr beschäftigt ist.";
                }
                break;
            }
            case modell::Zielaktion::Wechseln: {
                wartend_.reset();
                // The drain begins before the download, so no new work arrives while the package
                // is fetched and taken in.
                if (Auslauf) {
                    Auslauf(true);
                    auslaufend_ = true;
                }
                try {
                    WechselnAsync(s, *ziel, jetzt, stop);
                } catch (...) {
                    // On cancellation or an error too, the drain must end, or a program still
                    // running would go on refusing work.
                    AuslaufEnde();
                    throw;
                }
                AuslaufEnde();
                // WechselnAsync saves its own state; the copy here is out of date after it.
                s = ablage_.LiesStand();
                break;
            }
            default:
                wartend_.reset();
                AuslaufEnde();
        }
    }

    auto ergebnis = StarterPruefen(s, jetzt);
    // The state is read again because StarterPruefen may just have saved a lock that this copy
    // lacks.
    if (!(jetzt < naechsterBericht_)) BerichtAsync(ablage_.LiesStand(), jetzt, stop);
    return ergebnis;
}

// Takes the release in if it is not installed, while the old program keeps running, and only then
// stops it and activates. A failed take-in thus leaves the running program alone; a failed
// activation brings the old release back.
void Aufsicht::WechselnAsync(const Stand& s, const modell::FassungsAuftrag& ziel, const plattform::DatumZeit& jetzt,
                             std::stop_token stop) {
    const auto& v = ziel.Fassung;
    auto installiert = ablage_.Installiert();
    if (std::find(installiert.begin(), installiert.end(), v) == installiert.end()) {
        try {
            plattform::Zugriffsrechte::LegeOrdnerAn(ablage_.Wurzel(), plattform::Zugriffsrechte::EigenerOrdner);
        } catch (const plattform::EinAusgabeFehler&) {
            // The download below reports what is wrong with the folder.
        }
        auto paket = ablage_.Wurzel() / ("laden-" + v + ".paket");
        // A download that broke off leaves its bytes in the partial file; nothing resumes from it.
        struct Paketreste {
            fs::path Paket;
            ~Paketreste() {
                Ablage::TryWeg(Paket);
                Ablage::TryWeg(fs::path(Paket) += ".teil");
            }
        };
        std::optional<std::string> text;
        {
            // The inner block ends before the result is looked at, so package and partial file are
            // gone after success, refusal or an exception alike.
            const Paketreste reste{paket};
            if (quelle_.PaketHolenAsync(ziel.Url, paket, stop)) text = ablage_.AufnehmenAsync(paket, ziel, quelle_, stop);
            else text = "Paket " + v + " liess sich nicht laden" + Grund(quelle_.Ladefehler());
        }
        if (text) {
            fehlschlaege_[v] = jetzt;
            meldung_ = text;
            BerichtJetzt();
            return;
        }
    }

    nutzlast_.Halte("Umschalten auf " + v);
    gestartet_ = false;
    try {
        ablage_.Aktivieren(v);
    } catch (const plattform::Fehler& fehler) {
        // Only file and access errors count as a failed switch; the rest goes to the caller.
        if (!dynamic_cast<const plattform::EinAusgabeFehler*>(&fehler) &&
            !dynamic_cast<const plattform::ZugriffVerweigert*>(&fehler))
            throw;
        fehlschlaege_[v] = jetzt;
        meldung_ = "Umschalten auf " + v + " misslang: " + fehler.what();
        // The failed activation may have replaced some fixed copies already, so the old release is
        // activated again before the start. The saved state still names it.
        if (s.Aktiv) {
            auto jetztInstalliert = ablage_.Installiert();
            if (std::find(jetztInstalliert.begin(), jetztInstalliert.end(), *s.Aktiv) != jetztInstalliert.end())
                TryAktivieren(*s.Aktiv);
        }
        Starte(jetzt);
        BerichtJetzt();
        return;
    }
    auto neu = Fassungswechsel::Umgeschaltet(s, v, jetzt);
    // Saved only after the activation: if the watchdog is killed in between, the state names the
    // old release and Herrichten restores its fixed copies. Tidying up follows with the new state.
    ablage_.SchreibeStand(neu);
    ablage_.Aufraeumen(neu);
    // Answers and service contacts of the old release must not count in the new trial.
    antwortGesehen_ = false;
    letzteAntwort_.reset();
    dienstGesehen_ = false;
    starterErreicht_ = false;
    krank_.reset();
    meldung_ = "Umgeschaltet von " + s.Aktiv.value_or("–") + " auf " + v + ", Probe läuft.";
    auszug_.reset();
    BerichtJetzt();
    Starte(jetzt);
}

// Goes back to the previous release and saves the state itself. RundeAsync leaves the round
// afterwards, as its own copy is then out of date.
void Aufsicht::RueckfallAsync(const Stand& s, const std::string& grund, const plattform::DatumZeit& jetzt,
                              std::stop_token stop) {
    // Taken before the stop and sent with each report until the next successful switch clears it.
    auszug_ = nutzlast_.Protokoll(40);
    nutzlast_.Halte("Rückfall (" + grund + ")");
    gestartet_ = false;
    auto a = s.Aktiv.value_or("");
    Stand neu;
    auto installiert = ablage_.Installiert();
    bool vorherDa = s.Vorher && std::find(installiert.begin(), installiert.end(), *s.Vorher) != installiert.end();
    if (vorherDa && TryAktivieren(*s.Vorher)) {
        neu = Fassungswechsel::Zurueckgefallen(s);
        meldung_ = "Rückfall von " + a + " auf " + *s.Vorher + ": " + grund + ".";
    } else {
        // With no way back the same release runs on without a trial. The mark in krank_ keeps
        // reports from calling it healthy and StarterPruefen from trying its watchdog.
        neu = Fassungswechsel::Gesund(s);
        krank_ = s.Aktiv;
        meldung_ = "Fassung " + a + " ist krank (" + grund + "), aber keine vorige Fassung liegt bereit.";
    }
    ablage_.SchreibeStand(neu);
    BerichtJetzt();
    Starte(jetzt);
    // Sent here because the callers return before the report at the end of the round.
    BerichtAsync(neu, jetzt, stop);
}

bool Aufsicht::TryAktivieren(const std::string& fassung) {
    try {
        ablage_.Aktivieren(fassung);
        return true;
    } catch (const plattform::EinAusgabeFehler& fehler) {
        meldung_ = "Fassung " + fassung + " liess sich nicht aktivieren: " + fehler.what();
    } catch (const plattform::ZugriffVerweigert& fehler) {
        meldung_ = "Fassung " + fassung + " liess sich nicht aktivieren: " + fehler.what();
    }
    return false;
}

// Works across rounds: probeSeit_ is empty while no trial runs, then holds its start. A candidate
// still running after the full trial time can take over; one that ended earlier is locked. Nothing
// happens while the release itself is on trial or marked sick.
Rundenende Aufsicht::StarterPruefen(const Stand& s, const plattform::DatumZeit& jetzt) {
    const auto& starter = ablage_.Vorgaben().Starter;
    if (!probe_ || !eigeneSha_ || !starter || !s.Aktiv || s.Probe || krank_ == s.Aktiv) return Rundenende::Weiter;
    auto kandidat = ablage_.Fassungen() / *s.Aktiv / ablage_.Datei(*starter);
    if (!probeSeit_) {
        std::error_code fehler;
        if (!fs::is_regular_file(kandidat, fehler)) return Rundenende::Weiter;
        auto sha = Sha(kandidat);
        if (sha == *eigeneSha_) return Rundenende::Weiter;
        // The prefix keeps digests of watchdogs apart from the releases in the same list; the
        // entry is written at the end of this method.
        if (s.Gesperrt && std::find(s.Gesperrt->begin(), s.Gesperrt->end(), "waechter:" + sha) != s.Gesperrt->end())
            return Rundenende::Weiter;
        // Checked before the candidate is run. No trial is noted, so the next round checks again.
        if (auto befund = plattform::Zugriffsrechte::FremdAenderbarWeg(kandidat)) {
            meldung_ = "Neuer Starter aus " + *s.Aktiv + " startet nicht: " + *befund;
            return Rundenende::Weiter;
        }
        probe_->Starte(kandidat);
        probeSeit_ = jetzt;
        probeSha_ = sha;
        meldung_ = "Neuer Starter aus " + *s.Aktiv + " auf Probe.";
        BerichtJetzt();
        return Rundenende::Weiter;
    }
    if (probe_->Laeuft()) {
        if (jetzt - *probeSeit_ < Probezeit.Dauer) return Rundenende::Weiter;
        auto herz = probe_->Herzschlag();
        bool frei = !letzteMeldung_ || !letzteMeldung_->Beschaeftigt;
        // The handover needs a fresh heartbeat that reports the service and a program that is not
        // busy. Otherwise the candidate just runs on and is looked at again next round.
        if (herz && jetzt - herz->Zeit <= HerzschlagAlter && herz->Dienst && frei) {
            // Candidate and program are both stopped before the fixed copy is replaced. The halt
            // flag comes last: if the replacement throws, later rounds can still start the program
            // again.
            probe_->Beende();
            nutzlast_.Halte("Übergabe an einen neuen Wächter");
            gestartet_ = false;
            Ablage::Ersetze(kandidat, ablage_.Programm(*starter));
            angehalten_ = true;
            return Rundenende::NeuerStarter;
        }
        return Rundenende::Weiter;
    }
    // The candidate ended before a handover. The lock is on its content, so a later release with
    // the same file does not get it tried again.
    ablage_.SchreibeStand(Fassungswechsel::MitSperre(s, "waechter:" + probeSha_.value_or("")));
    meldung_ = "Neuer Starter aus " + *s.Aktiv + " hat die Probe nicht bestanden; der alte bleibt.";
    probeSeit_.reset();
    BerichtJetzt();
    return Rundenende::Weiter;
}

void Aufsicht::BerichtAsync(const Stand& s, const plattform::DatumZeit& jetzt, std::stop_token stop) {
    std::optional<std::string> starter;
    // The first 12 hex digits are enough to tell watchdogs apart in a report.
    if (eigeneSha_) starter = eigeneSha_->substr(0, 12);
    modell::Starterbericht bericht{
        .Rid = ablage_.Vorgaben().Rid.value_or(""),
        .Aktiv = s.Aktiv,
        .Vorher = s.Vorher,
        .Probe = s.Probe ? std::optional<std::string>(s.Probe->Fassung) : std::nullopt,
        .Gesund = s.Aktiv.has_value() && !s.Probe && nutzlast_.Laeuft() && krank_ != s.Aktiv,
        .Installiert = modell::ListeVon(ablage_.Installiert()),
        .Gesperrt = s.Gesperrt ? s.Gesperrt : modell::ListeVon(std::vector<std::string>{}),
        .Starter = starter,
        .Meldung = meldung_,
        .Protokoll = auszug_,
    };
    starterErreicht_ = quelle_.BerichtAsync(bericht, stop);
    // A report that did not arrive is repeated after its own interval.
    naechsterBericht_ = jetzt + (starterErreicht_ ? Berichtabstand : Berichtwiederholung);
}

// Starts the active release of the saved state. When there is no program or the check refuses it,
// only the message changes and the start time stays, so later rounds try again.
void Aufsicht::Starte(const plattform::DatumZeit& jetzt) {
    const auto aktiv = ablage_.LiesStand().Aktiv;
    auto programm = ablage_.Startprogramm(aktiv);
    if (!programm) {
        meldung_ = "Kein " + name_ + " zum Starten.";
        return;
    }
    // The program runs as the operator: not when another account could have swapped it, nor the
    // release its fixed copy came from.
    auto befund = plattform::Zugriffsrechte::FremdAenderbarWeg(*programm);
    if (!befund && aktiv) {
        const auto herkunft = ablage_.Fassungen() / *aktiv / ablage_.Datei(ablage_.Vorgaben().Hauptprogramm);
        befund = plattform::Zugriffsrechte::FremdAenderbarWeg(herkunft);
    }
    if (befund) {
        // Said once, not every round while it lasts.
        const auto text = name_ + " startet nicht: " + *befund;
        if (meldung_ != text) std::cerr << "Steuerhof-Wächter: " << text << std::endl;
        meldung_ = text;
        return;
    }
    nutzlast_.Starte(*programm);
    letzterStart_ = jetzt;
    // The start counts as an answer, which gives the program the full silence limit to come up.
    gehoert_ = jetzt;
    stumm_ = 0;
    gestartet_ = true;
}

void Aufsicht::StoerungSagen() {
    auto stoerung = nutzlast_.Stoerung();
    // Reports only changes: a fault that lasts is said once, not every round.
    if (stoerung == gesagt_) return;
    // A cause that has gone leaves no stale report behind; a new one is said once, on the
    // watchdog's standard error (the journal of its user unit) and in the next report.
    if (gesagt_ && meldung_ == gesagt_) meldung_.reset();
    gesagt_ = std::move(stoerung);
    if (!gesagt_) return;
    std::cerr << "Steuerhof-Wächter: " << *gesagt_ << std::endl;
    meldung_ = gesagt_;
    BerichtJetzt();
}

void Aufsicht::AuslaufEnde() {
    // Does nothing unless a drain is on, so callers need not check first.
    if (!auslaufend_) return;
    auslaufend_ = false;
    if (Auslauf) Auslauf(false);
}

// Ends the supervision for good: the flag is set first, and nothing here clears it. Program and
// candidate are both stopped.
void Aufsicht::Anhalten(std::string_view grund) {
    angehalten_ = true;
    AuslaufEnde();
    nutzlast_.Halte(grund);
    if (probe_) probe_->Beende();
}

}  // namespace orvane::waechter
