// Two small loops beside a running order: the abort watch, which notices an abort on the central
// service and stops the work, and the interim report, which sends the growing transcript. Both
// wait one full interval before their first look, so a short run causes no traffic at all.

#include "helfer/auftraege/Bauausfuehrer.h"

namespace orvane::helfer {

bool Bauausfuehrer::WacheAsync(std::int64_t nr, std::stop_source quelle, std::stop_token stop) const {
    for (;;) {
        if (!uhr_.Warte(optionen_.Fristen.WacheTakt, stop)) return false;
        // None when the service cannot be reached or does not know the order: not aborted.
        auto auftrag = baukunde_->BauauftragAsync(nr, stop);
        if (stop.stop_requested()) return false;
        if (auftrag && auftrag->Zustand == modell::BauZustand::Abgebrochen) {
            quelle.request_stop();
            return true;
        }
    }
}

void Bauausfuehrer::ZwischenstandAsync(std::int64_t nr, const std::string& kopf, const Mitschrift& mitschrift,
                                       std::stop_token stop) const {
    std::int64_t gemeldet = 0;
    while (uhr_.Warte(optionen_.Fristen.ZwischenstandTakt, stop)) {
        auto zeilen = mitschrift.Zeilen();
        if (zeilen == gemeldet) continue;
        gemeldet = zeilen;
        Melde(nr, modell::BauZustand::Laeuft, kopf + "\n" + mitschrift.Text(), std::nullopt, stop);
    }
}

}  // namespace orvane::helfer
