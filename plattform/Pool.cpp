/*
 * Runs queued tasks on worker threads that are added on demand. mutex_ guards the queue, frei_ and
 * beendet_, but is released while a task runs, so a task may queue further ones.
 */
#include "plattform/Pool.h"

#include "plattform/Fehler.h"

#include <algorithm>

namespace orvane::plattform {

Pool::Pool(std::size_t threads) : hoechstens_(std::max<std::size_t>(threads, 1)) {}

Pool::~Pool() { Beende(); }

Pool& Pool::Geteilt() {
    static Pool pool(std::max<std::size_t>(8, 2 * std::thread::hardware_concurrency()));
    return pool;
}

void Pool::einreihen(std::function<void()> aufgabe) {
    {
        std::lock_guard<std::mutex> sperre(mutex_);
        if (beendet_) throw ObjektEntsorgt("Der Thread-Pool ist beendet und nimmt keine Aufgaben mehr an.");
        // Started before the task is queued, so a thread that cannot start leaves nothing behind.
        if (schlange_.size() + 1 > frei_ && arbeiter_.size() < hoechstens_) {
            arbeiter_.emplace_back([this] { arbeite(); });
            // Counted here and not by the new thread, so the next caller already sees it. With
            // frei_ at 1 and one task still queued, 1 + 1 > 1 starts another worker.
            ++frei_;
        }
        schlange_.push(std::move(aufgabe));
    }
    signal_.notify_one();
}

void Pool::arbeite() {
    std::unique_lock<std::mutex> sperre(mutex_);
    for (;;) {
        signal_.wait(sperre, [this] { return beendet_ || !schlange_.empty(); });
        // An empty queue after the wait means beendet_ is set, so workers leave only once the
        // queue is drained.
        if (schlange_.empty()) return;
        auto aufgabe = std::move(schlange_.front());
        schlange_.pop();
        --frei_;
        sperre.unlock();
        // The packaged task keeps every exception for its future.
        aufgabe();
        // Releases what the task holds while the mutex is still free.
        aufgabe = nullptr;
        sperre.lock();
        ++frei_;
    }
}

void Pool::Beende() {
    {
        std::lock_guard<std::mutex> sperre(mutex_);
        beendet_ = true;
    }
    halt_.request_stop();
    signal_.notify_all();
    for (auto& arbeiter : arbeiter_)
        if (arbeiter.joinable()) arbeiter.join();
}

}  // namespace orvane::plattform
