#pragma once

// The work queue of one UI thread. Any thread may queue work at one of five priorities; only the
// owning thread runs it (`Abarbeiten`), highest priority first and in queue order within one.
// Timers are kept in a min-heap by due time; when the earliest falls due the clock's worker runs
// the wake-up check, which queues a timer check at Eingabe. The wake event is an eventfd a host
// polls beside its window connection; reading it resets it.
//
// Ending (`Dispose`, also done by the destructor and when the owning thread ends) drops all
// queued work, releases every waiting `Invoke` caller with the ended error and stops all timers.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "ui/kern/DispatcherKontext.h"
#include "ui/kern/DispatcherPrioritaet.h"
#include "ui/kern/Eintrag.h"
#include "ui/kern/Uhr.h"

namespace orvane::ui {

class DispatcherTimer;

class Dispatcher : public std::enable_shared_from_this<Dispatcher> {
public:
    static constexpr std::size_t StandardSchlangenGrenze = 1'048'576;
    static constexpr std::size_t StandardZeitgeberGrenze = 100'000;

    // Creates the calling thread's dispatcher; the clock defaults to the system clock.
    static std::shared_ptr<Dispatcher> Erzeuge(std::shared_ptr<Uhr> uhr = nullptr);
    // The calling thread's dispatcher, or null.
    static std::shared_ptr<Dispatcher> Aktuell();

    ~Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    void Post(DispatcherPrioritaet prioritaet, std::function<void()> arbeit);
    void Post(DispatcherPrioritaet prioritaet, const Arbeit& arbeit, std::shared_ptr<void> zustand);
    void Invoke(std::function<void()> arbeit, DispatcherPrioritaet prioritaet = DispatcherPrioritaet::Normal);
    bool PostKontext(const Arbeit& rueckruf, std::shared_ptr<void> zustand);
    std::size_t Abarbeiten(DispatcherPrioritaet mindestens = DispatcherPrioritaet::Hintergrund);
    std::size_t Anzahl() const;
    void Dispose();
    bool Beendet() const;

    // The wake event; readable when set. `NimmWecken` resets it and says whether it was set.
    int WeckDatei() const { return wecken_; }
    bool NimmWecken();

    // Run by the clock's worker when the armed time came.
    void WeckePruefung();

    int Besitzerthread() const { return besitzer_; }
    const std::shared_ptr<DispatcherKontext>& Kontext() const { return kontext_; }

    using BeendetHandler = Rueckruf<void(Dispatcher&)>;
    static void FuegeDispatcherBeendetHinzu(const BeendetHandler& handler);
    static void EntferneDispatcherBeendet(const BeendetHandler& handler);

    // Timer operations, used by DispatcherTimer.
    void StarteZeitgeber(DispatcherTimer& timer);
    void StoppeZeitgeber(DispatcherTimer& timer);
    void SetzeIntervall(DispatcherTimer& timer, std::int64_t einheiten, std::int64_t ms);
    bool LiesAktiv(const DispatcherTimer& timer) const;
    bool BeginneTick(DispatcherTimer& timer);

    // For tests: a dispatcher with other limits, not bound to the thread's slot.
    static std::shared_ptr<Dispatcher> ErzeugeFrei(std::shared_ptr<Uhr> uhr, std::size_t schlangenGrenze,
                                                   std::size_t zeitgeberGrenze);

private:
    // Due time and sequence sit in the heap itself so that sifting does not chase timers.
    struct HeapPlatz {
        std::int64_t Faellig;
        std::uint64_t Folge;
        DispatcherTimer* Timer;
    };
    struct Ring {
        std::vector<Eintrag> Puffer = std::vector<Eintrag>(16);
        std::size_t Start = 0;
        std::size_t Anzahl = 0;
        void Hinten(Eintrag e);
        Eintrag Vorne();
    };
    enum class Ergebnis { Eingereiht, Beendet, Voll };

    Dispatcher(std::shared_ptr<Uhr> uhr, std::size_t schlangenGrenze, std::size_t zeitgeberGrenze);

    Ergebnis stelle(DispatcherPrioritaet prioritaet, Eintrag eintrag);
    void stelleOderWirf(DispatcherPrioritaet prioritaet, Eintrag eintrag);
    bool nimm(DispatcherPrioritaet mindestens, Eintrag& eintrag);
    void pruefeBesitzer() const;
    void setzeWecken();
    void beende(bool vomBesitzer);

    // Under the lock.
    std::int64_t jetzt();
    void plane(DispatcherTimer& t);
    void armeNeu();
    void pruefeInnen(bool mitWecken);
    void heapEntferne(DispatcherTimer& t);
    void heapHoch(std::size_t i);
    void heapRunter(std::size_t i);
    void heapTausche(std::size_t a, std::size_t b);
    static bool vor(const HeapPlatz& a, const HeapPlatz& b) {
        return a.Faellig < b.Faellig || (a.Faellig == b.Faellig && a.Folge < b.Folge);
    }
    void meldeUhrFehler(std::exception_ptr fehler);
    void pruefungErledigt();

    mutable std::mutex sperre_;
    Ring ringe_[5];
    int wecken_ = -1;
    std::shared_ptr<DispatcherKontext> vorherigerKontext_;
    std::shared_ptr<DispatcherKontext> kontext_;
    std::shared_ptr<Uhr> uhr_;
    std::vector<HeapPlatz> heap_;
    bool hatZeitgeber_ = false;
    std::uint64_t folge_ = 0;
    std::int64_t gestellt_ = Uhr::NichtsGestellt;
    std::int64_t zuletzt_ = 0;
    std::size_t anzahl_ = 0;
    const std::size_t schlangenGrenze_;
    const std::size_t zeitgeberGrenze_;
    const int besitzer_;
    std::size_t laufende_ = 0;
    bool beendet_ = false;
    bool ueberlaufGemeldet_ = false;
    bool pruefungEingereiht_ = false;
    bool imSlot_ = false;

    Arbeit fuehre_;
    Arbeit feuere_;
    Arbeit pruefung_;
};

}  // namespace orvane::ui
