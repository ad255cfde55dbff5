/*
 * Collects hook events under a lock and sends them in batches. Nimm stamps and appends; SendeAsync
 * copies the list, condenses the copy with Verdichte, groups it, asks git for project and branch,
 * and sends one batch per group. Finished stamps are gathered in a set and removed from the list
 * in one step at the end. Until then the list keeps its entries, which is what makes a retry
 * possible.
 */
#include "helfer/Puffer.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "helfer/Folgestempel.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace {

bool SchlichtesWerkzeug(const HookZeichen& zeichen) {
    return !zeichen.Daten && (zeichen.Art == "werkzeug_vor" || zeichen.Art == "werkzeug_nach");
}

}  // namespace

Puffer::Puffer(std::shared_ptr<kunde::DienstKunde> kunde, kunde::GitInfo& git, std::string rechner,
               plattform::Uhr* uhr)
    : kunde_(std::move(kunde)), git_(git), rechner_(std::move(rechner)), uhr_(uhr ? *uhr : plattform::Uhr::System()) {}

void Puffer::Nimm(HookZeichen zeichen) {
    const auto jetzt = uhr_.Jetzt().UtcTicks();
    std::lock_guard sperre(mutex_);
    // Stamping and appending share one lock, so list order is stamp order. If the clock steps
    // back, from a last stamp of 100 to a time of 98, the entry gets 101.
    letzterStempel_ = Folgestempel::Naechster(letzterStempel_, jetzt);
    liste_.push_back({std::move(zeichen), letzterStempel_});
    while (liste_.size() > Hoechstens) liste_.pop_front();
}

std::int32_t Puffer::Offen() const {
    std::lock_guard sperre(mutex_);
    return static_cast<std::int32_t>(liste_.size());
}

// For one session with tool, tool, question, tool, only the first is left out: the second is
// followed by the question and the last by nothing. Entries of other sessions in between do not
// break a run.
std::vector<Puffer::Eintrag> Puffer::Verdichte(const std::vector<Eintrag>& eintraege) {
    // From the end: per session, whether its next later entry is a plain tool event.
    std::vector<bool> bleibt(eintraege.size(), true);
    std::unordered_map<std::string, bool> spaeterSchlicht;
    for (std::size_t i = eintraege.size(); i-- > 0;) {
        const auto& zeichen = eintraege[i].Zeichen;
        const bool schlicht = SchlichtesWerkzeug(zeichen);
        auto [it, neu] = spaeterSchlicht.try_emplace(zeichen.Sitzung, schlicht);
        if (!neu) {
            if (schlicht && it->second) bleibt[i] = false;
            // Also updated for an entry that was just left out, because the comparison is with the
            // direct neighbour in the session, not with the next one kept.
            it->second = schlicht;
        }
    }
    std::vector<Eintrag> aus;
    aus.reserve(eintraege.size());
    for (std::size_t i = 0; i < eintraege.size(); ++i)
        if (bleibt[i]) aus.push_back(eintraege[i]);
    return aus;
}

std::int32_t Puffer::SendeAsync(std::stop_token stop) {
    std::vector<Eintrag> kopie;
    {
        std::lock_guard sperre(mutex_);
        kopie.assign(liste_.begin(), liste_.end());
    }
    if (kopie.empty()) return 0;

    // Groups by (folder ignoring letter case, agent kind) in the order of their first entry.
    struct Gruppe {
        std::string Ordner;
        std::string ChatArt;
        std::vector<const Eintrag*> Eintraege;
    };
    // The groups hold pointers into this vector, so it must stay unchanged until the last batch is
    // built.
    const auto verdichtet = Verdichte(kopie);
    std::vector<Gruppe> gruppen;
    std::map<std::pair<std::string, std::string>, std::size_t> index;
    for (const auto& eintrag : verdichtet) {
        const auto& zeichen = eintrag.Zeichen;
        // gruppen.size() is the position the new group is about to get; for a known key
        // try_emplace ignores it and returns the stored position.
        auto [it, neu] =
            index.try_emplace({plattform::Text::Gross(zeichen.Ordner), zeichen.ChatArt}, gruppen.size());
        if (neu) gruppen.push_back({zeichen.Ordner, zeichen.ChatArt, {}});
        gruppen[it->second].Eintraege.push_back(&eintrag);
    }

    std::set<std::int64_t> fertig;
    for (const auto& gruppe : gruppen) {
        const auto projekt = git_.ProjektAsync(gruppe.Ordner, stop);
        // Every entry of the folder and kind, also those condensing left out.
        std::vector<std::int64_t> stempel;
        // Stamps come from the uncondensed copy; otherwise the entries left out would stay in the
        // buffer after their batch went through and be sent later.
        for (const auto& eintrag : kopie)
            if (eintrag.Zeichen.ChatArt == gruppe.ChatArt &&
                plattform::Text::GleichOhneFall(eintrag.Zeichen.Ordner, gruppe.Ordner))
                stempel.push_back(eintrag.Stempel);
        if (!projekt) {
            // Without a project there is nowhere to send, so the stamps count as finished and the
            // entries leave the buffer.
            fertig.insert(stempel.begin(), stempel.end());
            continue;
        }
        git_.HooksEinrichtenAsync(gruppe.Ordner, stop);
        auto zweig = git_.ZweigAsync(gruppe.Ordner, stop);

        std::vector<kunde::ZeichenAus> zeichen;
        zeichen.reserve(gruppe.Eintraege.size());
        for (const auto* eintrag : gruppe.Eintraege)
            zeichen.push_back({.Sitzung = eintrag->Zeichen.Sitzung,
                               .Folge = eintrag->Stempel,
                               .Art = eintrag->Zeichen.Art,
                               .Daten = eintrag->Zeichen.Daten});
        const kunde::StapelAus stapel{.Rechner = rechner_,
                                      .Projekt = *projekt,
                                      .Ordner = gruppe.Ordner,
                                      .Zweig = std::move(zweig),
                                      .Art = gruppe.ChatArt,
                                      .Zeichen = modell::ListeVon(std::move(zeichen))};
        // Any result other than SendeGescheitert finishes the whole group; on that one its stamps
        // stay out of the set and the entries remain.
        if (kunde_->SendeAsync(stapel, stop) != kunde::DienstKunde::SendeGescheitert)
            fertig.insert(stempel.begin(), stempel.end());
    }

    std::lock_guard sperre(mutex_);
    // Removal goes by stamp, not by position, because Nimm may have appended entries or dropped
    // the oldest while the lock was free.
    std::erase_if(liste_, [&](const Eintrag& eintrag) { return fertig.contains(eintrag.Stempel); });
    return static_cast<std::int32_t>(fertig.size());
}

}  // namespace orvane::helfer
