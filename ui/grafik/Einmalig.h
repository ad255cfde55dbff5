#pragma once
// A cache object attached to a model object: built on first use, published with release/acquire
// so that concurrent readers see it complete; when two threads build at once, one instance wins.
// T may be incomplete where the owner is declared: the deleter is taken where T is built.
#include <atomic>

namespace orvane::ui {

template <class T>
class Einmalig {
public:
    Einmalig() = default;
    Einmalig(const Einmalig&) = delete;
    Einmalig& operator=(const Einmalig&) = delete;
    ~Einmalig() {
        if (T* p = zeiger_.load(std::memory_order_acquire)) loesche_.load(std::memory_order_acquire)(p);
    }

    // `erzeuge` returns a new T allocated with new.
    template <class F>
    T& Hole(F&& erzeuge) const {
        T* p = zeiger_.load(std::memory_order_acquire);
        if (p) return *p;
        T* neu = erzeuge();
        loesche_.store([](T* q) { delete q; }, std::memory_order_release);
        T* erwartet = nullptr;
        if (zeiger_.compare_exchange_strong(erwartet, neu, std::memory_order_acq_rel, std::memory_order_acquire))
            return *neu;
        delete neu;
        return *erwartet;
    }

private:
    mutable std::atomic<void (*)(T*)> loesche_{nullptr};
    mutable std::atomic<T*> zeiger_{nullptr};
};

}  // namespace orvane::ui
