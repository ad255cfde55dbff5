#pragma once

// The thread pool for the helper's rounds and other background work.
//
// Up to a fixed number of worker threads take tasks from one queue in the order they came. A
// worker is started only when a task finds none free, so a pool that is seldom busy holds few
// threads (and their stacks) however large its limit. A task's
// result or exception reaches its submitter through the std::future; nothing a task throws leaves
// the pool in any other way. Shutting down (`Beende`, or the destructor) accepts no new tasks,
// requests the stop of `Halt`, lets the workers finish everything already queued and joins them:
// tasks that watch `Halt` end early, so a program that ends does not wait out their calls.
//
// A task that waits for another task of the same pool can starve it when all workers wait;
// long-lived loops belong on a std::jthread of their own.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stop_token>
#include <queue>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvane::plattform {

class Pool {
public:
    // At most `threads` workers, at least one.
    explicit Pool(std::size_t threads);
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // The process-wide pool: at most twice the hardware threads, at least 8. It lives until the end of the
    // program and finishes its queue then; a program whose tasks use other statics ends it first.
    static Pool& Geteilt();

    // Queues `aufgabe` (callable without arguments). After `Beende` this raises ObjektEntsorgt.
    template <typename F>
    auto Reihe(F&& aufgabe) -> std::future<std::invoke_result_t<std::decay_t<F>>> {
        using Ergebnis = std::invoke_result_t<std::decay_t<F>>;
        auto paket = std::make_shared<std::packaged_task<Ergebnis()>>(std::forward<F>(aufgabe));
        auto zukunft = paket->get_future();
        einreihen([paket] { (*paket)(); });
        return zukunft;
    }

    // Stops taking tasks, requests the stop of `Halt`, runs the queued tasks to their end and joins
    // the workers. Safe to call more than once; must not be called from one of the pool's own tasks.
    void Beende();

    // Stopped once `Beende` begins.
    std::stop_token Halt() const { return halt_.get_token(); }

    // The most workers the pool starts.
    std::size_t Groesse() const { return hoechstens_; }

private:
    void einreihen(std::function<void()> aufgabe);
    void arbeite();

    std::mutex mutex_;
    std::condition_variable signal_;
    std::queue<std::function<void()>> schlange_;
    bool beendet_ = false;
    std::stop_source halt_;
    std::size_t hoechstens_;
    // Workers waiting for a task.
    std::size_t frei_ = 0;
    std::vector<std::thread> arbeiter_;
};

}  // namespace orvane::plattform
