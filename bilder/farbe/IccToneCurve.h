#pragma once

// A one-dimensional ICC tone curve ("curv", "para", and the tables inside lookup-table tags),
// evaluated on doubles in 0..1.

#include <cstdint>
#include <span>
#include <vector>


namespace orvane::bilder::farbe {

struct IccToneCurve {
    enum Art : int { Identity = 0, GammaKurve = 1, Tabelle = 2, Parametrisch = 3 };

    int Kind = Identity;
    double Gamma = 1.0;
    // g, a, b, c, d, e, f as far as the function type has them.
    std::vector<double> Parameters{};
    // 0 = 0.0, 65535 = 1.0.
    std::vector<std::uint16_t> Table{};

    bool operator==(const IccToneCurve&) const = default;

    static IccToneCurve Parse(std::span<const std::uint8_t> tag);
    // One entry gives the identity as a gamma of 1; none throws `ArgumentFehler` ("table").
    static IccToneCurve FromTable(std::span<const std::uint16_t> tabelle);
    // `x` is limited to 0..1 first (NaN counts as 0); the result is not limited.
    double Evaluate(double x) const;

private:
    double Wert(double x) const;
};

}  // namespace orvane::bilder::farbe
