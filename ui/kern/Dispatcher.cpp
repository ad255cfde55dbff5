/*
 * Runs queued work for one thread: stelle puts entries into five rings, and Abarbeiten on the
 * owning thread takes them out and calls them. Invoke from another thread goes the same way and
 * blocks until its entry has run or been dropped. Timers wait in a heap until pruefeInnen turns a
 * due one into a queue entry; BeginneTick puts it back into the heap when that entry runs. Queue,
 * heap and timer states share sperre_, which is not recursive, so queued work and handlers run
 * without it. beende takes effect once, and from then on stelle refuses new work.
 */
#include "ui/kern/Dispatcher.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "plattform/Fehler.h"
#include "ui/grafik/Argumente.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/BereichsWertFehler.h"
#include "ui/kern/DispatcherTimer.h"
#include "ui/kern/Faden.h"
#include "ui/kern/SignalArgs.h"
#include "ui/kern/Systemuhr.h"

namespace orvane::ui {

namespace {

// A synchronous call from another thread, waiting for its work to run.
struct Auftrag {
    std::function<void()> Arbeit;
    std::mutex Sperre;
    std::condition_variable Signal;
    bool Fertig = false;
    std::exception_ptr Fehler;

    // Called after the work has run, or by beende when the work is dropped. Both fields change
    // under Sperre, so a caller that sees Fertig also sees the final Fehler; null there means
    // success.
    void Beende(std::exception_ptr fehler) {
        std::lock_guard lock(Sperre);
        Fehler = std::move(fehler);
        Fertig = true;
        Signal.notify_all();
    }
};

// The thread's current dispatcher and posting context in one object, so that ending the
// dispatcher at thread exit finds the context still alive.
struct FadenStand {
    std::shared_ptr<::orvane::ui::Dispatcher> Aktiv;
    std::shared_ptr<DispatcherKontext> Kontext;
    bool ImAbbau = false;
    ~FadenStand() {
        // beende reads this flag through faden() and then leaves the slot alone, because the slot
        // itself is being destroyed.
        ImAbbau = true;
        // A thread that ends without Dispose must not leave Invoke callers waiting for ever.
        if (auto d = std::move(Aktiv)) d->Dispose();
    }
};

FadenStand& faden() {
    thread_local FadenStand stand;
    return stand;
}

std::mutex beendetSperre;
std::shared_ptr<const std::vector<Dispatcher::BeendetHandler>> beendetHandler =
    std::make_shared<const std::vector<Dispatcher::BeendetHandler>>();

// The latest due time a timer can get. It stays one below NichtsGestellt so that a due time cannot
// be taken for the mark that nothing is armed.
constexpr std::int64_t spaetesteFaelligkeit = Uhr::NichtsGestellt - 1;

void pruefePrioritaet(DispatcherPrioritaet p) {
    if (static_cast<unsigned>(p) > 4)
        throw BereichsWertFehler("Unbekannter Vorrang.", "prioritaet", std::to_string(static_cast<unsigned>(p)));
}

std::string volleSchlange(std::size_t grenze) { return "Mehr als " + std::to_string(grenze) + " Arbeiten eingereiht"; }

}  // namespace

// ---- posting context -------------------------------------------------------------------------

bool DispatcherKontext::Post(const Arbeit& d, std::shared_ptr<void> zustand) {
    if (!d) FehltArgument("d");
    auto dispatcher = dispatcher_.lock();
    return dispatcher && dispatcher->PostKontext(d, std::move(zustand));
}

void DispatcherKontext::Send(const Arbeit& d, std::shared_ptr<void> zustand) {
    if (!d) FehltArgument("d");
    auto dispatcher = dispatcher_.lock();
    if (!dispatcher) throw plattform::ObjektEntsorgt("Der Dispatcher ist beendet.");
    // On the owning thread Invoke runs the lambda at once; from another thread it blocks and
    // rethrows here whatever the delivery threw.
    dispatcher->Invoke([d, zustand = std::move(zustand)] { (*d)(zustand); }, DispatcherPrioritaet::Normal);
}

std::shared_ptr<DispatcherKontext> DispatcherKontext::Aktuell() { return faden().Kontext; }
void DispatcherKontext::SetzeAktuell(std::shared_ptr<DispatcherKontext> k) { faden().Kontext = std::move(k); }

// ---- ring ------------------------------------------------------------------------------------

void Dispatcher::Ring::Hinten(Eintrag e) {
    if (Anzahl == Puffer.size()) {
        std::vector<Eintrag> neu(Puffer.size() * 2);
        // Unrolls the full ring, oldest entry first. With 16 slots and Start 5, slots 5 to 15 move
        // to 0 to 10 and slots 0 to 4 to 11 to 15, which is why Start becomes 0.
        for (std::size_t i = 0; i < Anzahl; ++i) neu[i] = std::move(Puffer[(Start + i) % Puffer.size()]);
        Puffer = std::move(neu);
        Start = 0;
    }
    // The first free slot may wrap round: Start 14 with 3 entries in 16 slots gives (14 + 3) % 16
    // = 1.
    Puffer[(Start + Anzahl) % Puffer.size()] = std::move(e);
    ++Anzahl;
}

// The ring must not be empty, or Anzahl would wrap below zero; nimm and beende both check first.
// The slot is overwritten so that the ring keeps no reference to work already handed out.
Eintrag Dispatcher::Ring::Vorne() {
    Eintrag e = std::move(Puffer[Start]);
    Puffer[Start] = Eintrag{};
    Start = (Start + 1) % Puffer.size();
    --Anzahl;
    return e;
}

// ---- life ------------------------------------------------------------------------------------

Dispatcher::Dispatcher(std::shared_ptr<Uhr> uhr, std::size_t schlangenGrenze, std::size_t zeitgeberGrenze)
    : uhr_(uhr ? std::move(uhr) : std::make_shared<Systemuhr>()),
      schlangenGrenze_(schlangenGrenze),
      zeitgeberGrenze_(zeitgeberGrenze),
      besitzer_(Faden::Nummer()) {
    // Non-blocking, so that NimmWecken returns at once when the event is not set.
    wecken_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wecken_ < 0) throw plattform::EinAusgabeFehler(std::string("eventfd: ") + std::strerror(errno));
    heap_.reserve(16);
    // Shared by all Invoke entries, so beende can tell them by comparing Arbeit with it.
    // Exceptions are caught here and handed to the waiting caller, so they do not reach
    // Abarbeiten.
    fuehre_ = MacheRueckruf<void(const std::shared_ptr<void>&)>([](const std::shared_ptr<void>& z) {
        auto auftrag = std::static_pointer_cast<Auftrag>(z);
        std::exception_ptr fehler;
        try {
            auftrag->Arbeit();
        } catch (...) {
            fehler = std::current_exception();
        }
        auftrag->Beende(std::move(fehler));
    });
    feuere_ = MacheRueckruf<void(const std::shared_ptr<void>&)>(
        [](const std::shared_ptr<void>& z) { std::static_pointer_cast<DispatcherTimer>(z)->feuere(); });
    pruefung_ = MacheRueckruf<void(const std::shared_ptr<void>&)>(
        [this](const std::shared_ptr<void>&) { pruefungErledigt(); });
}

std::shared_ptr<Dispatcher> Dispatcher::ErzeugeFrei(std::shared_ptr<Uhr> uhr, std::size_t schlangenGrenze,
                                                   std::size_t zeitgeberGrenze) {
    std::shared_ptr<Dispatcher> d(new Dispatcher(std::move(uhr), schlangenGrenze, zeitgeberGrenze));
    // The context holds only a weak reference, so it does not keep its own dispatcher alive. That
    // reference needs the shared_ptr, so the constructor cannot set it up.
    d->kontext_ = std::make_shared<DispatcherKontext>(d);
    return d;
}

std::shared_ptr<Dispatcher> Dispatcher::Erzeuge(std::shared_ptr<Uhr> uhr) {
    FadenStand& f = faden();
    if (f.Aktiv) throw plattform::UngueltigeOperation("Dieser Thread hat schon einen Dispatcher.");
    auto d = ErzeugeFrei(std::move(uhr), StandardSchlangenGrenze, StandardZeitgeberGrenze);
    // Kept so that beende can put the thread's earlier context back.
    d->vorherigerKontext_ = f.Kontext;
    f.Kontext = d->kontext_;
    f.Aktiv = d;
    d->imSlot_ = true;
    return d;
}

std::shared_ptr<Dispatcher> Dispatcher::Aktuell() { return faden().Aktiv; }

Dispatcher::~Dispatcher() {
    // Does nothing more if Dispose ran before. The last reference may go on a thread that is not
    // the owner, so there is no owner check and no slot is touched. The event is closed afterwards
    // because beende still writes to it.
    beende(false);
    ::close(wecken_);
}

void Dispatcher::Dispose() {
    pruefeBesitzer();
    beende(true);
}

bool Dispatcher::Beendet() const {
    std::lock_guard lock(sperre_);
    return beendet_;
}

void Dispatcher::beende(bool vomBesitzer) {
    std::vector<Eintrag> genommen;
    bool loesen;
    {
        // Marking the end and emptying the rings is one step under the lock. A racing stelle
        // therefore either queues early enough to be collected here or gets Beendet, and no Invoke
        // caller is left waiting.
        std::lock_guard lock(sperre_);
        if (beendet_) return;
        beendet_ = true;
        for (auto& ring : ringe_)
            while (ring.Anzahl > 0) genommen.push_back(ring.Vorne());
        anzahl_ = 0;
        auto ruhe = [](DispatcherTimer& t) {
            t.laeuft_ = false;
            t.zustand_ = 0;
            t.heapIndex_ = -1;
        };
        for (const HeapPlatz& p : heap_) ruhe(*p.Timer);
        // A timer whose tick is queued has left the heap, so it is reached through its entry
        // instead.
        for (auto& e : genommen)
            if (e.Arbeit == feuere_) ruhe(*std::static_pointer_cast<DispatcherTimer>(e.Zustand));
        heap_.clear();
        laufende_ = 0;
        gestellt_ = Uhr::NichtsGestellt;
        loesen = hatZeitgeber_;
        setzeWecken();
    }
    // Outside the lock: Loese waits for a wake-up check that may be waiting for the lock.
    if (loesen) {
        try {
            uhr_->Loese(*this);
        } catch (...) {
            Anwendung::Melde(std::current_exception());
        }
    }
    for (auto& e : genommen) {
        // Only Invoke entries have a caller blocked on them; other work is dropped without notice.
        if (e.Arbeit != fuehre_) continue;
        std::static_pointer_cast<Auftrag>(e.Zustand)
            ->Beende(std::make_exception_ptr(
                plattform::ObjektEntsorgt("Der Dispatcher wurde beendet, bevor die Arbeit lief.")));
    }
    // Must happen without sperre_: dropping the last reference to a timer runs its destructor,
    // which takes that lock in StoppeZeitgeber.
    genommen.clear();
    if (vomBesitzer && !faden().ImAbbau) {
        FadenStand& f = faden();
        // The slots are reset only where they still hold this dispatcher's values, so a context
        // set later through SetzeAktuell stays.
        if (f.Kontext == kontext_) f.Kontext = vorherigerKontext_;
        if (f.Aktiv.get() == this) f.Aktiv = nullptr;
    }
    vorherigerKontext_ = nullptr;
    std::shared_ptr<const std::vector<BeendetHandler>> handler;
    {
        std::lock_guard lock(beendetSperre);
        handler = beendetHandler;
    }
    // Works on a snapshot without beendetSperre, so a handler may add or remove handlers; the
    // running loop does not see the change.
    for (const auto& h : *handler) (*h)(*this);
}

void Dispatcher::FuegeDispatcherBeendetHinzu(const BeendetHandler& h) {
    if (!h) return;
    std::lock_guard lock(beendetSperre);
    auto neu = std::make_shared<std::vector<BeendetHandler>>(*beendetHandler);
    neu->push_back(h);
    beendetHandler = std::move(neu);
}

void Dispatcher::EntferneDispatcherBeendet(const BeendetHandler& h) {
    std::lock_guard lock(beendetSperre);
    auto neu = std::make_shared<std::vector<BeendetHandler>>(*beendetHandler);
    // Searches from the back, so of several equal handlers the one added last goes.
    // std::next(it).base() is the forward iterator to the element found.
    auto it = std::find(neu->rbegin(), neu->rend(), h);
    if (it == neu->rend()) return;
    neu->erase(std::next(it).base());
    beendetHandler = std::move(neu);
}

void Dispatcher::pruefeBesitzer() const {
    const int aufrufer = Faden::Nummer();
    if (aufrufer != besitzer_)
        throw plattform::UngueltigeOperation("Der Dispatcher gehört Thread " + std::to_string(besitzer_) + "; Thread " +
                                             std::to_string(aufrufer) + " darf ihn nicht abarbeiten.");
}

void Dispatcher::setzeWecken() {
    std::uint64_t eins = 1;
    // Adds one to the event's counter. The write can fail when the counter is full, but the event
    // is readable then anyway, so the result does not matter.
    [[maybe_unused]] auto n = ::write(wecken_, &eins, sizeof eins);
}

bool Dispatcher::NimmWecken() {
    std::uint64_t wert = 0;
    // One read takes the whole count and resets it to zero, so several wake-ups collapse into one.
    return ::read(wecken_, &wert, sizeof wert) == sizeof wert && wert > 0;
}

// ---- queue -----------------------------------------------------------------------------------

Dispatcher::Ergebnis Dispatcher::stelle(DispatcherPrioritaet prioritaet, Eintrag eintrag) {
    pruefePrioritaet(prioritaet);
    std::lock_guard lock(sperre_);
    if (beendet_) return Ergebnis::Beendet;
    if (anzahl_ >= schlangenGrenze_) return Ergebnis::Voll;
    const bool warLeer = anzahl_ == 0;
    ringe_[static_cast<unsigned>(prioritaet)].Hinten(std::move(eintrag));
    ++anzahl_;
    // The owner adding to a queue that already holds work does not signal again. Another thread
    // signals each time, since the host may have reset the event in the meantime.
    if (warLeer || Faden::Nummer() != besitzer_) setzeWecken();
    return Ergebnis::Eingereiht;
}

void Dispatcher::stelleOderWirf(DispatcherPrioritaet prioritaet, Eintrag eintrag) {
    switch (stelle(prioritaet, std::move(eintrag))) {
        case Ergebnis::Eingereiht: return;
        case Ergebnis::Beendet: throw plattform::ObjektEntsorgt("Der Dispatcher ist beendet.");
        case Ergebnis::Voll: throw plattform::UngueltigeOperation(volleSchlange(schlangenGrenze_) + ".");
    }
}

void Dispatcher::Post(DispatcherPrioritaet prioritaet, std::function<void()> arbeit) {
    if (!arbeit) FehltArgument("arbeit");
    pruefePrioritaet(prioritaet);
    stelleOderWirf(prioritaet, Eintrag{.Arbeit = MacheRueckruf<void(const std::shared_ptr<void>&)>(
                                           [a = std::move(arbeit)](const std::shared_ptr<void>&) { a(); })});
}

void Dispatcher::Post(DispatcherPrioritaet prioritaet, const Arbeit& arbeit, std::shared_ptr<void> zustand) {
    if (!arbeit) FehltArgument("arbeit");
    stelleOderWirf(prioritaet, Eintrag{.Arbeit = arbeit, .Zustand = std::move(zustand)});
}

void Dispatcher::Invoke(std::function<void()> arbeit, DispatcherPrioritaet prioritaet) {
    if (!arbeit) FehltArgument("arbeit");
    pruefePrioritaet(prioritaet);
    // The owner runs the work directly, ahead of everything queued; waiting for its own queue
    // would never end.
    if (Faden::Nummer() == besitzer_) {
        arbeit();
        return;
    }
    auto auftrag = std::make_shared<Auftrag>();
    auftrag->Arbeit = std::move(arbeit);
    stelleOderWirf(prioritaet, Eintrag{.Arbeit = fuehre_, .Zustand = auftrag});
    std::unique_lock lock(auftrag->Sperre);
    // Testing Fertig covers work that finished before the wait began as well as spurious wake-ups.
    auftrag->Signal.wait(lock, [&] { return auftrag->Fertig; });
    if (auftrag->Fehler) std::rethrow_exception(auftrag->Fehler);
}

bool Dispatcher::PostKontext(const Arbeit& rueckruf, std::shared_ptr<void> zustand) {
    if (!rueckruf) FehltArgument("d");
    const Ergebnis e = stelle(DispatcherPrioritaet::Normal, Eintrag{.Rueckruf = rueckruf, .Zustand = std::move(zustand)});
    // Beendet gives a quiet false, while Voll is also reported, once per overflow: nimm clears the
    // flag as soon as it takes an entry. The report is made after the lock is released, so that it
    // may call back into this dispatcher.
    if (e != Ergebnis::Voll) return e == Ergebnis::Eingereiht;
    bool melden = false;
    {
        std::lock_guard lock(sperre_);
        if (!ueberlaufGemeldet_) melden = ueberlaufGemeldet_ = true;
    }
    if (melden)
        Anwendung::Melde(std::make_exception_ptr(plattform::UngueltigeOperation(
            volleSchlange(schlangenGrenze_) + "; weitere Lieferungen werden verworfen.")));
    return false;
}

bool Dispatcher::nimm(DispatcherPrioritaet mindestens, Eintrag& eintrag) {
    std::lock_guard lock(sperre_);
    for (int p = 4; p >= static_cast<int>(mindestens); --p) {
        Ring& ring = ringe_[p];
        if (ring.Anzahl == 0) continue;
        eintrag = ring.Vorne();
        --anzahl_;
        ueberlaufGemeldet_ = false;
        return true;
    }
    return false;
}

std::size_t Dispatcher::Anzahl() const {
    std::lock_guard lock(sperre_);
    return anzahl_;
}

std::size_t Dispatcher::Abarbeiten(DispatcherPrioritaet mindestens) {
    pruefeBesitzer();
    {
        std::lock_guard lock(sperre_);
        // Due timers are queued before the count is taken, so their ticks can run in this pass. No
        // wake is needed, as the loop follows directly.
        pruefeInnen(false);
    }
    // Limits the pass to the number queued now. Work that queues itself again, or a timer with
    // interval 0, thus cannot keep the loop going for ever.
    const std::size_t n = Anzahl();
    std::size_t gelaufen = 0;
    Eintrag e;
    while (gelaufen < n && nimm(mindestens, e)) {
        ++gelaufen;
        Signalbereich bereich;
        try {
            if (e.Arbeit) (*e.Arbeit)(e.Zustand);
            else (*e.Rueckruf)(e.Zustand);
        } catch (...) {
            e = Eintrag{};
            if (!SignalArgs::MeldeEinmal(std::current_exception())) throw;
        }
        // Releases the work before the next nimm, which assigns to e under sperre_; a timer
        // destroyed there would lock the same mutex again.
        e = Eintrag{};
    }
    return gelaufen;
}

// ---- timers ----------------------------------------------------------------------------------

std::int64_t Dispatcher::jetzt() {
    try {
        // If the clock fails, the last good reading stands in and the error is queued as work.
        zuletzt_ = uhr_->Jetzt();
    } catch (...) {
        meldeUhrFehler(std::current_exception());
    }
    return zuletzt_;
}

void Dispatcher::meldeUhrFehler(std::exception_ptr fehler) {
    // The caller already holds sperre_, so this writes to the ring directly instead of going
    // through stelle. The entry rethrows the error inside Abarbeiten; with a full queue the error
    // is dropped.
    if (beendet_ || anzahl_ >= schlangenGrenze_) return;
    ringe_[static_cast<unsigned>(DispatcherPrioritaet::Eingabe)].Hinten(Eintrag{
        .Arbeit = MacheRueckruf<void(const std::shared_ptr<void>&)>(
            [fehler](const std::shared_ptr<void>&) { std::rethrow_exception(fehler); })});
    ++anzahl_;
}

void Dispatcher::heapTausche(std::size_t a, std::size_t b) {
    std::swap(heap_[a], heap_[b]);
    heap_[a].Timer->heapIndex_ = static_cast<std::ptrdiff_t>(a);
    heap_[b].Timer->heapIndex_ = static_cast<std::ptrdiff_t>(b);
}

void Dispatcher::heapHoch(std::size_t i) {
    while (i > 0) {
        const std::size_t eltern = (i - 1) / 2;
        if (!vor(heap_[i], heap_[eltern])) return;
        heapTausche(i, eltern);
        i = eltern;
    }
}

void Dispatcher::heapRunter(std::size_t i) {
    while (true) {
        std::size_t klein = i;
        const std::size_t l = 2 * i + 1, r = 2 * i + 2;
        if (l < heap_.size() && vor(heap_[l], heap_[klein])) klein = l;
        if (r < heap_.size() && vor(heap_[r], heap_[klein])) klein = r;
        if (klein == i) return;
        heapTausche(i, klein);
        i = klein;
    }
}

void Dispatcher::heapEntferne(DispatcherTimer& t) {
    const auto i = static_cast<std::size_t>(t.heapIndex_);
    const HeapPlatz letzter = heap_.back();
    heap_.pop_back();
    t.heapIndex_ = -1;
    // The last place fills the gap unless the removed one was itself last. The filler may belong
    // higher or lower, so it is sifted up and then down from wherever it landed.
    if (i < heap_.size()) {
        heap_[i] = letzter;
        letzter.Timer->heapIndex_ = static_cast<std::ptrdiff_t>(i);
        heapHoch(i);
        heapRunter(static_cast<std::size_t>(letzter.Timer->heapIndex_));
    }
}

void Dispatcher::plane(DispatcherTimer& t) {
    const std::int64_t jetztMs = jetzt();
    // Compares by subtraction because the sum could overflow; an interval that reaches too far is
    // cut to the latest due time.
    t.faellig_ = t.intervallMs_ > spaetesteFaelligkeit - jetztMs ? spaetesteFaelligkeit : jetztMs + t.intervallMs_;
    t.folge_ = ++folge_;
    t.zustand_ = 1;
    if (heap_.size() == heap_.capacity()) heap_.reserve(heap_.capacity() * 2);
    heap_.push_back(HeapPlatz{t.faellig_, t.folge_, &t});
    t.heapIndex_ = static_cast<std::ptrdiff_t>(heap_.size() - 1);
    heapHoch(heap_.size() - 1);
    armeNeu();
}

void Dispatcher::armeNeu() {
    const std::int64_t naechste = heap_.empty() ? Uhr::NichtsGestellt : heap_.front().Faellig;
    // The clock is called only when the earliest due time changed. Adding a timer due at 900 while
    // 500 is armed does nothing.
    if (naechste == gestellt_) return;
    gestellt_ = naechste;
    if (naechste != Uhr::NichtsGestellt) hatZeitgeber_ = true;
    if (!hatZeitgeber_) return;
    try {
        uhr_->WeckeUm(naechste, *this);
    } catch (...) {
        meldeUhrFehler(std::current_exception());
    }
}

void Dispatcher::pruefeInnen(bool mitWecken) {
    if (beendet_ || heap_.empty()) return;
    const std::int64_t jetztMs = jetzt();
    bool eingereiht = false;
    while (!heap_.empty() && anzahl_ < schlangenGrenze_) {
        if (jetztMs < heap_.front().Faellig) break;
        DispatcherTimer* t = heap_.front().Timer;
        // A due timer leaves the heap before its tick is queued, so it is not queued again until
        // BeginneTick or a new interval plans it. With a full queue the remaining ones stay in the
        // heap.
        heapEntferne(*t);
        t->zustand_ = 2;
        ringe_[static_cast<unsigned>(t->prioritaet_)].Hinten(Eintrag{.Arbeit = feuere_, .Zustand = t->shared_from_this()});
        ++anzahl_;
        eingereiht = true;
    }
    if (eingereiht && mitWecken) setzeWecken();
    armeNeu();
}

void Dispatcher::WeckePruefung() {
    std::lock_guard lock(sperre_);
    // The armed time is used up. Were it kept, armeNeu would see the same value and not arm again
    // when the check comes early, say at 499 for a timer due at 500.
    gestellt_ = Uhr::NichtsGestellt;
    if (beendet_ || pruefungEingereiht_) return;
    // No check is queued then, but Abarbeiten makes its own at the start of each pass.
    if (anzahl_ >= schlangenGrenze_) return;
    pruefungEingereiht_ = true;
    ringe_[static_cast<unsigned>(DispatcherPrioritaet::Eingabe)].Hinten(Eintrag{.Arbeit = pruefung_});
    ++anzahl_;
    setzeWecken();
}

void Dispatcher::pruefungErledigt() {
    std::lock_guard lock(sperre_);
    pruefungEingereiht_ = false;
    // Wakes the host, because these ticks may lie beyond the count of the pass now running.
    pruefeInnen(true);
}

void Dispatcher::StarteZeitgeber(DispatcherTimer& t) {
    std::lock_guard lock(sperre_);
    if (t.laeuft_ || beendet_) return;
    if (laufende_ >= zeitgeberGrenze_)
        throw plattform::UngueltigeOperation("Mehr als " + std::to_string(zeitgeberGrenze_) +
                                             " Timer laufen gleichzeitig; ein weiterer startet nicht.");
    t.laeuft_ = true;
    ++laufende_;
    plane(t);
}

void Dispatcher::StoppeZeitgeber(DispatcherTimer& t) {
    std::lock_guard lock(sperre_);
    if (!t.laeuft_) return;
    t.laeuft_ = false;
    --laufende_;
    if (t.zustand_ == 1) {
        heapEntferne(t);
        armeNeu();
    }
    // A tick already queued stays in its ring; BeginneTick finds state 0 and skips it.
    t.zustand_ = 0;
}

void Dispatcher::SetzeIntervall(DispatcherTimer& t, std::int64_t einheiten, std::int64_t ms) {
    std::lock_guard lock(sperre_);
    t.intervall_ = einheiten;
    t.intervallMs_ = ms;
    if (!t.laeuft_ || beendet_) return;
    // A running timer starts its wait afresh: started at 0 with 1000 ms and set to 500 ms at 800,
    // it is next due at 1300.
    if (t.zustand_ == 1) heapEntferne(t);
    plane(t);
}

bool Dispatcher::LiesAktiv(const DispatcherTimer& t) const {
    std::lock_guard lock(sperre_);
    return t.laeuft_;
}

bool Dispatcher::BeginneTick(DispatcherTimer& t) {
    std::lock_guard lock(sperre_);
    // Any state but 2 means the timer was stopped or planned anew after this tick was queued.
    // Planning before the handlers run counts from the tick's start: a tick running at 1040 with
    // 1000 ms is next due at 2040, and missed ticks are not made up.
    if (beendet_ || t.zustand_ != 2) return false;
    plane(t);
    return true;
}

}  // namespace orvane::ui
