#pragma once

// A memory resource for the tests of the stores that may hold secrets: it checks every block
// given back, which must hold zeros only.

#include <cstddef>
#include <memory_resource>

namespace orvane::ui::test {

class PruefenderSpeicher : public std::pmr::memory_resource {
public:
    int Freigaben = 0, Lesbare = 0;

private:
    void* do_allocate(std::size_t n, std::size_t a) override { return std::pmr::new_delete_resource()->allocate(n, a); }
    void do_deallocate(void* p, std::size_t n, std::size_t a) override {
        ++Freigaben;
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i)
            if (b[i] != 0) {
                ++Lesbare;
                break;
            }
        std::pmr::new_delete_resource()->deallocate(p, n, a);
    }
    bool do_is_equal(const std::pmr::memory_resource& o) const noexcept override { return this == &o; }
};

}  // namespace orvane::ui::test
