// Variable-font instancing over fuzzed fonts; an instance, when one comes out, must parse. Only
// UngueltigeDaten, ArgumentFehler and NichtUnterstuetzt may escape.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "plattform/Fehler.h"
#include "schriften/TrueTypeFont.h"
#include "schriften/VariableFont.h"

using namespace orvane;

// The nested try blocks decide what an UngueltigeDaten means: from parsing or instancing it is a
// refused input and ends quietly, from reparsing the finished instance it is a finding and aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    try {
        const auto font = schriften::TrueTypeFont::Parse(std::span<const std::uint8_t>(daten, groesse));
        (void)schriften::VariableFont::Axes(*font);
        std::vector<std::uint8_t> instanz;
        try {
            instanz = schriften::VariableFont::Instantiate(*font, {{"wght", 700}, {"slnt", -5}});
        } catch (const plattform::UngueltigeDaten&) {
            return 0;
        }
        try {
            // Without its own catch, an UngueltigeDaten from here would reach the outer handler
            // and pass for a bad input. The bytes are moved in, so instanz must not be read
            // afterwards.
            schriften::TrueTypeFont::ParseOwnedSfnt(std::move(instanz));
        } catch (const plattform::UngueltigeDaten&) {
            std::abort();
        }
    } catch (const plattform::UngueltigeDaten&) {
    } catch (const plattform::ArgumentFehler&) {
    } catch (const plattform::NichtUnterstuetzt&) {
    }
    return 0;
}
