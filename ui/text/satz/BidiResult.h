#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

namespace orvane::ui {

// The outcome of the bidirectional algorithm for one paragraph. The two sequences are shared
// immutable instances: equality compares the paragraph level and their identity.
struct BidiResult {
    std::int32_t ParagraphLevel = 0;
    // The resolved level of every code point.
    std::shared_ptr<const std::vector<std::int32_t>> Levels;
    // Entry k is the index of the code point shown at visual position k, left to right.
    std::shared_ptr<const std::vector<std::int32_t>> VisualOrder;

    bool operator==(const BidiResult&) const = default;
    friend std::ostream& operator<<(std::ostream& aus, const BidiResult& r) {
        return aus << "BidiResult { ParagraphLevel = " << r.ParagraphLevel << ", Levels = " << (r.Levels ? "Liste" : "")
                   << ", VisualOrder = " << (r.VisualOrder ? "Liste" : "") << " }";
    }
};

}  // namespace orvane::ui
