#include "plattform/Pool.h"

#include "plattform/Fehler.h"

#include <algorithm>

namespace orvane::plattform {

Pool::Pool(std::size_t threads) {
    threads = std::max<std::size_t>(threads, 1);
    arbeiter_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) arbeiter_.emplace_back([this] { arbeite(); });
}

Pool::~Pool() { Beende(); }

Pool& Pool::Geteilt() {
    static Pool pool(std::max<std::size_t>(8, 2 * std::thread::hardware_concurrency()));
    return pool;
}

void Pool::einreihen(std::function<void()> aufgabe) {
    {
        std::lock_guard<std::mutex> sperre(mutex_);
        if (beendet_) throw ObjektEntsorgt("Der Thread-Pool ist beendet und nimmt keine Aufgaben mehr an.");
        schlange_.push(std::move(aufgabe));
    }
    signal_.notify_one();
}

void Pool::arbeite() {
    for (;;) {
        std::function<void()> aufgabe;
        {
            std::unique_lock<std::mutex> sperre(mutex_);
            signal_.wait(sperre, [this] { return beendet_ || !schlange_.empty(); });
            if (schlange_.empty()) return;
            aufgabe = std::move(schlange_.front());
            schlange_.pop();
        }
        // The packaged task keeps every exception for its future.
        aufgabe();
    }
}

void Pool::Beende() {
    {
        std::lock_guard<std::mutex> sperre(mutex_);
        beendet_ = true;
    }
    signal_.notify_all();
    for (auto& arbeiter : arbeiter_)
        if (arbeiter.joinable()) arbeiter.join();
}

}  // namespace orvane::plattform
