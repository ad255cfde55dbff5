#pragma once

// Runs one glyph's CFF2 charstring at one point of the design space: blend applies the region
// scalars, hints are dropped, the path is recorded in font units. Each glyph gets at most
// 100,000 operations and 513 operands; past either the instancing fails.

#include <cstdint>
#include <span>
#include <vector>

#include "schriften/Cff2PathCommand.h"
#include "schriften/Cff2Tables.h"

namespace orvane::schriften {

class Cff2CharstringInterpreter {
public:
    static constexpr std::int64_t HoechstensOperationen = 100'000;
    static constexpr std::size_t HoechstensOperanden = 513;

    Cff2CharstringInterpreter(std::span<const std::uint8_t> tabelle, const Cff2Tables& tabellen,
                              const std::vector<std::vector<double>>& skalare);

    Cff2GlyphOutline Run(std::int32_t glyph);

private:
    void Execute(std::int64_t start, std::int64_t ende, int tiefe);
    void Operator(int op, std::int64_t& p, std::int64_t ende, int tiefe);
    void Blend();
    void NewContour(double x, double y);
    void CloseContour();
    void Line(double dx, double dy);
    void Curve(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3);
    void Push(double v);
    double Pop();

    std::span<const std::uint8_t> tabelle_;
    const Cff2Tables& tabellen_;
    const std::vector<std::vector<double>>& skalare_;
    const Cff2Tables::Index* lokal_ = nullptr;
    std::vector<double> aktiveSkalare_;
    std::vector<double> stapel_;
    std::vector<Cff2PathCommand> befehle_;
    double x_ = 0, y_ = 0;
    std::int64_t stems_ = 0;
    std::int64_t operationen_ = 0;
    bool offen_ = false;
    bool fertig_ = false;
};

}  // namespace orvane::schriften
