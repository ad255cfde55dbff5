#include "helfer/Chatlaeufer.h"

#include <set>

#include "plattform/Fehler.h"

namespace orvane::helfer {

using modell::PlatzChatZustand;

Chatlaeufer::Chatlaeufer(std::shared_ptr<kunde::DienstKunde> kunde, KiLauf lauf, std::string rechner,
                         plattform::Uhr* uhr, Fehlerzeile fehler)
    : kunde_(std::move(kunde)),
      lauf_(std::move(lauf)),
      rechner_(std::move(rechner)),
      uhr_(uhr ? uhr : &plattform::Uhr::System()),
      fehler_(fehler ? std::move(fehler) : Fehlerausgabe::Standard()) {}

Chatlaeufer::~Chatlaeufer() {
    std::list<Faden> faeden;
    {
        std::lock_guard sperre(mutex_);
        faeden.swap(faeden_);
    }
    for (auto& faden : faeden) faden.Lauf.request_stop();
}

bool Chatlaeufer::Laeuft() const {
    std::lock_guard sperre(mutex_);
    for (const auto& [schluessel, chat] : tabelle_)
        if (chat.Lauf) return true;
    return false;
}

std::map<Chatlaeufer::Schluessel, Chatbelegung> Chatlaeufer::Tabelle() const {
    std::lock_guard sperre(mutex_);
    return tabelle_;
}

void Chatlaeufer::PlaetzeHolenAsync(std::stop_token stop) {
    auto plaetze = kunde_->PlaetzeAsync(rechner_, stop);
    if (!plaetze) return;
    std::set<Schluessel> gewollt;
    for (const auto& platz : *plaetze)
        if (platz.Rechner == rechner_)
            for (std::int32_t n = 1; n <= platz.Anzahl; ++n) gewollt.emplace(platz.Id, n);
    const auto jetzt = uhr_->Jetzt();
    std::lock_guard sperre(mutex_);
    const bool vorher = !tabelle_.empty();
    for (auto it = tabelle_.begin(); it != tabelle_.end();) {
        auto& chat = it->second;
        if (!gewollt.contains(it->first)) {
            if (chat.Lauf) {
                chat.Zustand = PlatzChatZustand::Endet;
            } else {
                it = tabelle_.erase(it);
                continue;
            }
        } else if (chat.Zustand == PlatzChatZustand::Endet) {
            chat.Zustand = PlatzChatZustand::Arbeitet;
        }
        ++it;
    }
    for (const auto& schluessel : gewollt)
        if (!tabelle_.contains(schluessel)) tabelle_.emplace(schluessel, Chatbelegung{.Seit = jetzt});
    if (!tabelle_.empty())
        leerSeit_.reset();
    else if (vorher)
        leerSeit_ = jetzt;
}

void Chatlaeufer::AbholenAsync(std::stop_token stop) {
    {
        std::lock_guard sperre(mutex_);
        if (tabelle_.empty() &&
            (!leerSeit_ || (uhr_->Jetzt() - *leerSeit_).Sekunden() > static_cast<double>(NachlaufSekunden)))
            return;
    }
    for (const auto& lauf : kunde_->ChatlaeufeAsync(rechner_, stop)) {
        const Schluessel schluessel{lauf.Lauf.Platz, lauf.Lauf.Chat};
        bool genommen = false;
        {
            std::lock_guard sperre(mutex_);
            auto it = tabelle_.find(schluessel);
            if (it != tabelle_.end() && it->second.Zustand == PlatzChatZustand::Frei) {
                it->second = Chatbelegung{.Zustand = PlatzChatZustand::Arbeitet,
                                          .Lauf = lauf.Auftrag.Nr,
                                          .Ticket = lauf.Lauf.Projekt + " " + lauf.Lauf.Kennung,
                                          .Seit = uhr_->Jetzt()};
                genommen = true;
            } else if (it != tabelle_.end() && it->second.Lauf == lauf.Auftrag.Nr) {
                // The service returned the run its chat works on: it runs, so nothing to refuse.
                continue;
            }
        }
        if (!genommen) {
            kunde_->BauStandAsync(lauf.Auftrag.Nr, modell::BauZustand::Fehlgeschlagen,
                                  "[Steuerhof] Platz " + lauf.Lauf.Platz + " Chat " + std::to_string(lauf.Lauf.Chat) +
                                      " gibt es auf " + rechner_ + " nicht mehr (oder er ist nicht frei).",
                                  std::nullopt, stop);
            continue;
        }
        auto fertig = std::make_shared<std::atomic<bool>>(false);
        std::lock_guard sperre(mutex_);
        faeden_.remove_if([](const Faden& f) { return f.Fertig->load(); });
        auto& faden = faeden_.emplace_back(Faden{.Fertig = fertig, .Lauf = {}});
        faden.Lauf = std::jthread([this, lauf, fertig](std::stop_token eigenes) {
            LaufenAsync(lauf.Lauf.Platz, lauf.Lauf.Chat, lauf.Auftrag, eigenes);
            fertig->store(true);
        });
    }
}

void Chatlaeufer::LaufenAsync(const std::string& platz, std::int32_t chat, const modell::Bauauftrag& auftrag,
                              std::stop_token stop) {
    try {
        lauf_(auftrag, stop);
    } catch (const plattform::AbbruchFehler&) {
    } catch (const std::exception& fehler) {
        fehler_("Steuerhof-Helfer: Chatlauf " + std::to_string(auftrag.Nr) + ": " + fehler.what());
    }
    const auto jetzt = uhr_->Jetzt();
    std::lock_guard sperre(mutex_);
    auto it = tabelle_.find({platz, chat});
    if (it == tabelle_.end()) return;
    if (it->second.Zustand == PlatzChatZustand::Endet)
        tabelle_.erase(it);
    else
        it->second = Chatbelegung{.Seit = jetzt};
}

void Chatlaeufer::MeldenAsync(std::stop_token stop) {
    std::vector<modell::ChatStand> liste;
    {
        std::lock_guard sperre(mutex_);
        for (const auto& [schluessel, chat] : tabelle_)
            liste.push_back(modell::ChatStand{.Platz = schluessel.first,
                                              .Nr = schluessel.second,
                                              .Zustand = chat.Zustand,
                                              .Lauf = chat.Lauf,
                                              .Ticket = chat.Ticket,
                                              .Seit = chat.Seit});
        if (liste.empty() && !zuletztGemeldet_) return;
        zuletztGemeldet_ = !liste.empty();
    }
    kunde_->PlatzMeldenAsync(modell::PlatzMeldung{.Rechner = rechner_, .Chats = modell::ListeVon(std::move(liste))},
                             stop);
}

void Chatlaeufer::Runde(bool voll, bool nimmtAuftraege, std::stop_token stop) {
    if (voll) PlaetzeHolenAsync(stop);
    if (nimmtAuftraege) AbholenAsync(stop);
    MeldenAsync(stop);
}

}  // namespace orvane::helfer
