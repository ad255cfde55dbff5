#pragma once

// The inverse wavelet of JPEG 2000: the reversible 5/3 filter on integers and the irreversible
// 9/7 filter on doubles, by lifting with whole-sample symmetric extension, over the Mallat
// arrangement of one tile plane. The 9/7 path is built without contracted or fast maths.

#include <cstdint>
#include <functional>
#include <span>

namespace orvane::bilder::jpeg2000 {

class Jpeg2000Wavelet {
public:
    static std::int64_t Mirror(std::int64_t i, std::int64_t n) noexcept;
    static void Inverse1D(std::span<std::int32_t> x) noexcept;
    // One level in place on an interleaved width × height array: rows, then columns.
    static void Inverse2D(std::span<std::int32_t> pixels, std::int32_t width, std::int32_t height);
};

class Jpeg2000Wavelet97 {
public:
    static std::int64_t Mirror(std::int64_t i, std::int64_t n) noexcept { return Jpeg2000Wavelet::Mirror(i, n); }
    static void Inverse1D(std::span<double> x) noexcept;
    static void Inverse2D(std::span<double> pixels, std::int32_t width, std::int32_t height);
};

class Jpeg2000Dwt {
public:
    static void Inverse(std::span<std::int32_t> px, std::int32_t width, std::int32_t height, std::int32_t levels);
    static void Inverse97(std::span<double> px, std::int32_t width, std::int32_t height, std::int32_t levels);
    // Inverse97 over several planes of width × height, with the finest level taken row by row for
    // all of them at once: its rows do not go back into the planes but to ziel(r, rows), rows[k]
    // being row r of plane k, the numbers Inverse97 leaves there, valid during the call. The rows
    // come in order; the planes keep only their coarser levels' results.
    using Zeilenziel = std::function<void(std::size_t, std::span<const double* const>)>;
    static void Inverse97Rows(std::span<const std::span<double>> planes, std::int32_t width, std::int32_t height,
                              std::int32_t levels, const Zeilenziel& ziel);
    // The finest level of Inverse97Rows alone, for planes whose rows come from elsewhere:
    // quelle(k, j, row) fills the width values of row j of plane k in the columns' interleaved
    // order, as the coarser levels and the dequantisation leave it: low row j / 2 for even j,
    // high row (height + 1) / 2 + j / 2 for odd j. Row j is asked for once, after row j - 6 went
    // to ziel.
    using Zeilenquelle = std::function<void(std::size_t, std::size_t, double*)>;
    static void Inverse97FinestRows(std::size_t planes, std::int32_t width, std::int32_t height,
                                    const Zeilenquelle& quelle, const Zeilenziel& ziel);
    // Inverse for planes kept in the columns' interleaved order of the finest level: row 2y
    // holds low row y (with the coarser levels' bands at their places in it), row 2y + 1 high row
    // (height + 1) / 2 + y. The result replaces them in the usual order, and each row r, once
    // final, goes to ziel(r, rows), rows[k] being row r of plane k, which it may still change.
    // Without levels the rows are taken as they are.
    using Zeilenziel32 = std::function<void(std::size_t, std::span<std::int32_t* const>)>;
    static void InverseInterleaved(std::span<const std::span<std::int32_t>> planes, std::int32_t width,
                                   std::int32_t height, std::int32_t levels, const Zeilenziel32& ziel);
    // The plain forms of Inverse and Inverse97, line by line through Inverse1D: what the fast ones must
    // give bit for bit.
    static void InverseReference(std::span<std::int32_t> px, std::int32_t width, std::int32_t height,
                                 std::int32_t levels);
    static void Inverse97Reference(std::span<double> px, std::int32_t width, std::int32_t height,
                                   std::int32_t levels);
    // First ceil(n/2) values to the even positions, the rest to the odd ones.
    static void InterleaveLine(std::span<std::int32_t> line);
    static void InterleaveLine(std::span<double> line);
};

}  // namespace orvane::bilder::jpeg2000
