#pragma once

// An allocator for the decoders' large planes and coefficient stores: the memory comes zeroed
// from calloc, which for large blocks maps fresh zero pages instead of writing them, and default
// construction writes nothing. So a store of tens of megabytes costs no clearing pass, and pages
// nobody writes are never touched. A store whose every element is written before any read may
// ask for memory without zeros (`NullSpeicher(false)`): it comes from malloc, so memory freed by an
// earlier decode is reused without a clearing pass or fresh pages.

#include <cstddef>
#include <cstdlib>
#include <new>

#include "plattform/GrosseSeiten.h"

namespace orvane::bilder {

template <typename T>
struct NullSpeicher {
    using value_type = T;

    NullSpeicher() noexcept = default;
    explicit NullSpeicher(bool genullt) noexcept : Genullt(genullt) {}
    template <typename U>
    NullSpeicher(const NullSpeicher<U>& o) noexcept : Genullt(o.Genullt) {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t k = n == 0 ? 1 : n;
        void* p = Genullt ? std::calloc(k, sizeof(T)) : std::malloc(k * sizeof(T));
        if (p == nullptr) throw std::bad_alloc();
        plattform::RateGrosseSeiten(p, n * sizeof(T));
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }

    // Value-initialised elements stay as allocate left them (zeros unless asked otherwise).
    template <typename U>
    void construct(U*) noexcept {}
    template <typename U, typename... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(static_cast<A&&>(a)...);
    }

    // Both kinds free with free, so either may release the other's memory.
    template <typename U>
    bool operator==(const NullSpeicher<U>&) const noexcept {
        return true;
    }

    bool Genullt = true;
};

}  // namespace orvane::bilder
