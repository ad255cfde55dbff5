#pragma once

// Counts every allocation of a test program through the replaced global operators, so that a test
// can show that a stretch of work allocates nothing. Include it in one source file of a test
// program only; the program's other files read the count through Zuteilungsstand.h.

#include <cstdlib>
#include <new>

#include "tests/attrappen/Zuteilungsstand.h"

namespace {
// Out of line, so that the compiler does not pair the inlined malloc and free with new and delete.
[[gnu::noinline]] void* Hole(std::size_t n) { return std::malloc(n ? n : 1); }
[[gnu::noinline]] void Gib(void* p) { std::free(p); }
}  // namespace

// Every plain form is replaced, so that no allocation of one family is freed by another.
void* operator new(std::size_t n) {
    ++orvane::attrappen::Zuteilungen;
    if (void* p = Hole(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++orvane::attrappen::Zuteilungen;
    return Hole(n);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { Gib(p); }
void operator delete[](void* p) noexcept { Gib(p); }
void operator delete(void* p, std::size_t) noexcept { Gib(p); }
void operator delete[](void* p, std::size_t) noexcept { Gib(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Gib(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Gib(p); }
