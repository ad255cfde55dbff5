#pragma once

// The allocator of the AV1 sample planes. A plane that the frame walk writes in full before any
// read of it needs no zeros: its memory comes from malloc, so a plane that reuses memory freed
// by an earlier frame costs neither a clearing pass nor fresh pages. Every other plane (the
// syntax walk's, one built by hand) comes zeroed from calloc, as the bilder planes do. Default
// construction writes nothing either way.

#include <cstddef>
#include <cstdlib>
#include <new>

#include "plattform/GrosseSeiten.h"

namespace orvane::bilder::av1 {

template <typename T>
struct Av1Probenspeicher {
    using value_type = T;

    Av1Probenspeicher() noexcept = default;
    explicit Av1Probenspeicher(bool genullt) noexcept : Genullt(genullt) {}
    template <typename U>
    Av1Probenspeicher(const Av1Probenspeicher<U>& o) noexcept : Genullt(o.Genullt) {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t k = n == 0 ? 1 : n;
        void* p = Genullt ? std::calloc(k, sizeof(T)) : std::malloc(k * sizeof(T));
        if (p == nullptr) throw std::bad_alloc();
        plattform::RateGrosseSeiten(p, n * sizeof(T));
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }

    // Value-initialised elements stay as allocate left them.
    template <typename U>
    void construct(U*) noexcept {}
    template <typename U, typename... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(static_cast<A&&>(a)...);
    }

    // Both kinds free with free, so either may release the other's memory.
    template <typename U>
    bool operator==(const Av1Probenspeicher<U>&) const noexcept {
        return true;
    }

    bool Genullt = true;
};

}  // namespace orvane::bilder::av1
