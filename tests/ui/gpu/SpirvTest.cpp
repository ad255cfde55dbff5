/*
 * Checks the SPIR-V modules built in memory, both word by word and with the external validator.
 * One test pins the encoding of literals and instructions on a small hand-built module. The
 * parameterized tests fetch a finished module by name, then either decode it with Woerter and
 * Befehle to compare header and ids, or write it to a temporary file for spirv-val.
 */
#include "ui/gpu/Spirv.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "plattform/Prozess.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::ui::gpu {
namespace {

// Joins bytes little-endian, whatever the host's order: 03 02 23 07 becomes 0x07230203. Each byte
// is widened before its shift so that the top one cannot land in the sign bit of an int.
std::vector<std::uint32_t> Woerter(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint32_t> woerter(bytes.size() / 4);
    for (std::size_t i = 0; i < woerter.size(); ++i) {
        woerter[i] = std::uint32_t{bytes[4 * i]} | std::uint32_t{bytes[4 * i + 1]} << 8 |
                     std::uint32_t{bytes[4 * i + 2]} << 16 | std::uint32_t{bytes[4 * i + 3]} << 24;
    }
    return woerter;
}

// The instructions of a module after its header, as (opcode, operands).
std::vector<std::pair<std::uint16_t, std::vector<std::uint32_t>>> Befehle(const std::vector<std::uint32_t>& w) {
    std::vector<std::pair<std::uint16_t, std::vector<std::uint32_t>>> befehle;
    for (std::size_t i = 5; i < w.size();) {
        // The high half of an instruction's first word counts all its words, that one included: 3u
        // << 16 | 22 is opcode 22 with two operands.
        const std::uint32_t anzahl = w[i] >> 16;
        EXPECT_GT(anzahl, 0u);
        // EXPECT_GT does not stop the loop, so a count of zero has to end it here or i would never
        // advance. A count past the end would read beyond the vector.
        if (anzahl == 0 || i + anzahl > w.size()) break;
        befehle.emplace_back(static_cast<std::uint16_t>(w[i] & 0xFFFF),
                             std::vector<std::uint32_t>(w.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                                        w.begin() + static_cast<std::ptrdiff_t>(i + anzahl)));
        i += anzahl;
    }
    return befehle;
}

TEST(SpirvModul, LiteraleUndBefehlswoerter) {
    // Four characters fill the word, so the terminating zero needs a second one; "abc" below
    // leaves room for it in the first.
    EXPECT_EQ(SpirvModul::Text("main"), (std::vector<std::uint32_t>{0x6E69616D, 0}));
    const auto glsl = SpirvModul::Text("GLSL.std.450");
    ASSERT_EQ(glsl.size(), 4u);
    EXPECT_EQ(glsl[3], 0u);
    EXPECT_EQ(SpirvModul::Text("abc"), (std::vector<std::uint32_t>{0x00636261}));

    SpirvModul modul;
    const auto typ = modul.Typ(22, {32});
    const auto zahl = modul.Zahl(typ, 1.0f);
    // 0x3F800000 is the bit pattern of 1.0f.
    EXPECT_EQ(modul.Typen, (std::vector<std::uint32_t>{3u << 16 | 22, typ, 32, 4u << 16 | 43, typ, zahl, 0x3F800000}));
    EXPECT_EQ(modul.Naechste(), 3u);
}

class SpirvModule : public ::testing::TestWithParam<const char*> {
protected:
    std::vector<std::uint8_t> Modul() const {
        // A string_view compares the characters; comparing the const char* parameter itself would
        // compare addresses.
        const std::string_view name = GetParam();
        return name == "Ecke" ? Spirv::Ecke() : name == "Pixel" ? Spirv::Pixel() : Spirv::Kopie();
    }
};

TEST_P(SpirvModule, KopfUndGrenzeDerIds) {
    const auto woerter = Woerter(Modul());
    ASSERT_GE(woerter.size(), 5u);
    EXPECT_EQ(woerter[0], 0x07230203u);
    EXPECT_EQ(woerter[1], 0x00010000u);
    EXPECT_EQ(woerter[2], 0u);
    EXPECT_EQ(woerter[4], 0u);
    // The bound is one more than the largest result id (the ids are handed out densely).
    std::uint32_t groesste = 0;
    for (const auto& [opcode, operanden] : Befehle(woerter)) {
        // Result id: first operand of types, constants and variables; second of computations.
        const bool typ = (opcode >= 19 && opcode <= 33) || opcode == 43 || opcode == 44 || opcode == 11;
        const bool rechnung = opcode == 59 || opcode == 54 || opcode == 61 || opcode == 65 || opcode == 12 ||
                              (opcode >= 79 && opcode <= 199);
        if (typ && !operanden.empty()) groesste = std::max(groesste, operanden[0]);
        if (rechnung && operanden.size() > 1) groesste = std::max(groesste, operanden[1]);
        // A label has no result type, so its id is the first operand.
        if (opcode == 248) groesste = std::max(groesste, operanden[0]);
    }
    EXPECT_EQ(woerter[3], groesste + 1);
}

TEST_P(SpirvModule, BestehtDieSpirvPruefung) {
    const auto programm = plattform::Prozess::FindeProgramm("spirv-val");
    ASSERT_TRUE(programm) << "spirv-val fehlt (spirv-tools)";
    attrappen::TempOrdner ordner;
    const auto bytes = Modul();
    const auto datei =
        ordner.Schreibe("modul.spv", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Both environments are checked even if the first fails, and the validator's output names the
    // reason.
    for (const char* umgebung : {"spv1.0", "vulkan1.1"}) {
        const auto ergebnis = plattform::Prozess::Laufe(
            {.Programm = programm->string(), .Argumente = {"--target-env", umgebung, datei.string()}});
        EXPECT_EQ(ergebnis.Code, 0) << umgebung << ": " << ergebnis.Ausgabe << ergebnis.Fehler;
    }
}

INSTANTIATE_TEST_SUITE_P(Spirv, SpirvModule, ::testing::Values("Ecke", "Pixel", "Kopie"));

}  // namespace
}  // namespace orvane::ui::gpu
