#pragma once

// Builder of one SPIR-V 1.0 module (SPIR-V Specification, 2.3 "Physical Layout of a SPIR-V
// Module and Instruction"). The module is kept in four sections in output order:
//   1 capabilities, extended-instruction imports, memory model, entry points, execution modes
//   2 decorations
//   3 types, constants and global variables
//   4 function code
// Each instruction is one word of (word count << 16 | opcode) followed by its operands. The
// finished module is the five header words (magic 0x07230203, version 0x00010000, generator 0,
// id bound, schema 0) and the four sections, as little-endian 32-bit words.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace orvane::ui::gpu {

class SpirvModul {
public:
    using Liste = std::vector<std::uint32_t>;

    Liste Kopf;          // section 1
    Liste Dekorationen;  // section 2
    Liste Typen;         // section 3
    Liste Code;          // section 4

    // A new result id.
    std::uint32_t Neu() { return naechste_++; }
    std::uint32_t Naechste() const { return naechste_; }

    static void Schreibe(Liste& liste, std::uint16_t opcode, std::initializer_list<std::uint32_t> operanden);
    static void Schreibe(Liste& liste, std::uint16_t opcode, const std::vector<std::uint32_t>& operanden);
    // A type (or other declaration with a result id) into section 3.
    std::uint32_t Typ(std::uint16_t opcode, std::initializer_list<std::uint32_t> operanden);
    std::uint32_t Zahl(std::uint32_t floatTyp, float wert);
    std::uint32_t Ganz(std::uint32_t intTyp, std::int32_t wert);
    // A computation with a result type into section 4.
    std::uint32_t Rechne(std::uint16_t opcode, std::uint32_t ergebnisTyp,
                         std::initializer_list<std::uint32_t> operanden);
    // The words of a literal string: its bytes, at least one zero, padded to whole words.
    static std::vector<std::uint32_t> Text(std::string_view text);

    std::vector<std::uint8_t> Fertig() const;

private:
    std::uint32_t naechste_ = 1;
};

}  // namespace orvane::ui::gpu
