#pragma once

// An allocator for the decoders' large planes and coefficient stores: the memory comes zeroed
// from calloc, which for large blocks maps fresh zero pages instead of writing them, and default
// construction writes nothing. So a store of tens of megabytes costs no clearing pass, and pages
// nobody writes are never touched.

#include <cstddef>
#include <cstdlib>
#include <new>

#include "plattform/GrosseSeiten.h"

namespace orvane::bilder {

template <typename T>
struct NullSpeicher {
    using value_type = T;

    NullSpeicher() noexcept = default;
    template <typename U>
    NullSpeicher(const NullSpeicher<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        void* p = std::calloc(n == 0 ? 1 : n, sizeof(T));
        if (p == nullptr) throw std::bad_alloc();
        plattform::RateGrosseSeiten(p, n * sizeof(T));
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }

    // Value-initialised elements stay the zeros calloc gave.
    template <typename U>
    void construct(U*) noexcept {}
    template <typename U, typename... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(static_cast<A&&>(a)...);
    }

    template <typename U>
    bool operator==(const NullSpeicher<U>&) const noexcept {
        return true;
    }
};

}  // namespace orvane::bilder
