#pragma once

// The UI side's task: the result of an operation that finishes later, fed from any thread through
// a `Zusage<T>` (a value, a failure or cancelled). The UI thread never waits on one; it says what
// happens next with `Dann`, and the continuation runs on the dispatcher of the thread that called
// `Dann`, through its posting context at Normal: never inline, and not at all once that
// dispatcher has ended.
//
// `ImHintergrund(arbeit)` runs a blocking call that takes a std::stop_token (the coordination
// side's shape of operations) on the shared pool; `Abbrechen` requests the stop, and so does the
// end of the pool (`Pool::Beende`), so a program that ends does not wait out such calls. Work
// without a result gives an Erwartung<std::monostate>.

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "plattform/Fehler.h"
#include "plattform/Pool.h"
#include "ui/kern/DispatcherKontext.h"

namespace orvane::ui {

template <class T>
class Erwartung;

namespace detail {

template <class T>
struct ErwartungsStand {
    std::mutex Sperre;
    bool Fertig = false;
    bool Abgebrochen = false;
    std::optional<T> Wert;
    std::exception_ptr Fehler;
    std::stop_source Halt;
    std::vector<std::pair<std::shared_ptr<DispatcherKontext>, std::function<void(const Erwartung<T>&)>>> Fortsetzungen;

    void Liefere(const std::shared_ptr<ErwartungsStand>& selbst, DispatcherKontext& kontext,
                 std::function<void(const Erwartung<T>&)> f);
    bool Ende(const std::shared_ptr<ErwartungsStand>& selbst, std::optional<T> wert, std::exception_ptr fehler,
              bool abgebrochen);
};

}  // namespace detail

template <class T>
class Erwartung {
public:
    Erwartung() = default;

    bool IstFertig() const { return lies([](auto& s) { return s.Fertig; }); }
    bool IstAbgebrochen() const { return lies([](auto& s) { return s.Abgebrochen; }); }
    std::exception_ptr Fehler() const { return lies([](auto& s) { return s.Fehler; }); }

    // The value; rethrows the failure, or the cancellation error when cancelled; refused while
    // not finished.
    T Wert() const {
        std::lock_guard lock(stand_->Sperre);
        if (!stand_->Fertig) throw plattform::UngueltigeOperation("Das Ergebnis liegt noch nicht vor.");
        if (stand_->Fehler) std::rethrow_exception(stand_->Fehler);
        if (stand_->Abgebrochen) throw plattform::AbbruchFehler();
        return *stand_->Wert;
    }

    // Runs `fortsetzung` with this task on the calling thread's dispatcher once it has finished.
    void Dann(std::function<void(const Erwartung<T>&)> fortsetzung) const {
        if (!fortsetzung) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "fortsetzung");
        auto kontext = DispatcherKontext::Aktuell();
        if (!kontext) throw plattform::UngueltigeOperation("Dieser Thread hat keinen Dispatcher.");
        {
            std::lock_guard lock(stand_->Sperre);
            if (!stand_->Fertig) {
                stand_->Fortsetzungen.emplace_back(std::move(kontext), std::move(fortsetzung));
                return;
            }
        }
        stand_->Liefere(stand_, *kontext, std::move(fortsetzung));
    }

    // Requests the stop of background work; the work decides when it ends.
    void Abbrechen() const { stand_->Halt.request_stop(); }
    std::stop_token Token() const { return stand_->Halt.get_token(); }

private:
    template <class U>
    friend class Zusage;
    friend struct detail::ErwartungsStand<T>;
    explicit Erwartung(std::shared_ptr<detail::ErwartungsStand<T>> stand) : stand_(std::move(stand)) {}

    template <class F>
    auto lies(F f) const {
        std::lock_guard lock(stand_->Sperre);
        return f(*stand_);
    }

    std::shared_ptr<detail::ErwartungsStand<T>> stand_ = std::make_shared<detail::ErwartungsStand<T>>();
};

// The feeding side; the first of value, failure and cancellation wins, the others answer false.
template <class T>
class Zusage {
public:
    Zusage() : stand_(std::make_shared<detail::ErwartungsStand<T>>()) {}

    Erwartung<T> GibErwartung() const { return Erwartung<T>(stand_); }
    bool SetzeWert(T wert) { return stand_->Ende(stand_, std::move(wert), nullptr, false); }
    bool SetzeFehler(std::exception_ptr fehler) {
        if (!fehler) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "fehler");
        return stand_->Ende(stand_, std::nullopt, std::move(fehler), false);
    }
    bool SetzeAbgebrochen() { return stand_->Ende(stand_, std::nullopt, nullptr, true); }
    std::stop_token Token() const { return stand_->Halt.get_token(); }

private:
    std::shared_ptr<detail::ErwartungsStand<T>> stand_;
};

template <class T>
void detail::ErwartungsStand<T>::Liefere(const std::shared_ptr<ErwartungsStand>& selbst, DispatcherKontext& kontext,
                                         std::function<void(const Erwartung<T>&)> f) {
    auto paket = std::make_shared<std::pair<Erwartung<T>, std::function<void(const Erwartung<T>&)>>>(
        Erwartung<T>(selbst), std::move(f));
    // Never destroyed: a background step may still deliver while the program's statics go at exit.
    static const Arbeit& rufe = *new Arbeit(
        MacheRueckruf<void(const std::shared_ptr<void>&)>([](const std::shared_ptr<void>& z) {
            auto* p = static_cast<std::pair<Erwartung<T>, std::function<void(const Erwartung<T>&)>>*>(z.get());
            p->second(p->first);
        }));
    kontext.Post(rufe, std::move(paket));  // dropped when the dispatcher has ended
}

template <class T>
bool detail::ErwartungsStand<T>::Ende(const std::shared_ptr<ErwartungsStand>& selbst, std::optional<T> wert,
                                      std::exception_ptr fehler, bool abgebrochen) {
    decltype(Fortsetzungen) faellig;
    {
        std::lock_guard lock(Sperre);
        if (Fertig) return false;
        Fertig = true;
        Wert = std::move(wert);
        Fehler = std::move(fehler);
        Abgebrochen = abgebrochen;
        faellig.swap(Fortsetzungen);
    }
    for (auto& [kontext, f] : faellig) Liefere(selbst, *kontext, std::move(f));
    return true;
}

// Runs `arbeit(std::stop_token)` on the shared pool. A cancellation error thrown after the stop
// was requested ends the task as cancelled; any other failure ends it with that failure.
template <class F>
auto ImHintergrund(F arbeit) {
    using Roh = std::invoke_result_t<F&, std::stop_token>;
    using T = std::conditional_t<std::is_void_v<Roh>, std::monostate, Roh>;
    Zusage<T> zusage;
    auto erwartung = zusage.GibErwartung();
    auto& pool = plattform::Pool::Geteilt();
    pool.Reihe([zusage, erwartung, arbeit = std::move(arbeit), token = zusage.Token(), &pool]() mutable {
        const std::stop_callback ende(pool.Halt(), [&erwartung] { erwartung.Abbrechen(); });
        try {
            if constexpr (std::is_void_v<Roh>) {
                arbeit(token);
                if (token.stop_requested()) zusage.SetzeAbgebrochen();
                else zusage.SetzeWert(std::monostate{});
            } else {
                zusage.SetzeWert(arbeit(token));
            }
        } catch (const plattform::AbbruchFehler&) {
            if (token.stop_requested()) zusage.SetzeAbgebrochen();
            else zusage.SetzeFehler(std::current_exception());
        } catch (...) {
            zusage.SetzeFehler(std::current_exception());
        }
    });
    return erwartung;
}

}  // namespace orvane::ui
