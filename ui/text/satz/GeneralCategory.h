#pragma once

#include <cstdint>

namespace orvane::ui {

// General_Category; unassigned (Cn) is 0 like every value outside the code space.
enum class GeneralCategory : std::uint8_t {
    Cn, Lu, Ll, Lt, Lm, Lo, Mn, Mc, Me, Nd, Nl, No, Pc, Pd, Ps, Pe, Pi, Pf, Po, Sm, Sc, Sk, So, Zs, Zl, Zp,
    Cc, Cf, Cs, Co
};

}  // namespace orvane::ui
