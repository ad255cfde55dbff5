#include "ui/controls/Tageswechsel.h"

#include <algorithm>
#include <ctime>
#include <mutex>
#include <optional>
#include <vector>

#include "plattform/Fehler.h"
#include "ui/controls/Datum.h"
#include "ui/controls/Kalenderdienst.h"
#include "ui/grafik/Argumente.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/Dispatcher.h"
#include "ui/kern/DispatcherTimer.h"

namespace orvane::ui {

namespace {

constexpr std::int64_t Sekunde = Datum::TicksProSekunde;
constexpr std::int64_t Stunde = 3600 * Sekunde;
// Ticks from 1 January 0001 to 1 January 1970.
constexpr std::int64_t UnixAnfang = 719'162 * Datum::TicksProTag;

// One dispatcher's timer and its weakly held calendars; the list object has its own lock.
class Fadeneintrag : public std::enable_shared_from_this<Fadeneintrag> {
public:
    explicit Fadeneintrag(std::shared_ptr<Dispatcher> faden)
        : timer_(std::make_shared<DispatcherTimer>(std::move(faden), DispatcherPrioritaet::Normal)) {}

    static std::shared_ptr<Fadeneintrag> Neu(std::shared_ptr<Dispatcher> faden) {
        auto e = std::make_shared<Fadeneintrag>(std::move(faden));
        std::weak_ptr<Fadeneintrag> schwach = e;
        e->timer_->FuegeTickHinzu(MacheRueckruf<void(DispatcherTimer&)>([schwach](DispatcherTimer&) {
            if (auto selbst = schwach.lock()) selbst->PruefeUndPlane();
        }));
        return e;
    }

    const Dispatcher* Faden() const { return timer_->Besitzer().get(); }
    DispatcherTimer& Timer() { return *timer_; }

    void Plane() {
        timer_->SetzeInterval(Tageswechsel::BisNaechsteMitternacht());
        timer_->Start();
    }

    // Adds the calendar unless it is listed already or the list is full; drops dead references
    // on the way.
    void Nimm(const std::shared_ptr<ITageswechselZiel>& kalender) {
        std::lock_guard sperre(liste_);
        for (std::size_t i = kalender_.size(); i-- > 0;) {
            const auto k = kalender_[i].lock();
            if (k == kalender) return;
            if (!k) kalender_.erase(kalender_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (kalender_.size() >= Tageswechsel::HoechstensKalender) return;
        kalender_.push_back(kalender);
    }

    // Whether live calendars remain after dropping the dead ones.
    bool RaeumeAuf() {
        std::lock_guard sperre(liste_);
        std::erase_if(kalender_, [](const auto& k) { return k.expired(); });
        return !kalender_.empty();
    }

    std::size_t Zaehle() {
        std::lock_guard sperre(liste_);
        return kalender_.size();
    }

    void PruefeUndPlane();

private:
    std::mutex liste_;
    std::vector<std::weak_ptr<ITageswechselZiel>> kalender_;
    std::shared_ptr<DispatcherTimer> timer_;
};

using Eintraege = std::vector<std::shared_ptr<Fadeneintrag>>;

// Moves the entries of the ended dispatcher out; their timers ended with it.
void beendet(Dispatcher& faden);

struct Zustand {
    std::mutex Sperre;
    Eintraege Liste;

    Zustand() {
        Dispatcher::FuegeDispatcherBeendetHinzu(MacheRueckruf<void(Dispatcher&)>([](Dispatcher& d) { beendet(d); }));
    }
};

Zustand& zustand() {
    static Zustand z;
    return z;
}

void beendet(Dispatcher& faden) {
    auto& z = zustand();
    Eintraege weg;
    {
        std::lock_guard sperre(z.Sperre);
        for (auto it = z.Liste.begin(); it != z.Liste.end();) {
            if ((*it)->Faden() == &faden) {
                weg.push_back(std::move(*it));
                it = z.Liste.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// Under the process-wide lock: entries of other dispatchers without live calendars stop their
// timers and leave the list; they are handed back to be released outside the lock.
Eintraege raeumeListeAuf(Eintraege& liste, const Dispatcher& faden) {
    Eintraege weg;
    for (std::size_t i = liste.size(); i-- > 0;) {
        auto& e = liste[i];
        if (e->Faden() == &faden || e->RaeumeAuf()) continue;
        e->Timer().Stop();
        weg.push_back(std::move(e));
        liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return weg;
}

void Fadeneintrag::PruefeUndPlane() {
    const std::size_t n = Zaehle();
    bool bedient = false;
    for (std::size_t i = n; i-- > 0;) {
        std::shared_ptr<ITageswechselZiel> kalender;
        {
            std::lock_guard sperre(liste_);
            if (i >= kalender_.size()) continue;
            kalender = kalender_[i].lock();
            if (!kalender) {
                kalender_.erase(kalender_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        }
        bedient = true;
        try {
            kalender->PruefeHeute();
        } catch (...) {
            if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
        }
    }
    if (bedient || RaeumeAuf()) {
        Plane();
        return;
    }
    timer_->Stop();
    auto halt = shared_from_this();
    auto& z = zustand();
    std::lock_guard sperre(z.Sperre);
    std::erase(z.Liste, halt);
}

// The instant of a local clock time through the system's time zone, with whether that clock
// time exists (false inside a daylight-saving gap, where mktime moves it).
std::pair<std::time_t, bool> ortszeit(const Datum::Tagesangabe& tag, int stunde) {
    std::tm gefragt{};
    gefragt.tm_year = tag.Jahr - 1900;
    gefragt.tm_mon = tag.Monat - 1;
    gefragt.tm_mday = tag.Tag;
    gefragt.tm_hour = stunde;
    gefragt.tm_isdst = -1;
    std::tm ergebnis = gefragt;
    const std::time_t t = std::mktime(&ergebnis);
    if (t == static_cast<std::time_t>(-1)) throw plattform::UngueltigeOperation("Die Ortszeit ist nicht bestimmbar.");
    const bool gibtEs = ergebnis.tm_year == gefragt.tm_year && ergebnis.tm_mon == gefragt.tm_mon &&
                        ergebnis.tm_mday == gefragt.tm_mday && ergebnis.tm_hour == stunde && ergebnis.tm_min == 0;
    return {t, gibtEs};
}

}  // namespace

void Tageswechsel::Melde(const std::shared_ptr<ITageswechselZiel>& kalender) {
    if (!kalender) FehltArgument("kalender");
    const auto faden = Dispatcher::Aktuell();
    if (!faden) return;
    auto& z = zustand();
    std::shared_ptr<Fadeneintrag> eintrag;
    Eintraege weg;
    {
        std::lock_guard sperre(z.Sperre);
        weg = raeumeListeAuf(z.Liste, *faden);
        const auto it = std::find_if(z.Liste.begin(), z.Liste.end(),
                                     [&](const auto& e) { return e->Faden() == faden.get(); });
        if (it != z.Liste.end()) {
            eintrag = *it;
        } else {
            eintrag = Fadeneintrag::Neu(faden);
            z.Liste.push_back(eintrag);
        }
        // Still under the process-wide lock, so another thread's clean-up cannot drop the entry
        // between finding it and listing the calendar.
        eintrag->Nimm(kalender);
    }
    weg.clear();
    if (!faden->LiesAktiv(eintrag->Timer())) eintrag->Plane();
}

std::int64_t Tageswechsel::BisNaechsteMitternacht() {
    try {
        const std::int64_t seitUnix = Kalenderdienst::Jetzt().UtcTicks() - UnixAnfang;
        const std::time_t sekunden = static_cast<std::time_t>(seitUnix >= 0 ? seitUnix / Sekunde
                                                                           : (seitUnix - (Sekunde - 1)) / Sekunde);
        std::tm lokal{};
        if (localtime_r(&sekunden, &lokal) == nullptr)
            throw plattform::UngueltigeOperation("Die Ortszeit ist nicht bestimmbar.");
        const Datum::Tagesangabe morgen =
            Datum::KalenderAus(Datum::TagnummerVon(lokal.tm_year + 1900, lokal.tm_mon + 1, lokal.tm_mday) + 1);
        auto [mitternacht, gibtEs] = ortszeit(morgen, 0);
        // Midnight inside a daylight-saving gap: wake after the first hour of the new day.
        if (!gibtEs) mitternacht = ortszeit(morgen, 1).first;
        const std::int64_t spanne = static_cast<std::int64_t>(mitternacht) * Sekunde - seitUnix + Sekunde;
        return std::clamp(spanne, Sekunde, 25 * Stunde);
    } catch (...) {
        return Stunde;
    }
}

}  // namespace orvane::ui
