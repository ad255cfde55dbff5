/*
 * Owns one heap block of int32 samples through a raw pointer and a count, with value semantics on
 * top. Every block comes from Hole and goes back through free in the destructor; copies allocate
 * their own block, while moves only hand over pointers. The length is set at construction and
 * changes only by assignment.
 */
#pragma once

// The samples of one frame plane: a fixed-size run of int32 that starts zeroed. The zeroes come
// from calloc, which takes large blocks as fresh pages that the kernel has already cleared, so a
// plane costs no pass over its memory before the decoder writes it. Reads like a vector.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace orvane::bilder::av1 {

class Av1Samplepuffer {
public:
    using value_type = std::int32_t;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = std::int32_t&;
    using const_reference = const std::int32_t&;
    using iterator = std::int32_t*;
    using const_iterator = const std::int32_t*;

    Av1Samplepuffer() = default;
    explicit Av1Samplepuffer(std::size_t n) : Daten(Hole(n, true)), Anzahl(n) {}
    // Asks for uncleared memory because the copy overwrites all of it at once. An empty source has
    // a null pointer, which memcpy must not be given even for zero bytes.
    Av1Samplepuffer(const Av1Samplepuffer& o) : Daten(Hole(o.Anzahl, false)), Anzahl(o.Anzahl) {
        if (Anzahl > 0) std::memcpy(Daten, o.Daten, Anzahl * sizeof(std::int32_t));
    }
    Av1Samplepuffer(Av1Samplepuffer&& o) noexcept
        : Daten(std::exchange(o.Daten, nullptr)), Anzahl(std::exchange(o.Anzahl, 0)) {}
    Av1Samplepuffer& operator=(const Av1Samplepuffer& o) {
        // Builds the copy first and then swaps it in, so a failed allocation leaves the target
        // untouched; the temporary frees the old block.
        if (this != &o) *this = Av1Samplepuffer(o);
        return *this;
    }
    // Swapping means the source afterwards holds the target's former samples, and they live until
    // the source is destroyed or reassigned. The move constructor, by contrast, leaves its source
    // empty.
    Av1Samplepuffer& operator=(Av1Samplepuffer&& o) noexcept {
        std::swap(Daten, o.Daten);
        std::swap(Anzahl, o.Anzahl);
        return *this;
    }
    ~Av1Samplepuffer() { std::free(Daten); }

    std::int32_t* data() noexcept { return Daten; }
    const std::int32_t* data() const noexcept { return Daten; }
    std::size_t size() const noexcept { return Anzahl; }
    bool empty() const noexcept { return Anzahl == 0; }
    // No bounds check: i must be below size(), and an empty buffer has no valid index.
    std::int32_t& operator[](std::size_t i) noexcept { return Daten[i]; }
    const std::int32_t& operator[](std::size_t i) const noexcept { return Daten[i]; }
    iterator begin() noexcept { return Daten; }
    iterator end() noexcept { return Daten + Anzahl; }
    const_iterator begin() const noexcept { return Daten; }
    const_iterator end() const noexcept { return Daten + Anzahl; }
    const_iterator cbegin() const noexcept { return Daten; }
    const_iterator cend() const noexcept { return Daten + Anzahl; }

    friend bool operator==(const Av1Samplepuffer& a, const Av1Samplepuffer& b) noexcept {
        return a.Anzahl == b.Anzahl && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    static std::int32_t* Hole(std::size_t n, bool genullt) {
        if (n == 0) return nullptr;
        // calloc detects an overflowing n * size itself; malloc gets a finished product, so the
        // limit is tested first. Either failure ends in bad_alloc.
        void* p = genullt ? std::calloc(n, sizeof(std::int32_t))
                          : (n > SIZE_MAX / sizeof(std::int32_t) ? nullptr : std::malloc(n * sizeof(std::int32_t)));
        if (p == nullptr) throw std::bad_alloc();
        return static_cast<std::int32_t*>(p);
    }

    // Null exactly when Anzahl is 0; the copy constructor relies on this.
    std::int32_t* Daten = nullptr;
    std::size_t Anzahl = 0;
};

}  // namespace orvane::bilder::av1
