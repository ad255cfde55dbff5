#pragma once

// An allocator whose vectors leave new elements default-initialised: resize(n) of floats writes
// nothing, so a large plane that is written completely afterwards costs no pass of zeros (and its
// fresh pages are first touched by the real values). Only for buffers whose every element is
// written before it is read.

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace orvane::bilder {

template <typename T>
struct JpegXlOhneNullwert : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = JpegXlOhneNullwert<U>;
    };

    JpegXlOhneNullwert() noexcept = default;
    template <typename U>
    JpegXlOhneNullwert(const JpegXlOhneNullwert<U>&) noexcept {}

    template <typename U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};

}  // namespace orvane::bilder
