/*
 * Collects SPIR-V instructions in separate word lists and joins them into one byte sequence. Typ,
 * Zahl and Ganz append to Typen and Rechne to Code, each drawing its id from one shared counter,
 * so ids stay unique across the module. Fertig changes nothing and writes out whatever the lists
 * hold when it is called.
 */
#include "ui/gpu/SpirvModul.h"

#include <bit>
#include <stdexcept>

namespace orvane::ui::gpu {

namespace {

template <class Folge>
void SchreibeFolge(SpirvModul::Liste& liste, std::uint16_t opcode, const Folge& operanden) {
    // The count includes the opcode word itself: OpConstant with three operands starts with 4 <<
    // 16 | 43 = 0x0004002B. The field has 16 bits, which is why longer instructions are refused.
    const std::size_t woerter = operanden.size() + 1;
    if (woerter > 0xFFFF) throw std::length_error("SPIR-V instruction too long");
    liste.push_back(static_cast<std::uint32_t>(woerter) << 16 | opcode);
    liste.insert(liste.end(), operanden.begin(), operanden.end());
}

}  // namespace

void SpirvModul::Schreibe(Liste& liste, std::uint16_t opcode, std::initializer_list<std::uint32_t> operanden) {
    SchreibeFolge(liste, opcode, operanden);
}

void SpirvModul::Schreibe(Liste& liste, std::uint16_t opcode, const std::vector<std::uint32_t>& operanden) {
    SchreibeFolge(liste, opcode, operanden);
}

// Declarations are not looked up for reuse: a second call with the same operands declares again
// under a new id. SPIR-V forbids declaring the same non-aggregate type twice, so the caller has to
// keep the id.
std::uint32_t SpirvModul::Typ(std::uint16_t opcode, std::initializer_list<std::uint32_t> operanden) {
    const std::uint32_t id = Neu();
    std::vector<std::uint32_t> alle{id};
    alle.insert(alle.end(), operanden.begin(), operanden.end());
    Schreibe(Typen, opcode, alle);
    return id;
}

std::uint32_t SpirvModul::Zahl(std::uint32_t floatTyp, float wert) {
    const std::uint32_t id = Neu();
    Schreibe(Typen, 43 /* OpConstant */, {floatTyp, id, std::bit_cast<std::uint32_t>(wert)});
    return id;
}

std::uint32_t SpirvModul::Ganz(std::uint32_t intTyp, std::int32_t wert) {
    const std::uint32_t id = Neu();
    Schreibe(Typen, 43 /* OpConstant */, {intTyp, id, static_cast<std::uint32_t>(wert)});
    return id;
}

std::uint32_t SpirvModul::Rechne(std::uint16_t opcode, std::uint32_t ergebnisTyp,
                                 std::initializer_list<std::uint32_t> operanden) {
    const std::uint32_t id = Neu();
    std::vector<std::uint32_t> alle{ergebnisTyp, id};
    alle.insert(alle.end(), operanden.begin(), operanden.end());
    Schreibe(Code, opcode, alle);
    return id;
}

std::vector<std::uint32_t> SpirvModul::Text(std::string_view text) {
    // "main" takes 4 / 4 + 1 = 2 words, 0x6E69616D and 0, so a length divisible by four still gets
    // its terminating zero.
    std::vector<std::uint32_t> woerter(text.size() / 4 + 1, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        woerter[i / 4] |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * (i % 4));
    }
    return woerter;
}

std::vector<std::uint8_t> SpirvModul::Fertig() const {
    // naechste_ serves as the id bound because ids start at 1 and those handed out all lie below
    // it.
    Liste alle{0x07230203u, 0x00010000u, 0u, naechste_, 0u};
    for (const Liste* teil : {&Kopf, &Dekorationen, &Typen, &Code}) alle.insert(alle.end(), teil->begin(), teil->end());
    std::vector<std::uint8_t> bytes;
    bytes.reserve(alle.size() * 4);
    for (std::uint32_t wort : alle) {
        for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(wort >> (8 * k)));
    }
    return bytes;
}

}  // namespace orvane::ui::gpu
