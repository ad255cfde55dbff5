#include "helfer/Takt.h"

#include <exception>
#include <utility>

#include "kunde/Auslaufmarke.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace {
constexpr const Fahrplaneintrag& EintragVon(Rundenart art) { return Fahrplan[static_cast<std::size_t>(art)]; }

constexpr bool Faellig(const Fahrplaneintrag& eintrag, std::int32_t n) { return n % eintrag.Modul == eintrag.Rest; }

// The schedule in the table must be the one the loop relies on: in kind order, and the counter's
// increment falls between the event send and the message fetch.
constexpr bool FahrplanGeordnet() {
    for (std::size_t i = 0; i < Fahrplan.size(); ++i) {
        if (static_cast<std::size_t>(Fahrplan[i].Art) != i) return false;
        if (i > 0 && Fahrplan[i - 1].NachZaehlen && !Fahrplan[i].NachZaehlen) return false;
    }
    return !EintragVon(Rundenart::Ereignisse).NachZaehlen && EintragVon(Rundenart::Nachrichten).NachZaehlen;
}
static_assert(FahrplanGeordnet());
}  // namespace

Takt::Takt(Runden runden, TaktOptionen optionen)
    : runden_(std::move(runden)),
      optionen_(std::move(optionen)),
      uhr_(optionen_.Uhr ? *optionen_.Uhr : plattform::Uhr::System()),
      pool_(optionen_.Pool ? *optionen_.Pool : plattform::Pool::Geteilt()) {
    if (!optionen_.Fehler) optionen_.Fehler = Fehlerausgabe::Standard();
    if (optionen_.Periode <= std::chrono::milliseconds::zero())
        throw plattform::ArgumentFehler("Die Taktdauer muss größer als null sein.");
}

Takt::~Takt() { WarteAufNebenrunden(); }

void Takt::Laufe(std::stop_token halt) {
    // The first probe before the loop; the service client reports no answer as false, so a
    // failure here means something else is broken and the loop does not start.
    bool weiter = true;
    if (const auto& probe = runden_.Von(Rundenart::Erreichbarkeit)) {
        try {
            probe(Taktlage{.N = zaehler_.load()}, halt);
        } catch (...) {
            Melde(std::current_exception(), optionen_.Fehler);
            weiter = false;
        }
    }

    const auto periode = std::chrono::duration_cast<std::chrono::steady_clock::duration>(optionen_.Periode);
    auto naechster = uhr_.Monoton() + periode;
    while (weiter && !halt.stop_requested()) {
        auto jetzt = uhr_.Monoton();
        if (naechster > jetzt && !uhr_.Warte(naechster - jetzt, halt)) break;
        if (halt.stop_requested() || Schritt(halt) == Taktfolge::Ende) break;
        // A tick that overran its period is followed at once by one more, not by the missed ones.
        naechster += periode;
        jetzt = uhr_.Monoton();
        if (naechster < jetzt) naechster = jetzt;
    }

    if (runden_.BeimEnde) {
        try {
            runden_.BeimEnde();
        } catch (...) {
            Melde(std::current_exception(), optionen_.Fehler);
        }
    }
}

Taktfolge Takt::Schritt(std::stop_token halt) {
    std::string_view laufend = "Wachhalten";
    try {
        Taktlage lage{.N = zaehler_.load()};
        Fuehre(EintragVon(Rundenart::Wachhalten), lage, halt);
        if (runden_.Von(Rundenart::Schlafwache) && SlotFrei(Rundenart::Schlafwache))
            StarteNeben(Rundenart::Schlafwache, lage, halt, false);
        lage.NimmtAuftraege = NimmtAuftraege();

        bool gezaehlt = false;
        for (std::size_t i = static_cast<std::size_t>(Rundenart::Wachabfrage); i < Fahrplan.size(); ++i) {
            const auto& eintrag = Fahrplan[i];
            if (eintrag.NachZaehlen && !gezaehlt) {
                // Wraps like the unchecked counter it stands for instead of overflowing.
                auto neu = static_cast<std::int32_t>(static_cast<std::uint32_t>(lage.N) + 1u);
                zaehler_.store(neu);
                lage.N = neu;
                lage.Voll = neu % 15 == 2;
                gezaehlt = true;
            }
            if (!runden_.Nach[i] || !Faellig(eintrag, lage.N)) continue;
            if (eintrag.NurMitAuftraegen && !lage.NimmtAuftraege) continue;
            laufend = eintrag.Name;
            Fuehre(eintrag, lage, halt);
        }
    } catch (...) {
        auto fehler = std::current_exception();
        if (Fehlerausgabe::IstAbbruch(fehler)) return halt.stop_requested() ? Taktfolge::Ende : Taktfolge::Weiter;
        Melde(fehler, optionen_.Fehler, laufend);
    }
    return Taktfolge::Weiter;
}

bool Takt::NimmtAuftraege() const {
    bool wach = !runden_.Wach || runden_.Wach();
    return wach && !kunde::Auslaufmarke::Gilt(optionen_.Auslauf, uhr_.Jetzt());
}

void Takt::Fuehre(const Fahrplaneintrag& eintrag, const Taktlage& lage, std::stop_token halt) {
    const auto& runde = runden_.Von(eintrag.Art);
    if (!runde) return;
    if (eintrag.Modus != Rundenmodus::Neben) {
        runde(lage, halt);
        return;
    }
    if (SlotFrei(eintrag.Art)) StarteNeben(eintrag.Art, lage, halt, true);
}

void Takt::StarteNeben(Rundenart art, const Taktlage& lage, std::stop_token halt, bool melden) {
    auto& slot = slots_[static_cast<std::size_t>(art)];
    const auto name = Fahrplan[static_cast<std::size_t>(art)].Name;
    slot = pool_.Reihe([runde = runden_.Von(art), lage, halt, melden, ausgabe = optionen_.Fehler, name] {
        try {
            runde(lage, halt);
        } catch (...) {
            // The sleep watch reports its own failures; nothing else escapes a side round.
            if (melden) Melde(std::current_exception(), ausgabe, name);
        }
    });
}

bool Takt::SlotFrei(Rundenart art) const {
    const auto& slot = slots_[static_cast<std::size_t>(art)];
    return !slot.valid() || slot.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void Takt::WarteAufNebenrunden() {
    for (auto& slot : slots_)
        if (slot.valid()) slot.wait();
}

bool Takt::Melde(const std::exception_ptr& fehler, const Fehlerzeile& ausgabe, std::string_view runde) {
    if (Fehlerausgabe::IstAbbruch(fehler)) return true;
    bool sagtSelbst = true;
    try {
        std::rethrow_exception(fehler);
    } catch (const plattform::Fehler&) {
    } catch (...) {
        sagtSelbst = false;
    }
    const auto text = Fehlerausgabe::Meldung(fehler);
    ausgabe(sagtSelbst || runde.empty() ? text : "Runde " + std::string(runde) + ": " + text);
    return false;
}

}  // namespace orvane::helfer
