/*
 * Assembles three SPIR-V shader modules in memory, instruction by instruction. Ecke is the vertex
 * stage, while Pixel and Kopie are fragment stages that take its texture coordinate at location 0.
 * Each starts with Anfang and Grundtypen, declares its variables and entry point, writes one
 * function body between Beginne and Beende, and returns the result of Fertig. Instructions are
 * collected in separate parts of SpirvModul (Kopf, Dekorationen, Typen, Code), so a declaration
 * can be added while another part is still growing; within a part the order of calls counts.
 */
#include "ui/gpu/Spirv.h"

namespace orvane::ui::gpu {

namespace {

// Opcodes and operand values of the SPIR-V Specification, section 3.
enum Op : std::uint16_t {
    OpExtInst = 12,
    OpExtInstImport = 11,
    OpMemoryModel = 14,
    OpEntryPoint = 15,
    OpExecutionMode = 16,
    OpCapability = 17,
    OpTypeVoid = 19,
    OpTypeInt = 21,
    OpTypeFloat = 22,
    OpTypeVector = 23,
    OpTypeImage = 25,
    OpTypeSampledImage = 27,
    OpTypeStruct = 30,
    OpTypePointer = 32,
    OpTypeFunction = 33,
    OpConstantComposite = 44,
    OpFunction = 54,
    OpFunctionEnd = 56,
    OpVariable = 59,
    OpLoad = 61,
    OpStore = 62,
    OpAccessChain = 65,
    OpDecorate = 71,
    OpMemberDecorate = 72,
    OpVectorShuffle = 79,
    OpCompositeConstruct = 80,
    OpCompositeExtract = 81,
    OpImageSampleImplicitLod = 87,
    OpConvertSToF = 111,
    OpFAdd = 129,
    OpFSub = 131,
    OpFMul = 133,
    OpVectorTimesScalar = 142,
    OpShiftRightArithmetic = 195,
    OpBitwiseAnd = 199,
    OpLabel = 248,
    OpReturn = 253,
};

constexpr std::uint32_t CapabilityShader = 1;
constexpr std::uint32_t AddressingLogical = 0;
constexpr std::uint32_t MemoryGlsl450 = 1;
constexpr std::uint32_t ModellVertex = 0;
constexpr std::uint32_t ModellFragment = 4;
constexpr std::uint32_t ModusOriginUpperLeft = 7;
constexpr std::uint32_t DekoBlock = 2;
constexpr std::uint32_t DekoBuiltIn = 11;
constexpr std::uint32_t DekoLocation = 30;
constexpr std::uint32_t DekoBinding = 33;
constexpr std::uint32_t DekoDescriptorSet = 34;
constexpr std::uint32_t DekoOffset = 35;
constexpr std::uint32_t BuiltInPosition = 0;
constexpr std::uint32_t BuiltInVertexIndex = 42;
constexpr std::uint32_t KlasseUniformConstant = 0;
constexpr std::uint32_t KlasseInput = 1;
constexpr std::uint32_t KlasseOutput = 3;
constexpr std::uint32_t KlassePushConstant = 9;
constexpr std::uint32_t Dim2D = 1;
// GLSL.std.450 extended instructions.
constexpr std::uint32_t GlslFClamp = 43;
constexpr std::uint32_t GlslFMix = 46;

// The operands are the execution model, the function's id, the name and then the ids of the input
// and output variables. The pipeline must ask for the same name, "main".
void Einstieg(SpirvModul& m, std::uint32_t modell, std::uint32_t funktion,
              std::initializer_list<std::uint32_t> schnitt) {
    std::vector<std::uint32_t> operanden{modell, funktion};
    // A SPIR-V literal string ends in a zero byte and is padded to whole words, so these four
    // letters take two words.
    const auto name = SpirvModul::Text("main");
    operanden.insert(operanden.end(), name.begin(), name.end());
    operanden.insert(operanden.end(), schnitt.begin(), schnitt.end());
    SpirvModul::Schreibe(m.Kopf, OpEntryPoint, operanden);
}

// SPIR-V wants the storage class twice, in the pointer type and in the variable, and both must
// agree. The variable goes into Typen because module-level variables stand among the types and
// constants, ahead of all functions.
std::uint32_t Variable(SpirvModul& m, std::uint32_t zeiger, std::uint32_t klasse) {
    const std::uint32_t id = m.Neu();
    SpirvModul::Schreibe(m.Typen, OpVariable, {zeiger, id, klasse});
    return id;
}

// A pointer type of the storage class to the type and one variable of it.
std::uint32_t Global(SpirvModul& m, std::uint32_t klasse, std::uint32_t typ) {
    return Variable(m, m.Typ(OpTypePointer, {klasse, typ}), klasse);
}

// The function's id comes from the caller, since the entry point has already referred to it. The 0
// means no function control hints, and the label opens the single block that holds the body.
void Beginne(SpirvModul& m, const Spirv::GrundtypIds& t, std::uint32_t funktion) {
    SpirvModul::Schreibe(m.Code, OpFunction, {t.Void, funktion, 0, t.Funktion});
    SpirvModul::Schreibe(m.Code, OpLabel, {m.Neu()});
}

// A block must end in a terminator such as a return before its function may end.
void Beende(SpirvModul& m) {
    SpirvModul::Schreibe(m.Code, OpReturn, {});
    SpirvModul::Schreibe(m.Code, OpFunctionEnd, {});
}

// One member of the push-constant block, loaded.
std::uint32_t Glied(SpirvModul& m, const Spirv::GrundtypIds& t, std::uint32_t block, std::uint32_t index) {
    // The index is the id of an integer constant, not the number itself: an access chain takes
    // ids.
    const std::uint32_t zeiger = m.Rechne(OpAccessChain, t.ZeigerVec4, {block, index});
    return m.Rechne(OpLoad, t.Vec4, {zeiger});
}

// Capability, the GLSL.std.450 import when asked for (its id, else 0) and the memory model.
std::uint32_t Anfang(SpirvModul& m, bool glsl) {
    // SPIR-V fixes the order of these instructions: capabilities, imports, memory model, entry
    // points, execution modes. Anfang must therefore write to Kopf before Einstieg does.
    SpirvModul::Schreibe(m.Kopf, OpCapability, {CapabilityShader});
    std::uint32_t import = 0;
    if (glsl) {
        import = m.Neu();
        std::vector<std::uint32_t> operanden{import};
        const auto name = SpirvModul::Text("GLSL.std.450");
        operanden.insert(operanden.end(), name.begin(), name.end());
        SpirvModul::Schreibe(m.Kopf, OpExtInstImport, operanden);
    }
    SpirvModul::Schreibe(m.Kopf, OpMemoryModel, {AddressingLogical, MemoryGlsl450});
    return import;
}

// The resources of a fragment shader: combined image samplers at the given bindings of set 0,
// the texture coordinate in and the colour out, both at location 0, and the entry point.
struct Pixelschnitt {
    std::uint32_t Probe = 0;  // the sampled-image type
    std::vector<std::uint32_t> Texturen;
    std::uint32_t Ein = 0;
    std::uint32_t Aus = 0;
    std::uint32_t Funktion = 0;
};

// Call it after Anfang and Grundtypen, and before Beginne, which needs the function id reserved
// here. Texturen follows the order of the bindings, so a caller indexes it by position and not by
// binding number.
Pixelschnitt Pixelanfang(SpirvModul& m, const Spirv::GrundtypIds& t, std::initializer_list<std::uint32_t> bindungen) {
    Pixelschnitt p;
    // Sampled type float, 2D, not depth, not arrayed, single-sampled, sampled 1, format Unknown.
    const std::uint32_t bild = m.Typ(OpTypeImage, {t.Float, Dim2D, 0, 0, 0, 1, 0});
    p.Probe = m.Typ(OpTypeSampledImage, {bild});
    const std::uint32_t probeZeiger = m.Typ(OpTypePointer, {KlasseUniformConstant, p.Probe});
    for (std::size_t i = 0; i < bindungen.size(); ++i) {
        p.Texturen.push_back(Variable(m, probeZeiger, KlasseUniformConstant));
    }
    p.Ein = Global(m, KlasseInput, t.Vec2);
    p.Aus = Global(m, KlasseOutput, t.Vec4);
    p.Funktion = m.Neu();
    Einstieg(m, ModellFragment, p.Funktion, {p.Ein, p.Aus});
    // Vulkan requires this origin for fragment shaders.
    SpirvModul::Schreibe(m.Kopf, OpExecutionMode, {p.Funktion, ModusOriginUpperLeft});
    SpirvModul::Schreibe(m.Dekorationen, OpDecorate, {p.Ein, DekoLocation, 0});
    SpirvModul::Schreibe(m.Dekorationen, OpDecorate, {p.Aus, DekoLocation, 0});
    std::size_t i = 0;
    for (const std::uint32_t bindung : bindungen) {
        SpirvModul::Schreibe(m.Dekorationen, OpDecorate, {p.Texturen[i], DekoDescriptorSet, 0});
        SpirvModul::Schreibe(m.Dekorationen, OpDecorate, {p.Texturen[i++], DekoBinding, bindung});
    }
    return p;
}

}  // namespace

// Types are created from the inside out, as SPIR-V lets a type refer only to ids declared before
// it.
Spirv::GrundtypIds Spirv::Grundtypen(SpirvModul& m) {
    GrundtypIds t;
    t.Void = m.Typ(OpTypeVoid, {});
    t.Funktion = m.Typ(OpTypeFunction, {t.Void});
    t.Float = m.Typ(OpTypeFloat, {32});
    // 32 bits, signed.
    t.Int = m.Typ(OpTypeInt, {32, 1});
    t.Vec2 = m.Typ(OpTypeVector, {t.Float, 2});
    t.Vec4 = m.Typ(OpTypeVector, {t.Float, 4});
    // Four vectors of four floats take 64 bytes, the size of Gemeinsam::WerteFeld.
    t.Block = m.Typ(OpTypeStruct, {t.Vec4, t.Vec4, t.Vec4, t.Vec4});
    SpirvModul::Schreibe(m.Dekorationen, OpDecorate, {t.Block, DekoBlock});
    for (std::uint32_t glied = 0; glied < 4; ++glied) {
        // The offsets 0, 16, 32 and 48 put the members at floats 0, 4, 8 and 12 of that array. Any
        // change here must be matched in Gemeinsam::Werte.
        SpirvModul::Schreibe(m.Dekorationen, OpMemberDecorate, {t.Block, glied, DekoOffset, glied * 16});
    }
    t.ZeigerVec4 = m.Typ(OpTypePointer, {KlassePushConstant, t.Vec4});
    return t;
}

// Needs no vertex buffer: the corner follows from the vertex index alone, which must run from 0 to
// 3.
std::vector<std::uint8_t> Spirv::Ecke() {
    SpirvModul m;
    Anfang(m, false);
    const auto t = Grundtypen(m);

    const std::uint32_t block = Global(m, KlassePushConstant, t.Block);
    const std::uint32_t index = Global(m, KlasseInput, t.Int);
    const std::uint32_t lage = Global(m, KlasseOutput, t.Vec4);
    const std::uint32_t koord = Global(m, KlasseOutput, t.Vec2);

    const std::uint32_t null = m.Ganz(t.Int, 0);
    const std::uint32_t eins = m.Ganz(t.Int, 1);
    const std::uint32_t nullF = m.Zahl(t.Float, 0.0f);
    const std::uint32_t einsF = m.Zahl(t.Float, 1.0f);

    const std::uint32_t funktion = m.Neu();
    Einstieg(m, ModellVertex, funktion, {index, lage, koord});
    SpirvModul::Schreibe(m.Dekorationen, OpDecorate, {index, DekoBuiltIn, BuiltInVertexIndex});
    SpirvModul::Schreibe(m.Dekorationen, OpDecorate, {lage, DekoBuiltIn, BuiltInPosition});
    SpirvModul::Schreibe(m.Dekorationen, OpDecorate, {koord, DekoLocation, 0});

    Beginne(m, t, funktion);
    const std::uint32_t i = m.Rechne(OpLoad, t.Int, {index});
    // Bit 0 of the index chooses left or right, the next bit top or bottom. Indices 0, 1, 2 and 3
    // give (0, 0), (1, 0), (0, 1) and (1, 1), the order of a triangle strip.
    const std::uint32_t tx = m.Rechne(OpConvertSToF, t.Float, {m.Rechne(OpBitwiseAnd, t.Int, {i, eins})});
    const std::uint32_t ty = m.Rechne(OpConvertSToF, t.Float, {m.Rechne(OpShiftRightArithmetic, t.Int, {i, eins})});
    const std::uint32_t anteil = m.Rechne(OpCompositeConstruct, t.Vec2, {tx, ty});
    // Member 0 holds the destination edges, member 1 the source edges, both as left, top, right,
    // bottom.
    const std::uint32_t r = Glied(m, t, block, null);
    const std::uint32_t q = Glied(m, t, block, eins);
    // v.xy + (v.zw - v.xy) * t
    auto mische = [&](std::uint32_t v) {
        // The last two shuffle operands are literal component numbers, unlike the ids before them.
        // With edges (-0.5, 0.5, 0.5, -0.5), the corner (1, 0) gives x = -0.5 + 1 * 1 = 0.5 and y
        // = 0.5 + (-1) * 0 = 0.5.
        const std::uint32_t xy = m.Rechne(OpVectorShuffle, t.Vec2, {v, v, 0, 1});
        const std::uint32_t zw = m.Rechne(OpVectorShuffle, t.Vec2, {v, v, 2, 3});
        const std::uint32_t weg = m.Rechne(OpFSub, t.Vec2, {zw, xy});
        return m.Rechne(OpFAdd, t.Vec2, {xy, m.Rechne(OpFMul, t.Vec2, {weg, anteil})});
    };
    const std::uint32_t p = mische(r);
    const std::uint32_t px = m.Rechne(OpCompositeExtract, t.Float, {p, 0});
    const std::uint32_t py = m.Rechne(OpCompositeExtract, t.Float, {p, 1});
    // With w at 1 the perspective division changes nothing, so the edges from Werte arrive as they
    // are.
    SpirvModul::Schreibe(m.Code, OpStore, {lage, m.Rechne(OpCompositeConstruct, t.Vec4, {px, py, nullF, einsF})});
    SpirvModul::Schreibe(m.Code, OpStore, {koord, mische(q)});
    Beende(m);
    return m.Fertig();
}

// Works out the Bgra and the Nv12 colour for each pixel and lets the flag pick one, without a
// branch. Both textures are sampled either way, so both bindings need a valid image even for a
// Bgra draw.
std::vector<std::uint8_t> Spirv::Pixel() {
    SpirvModul m;
    // The import is needed here for the clamp and the mix below; its id is their first operand.
    const std::uint32_t glsl = Anfang(m, true);
    const auto t = Grundtypen(m);

    const std::uint32_t vec3 = m.Typ(OpTypeVector, {t.Float, 3});
    const std::uint32_t block = Global(m, KlassePushConstant, t.Block);
    const auto schnitt = Pixelanfang(m, t, {0, 1});
    const std::uint32_t probe = schnitt.Probe;
    const std::uint32_t tex0 = schnitt.Texturen[0];
    const std::uint32_t tex1 = schnitt.Texturen[1];
    const std::uint32_t ein = schnitt.Ein;
    const std::uint32_t aus = schnitt.Aus;

    const std::uint32_t zwei = m.Ganz(t.Int, 2);
    const std::uint32_t k255 = m.Zahl(t.Float, 255.0f);
    const std::uint32_t k16 = m.Zahl(t.Float, 16.0f);
    const std::uint32_t k298 = m.Zahl(t.Float, 298.0f);
    const std::uint32_t k128 = m.Zahl(t.Float, 128.0f);
    const std::uint32_t k459 = m.Zahl(t.Float, 459.0f);
    const std::uint32_t k55 = m.Zahl(t.Float, 55.0f);
    const std::uint32_t k136 = m.Zahl(t.Float, 136.0f);
    const std::uint32_t k541 = m.Zahl(t.Float, 541.0f);
    const std::uint32_t kTeil = m.Zahl(t.Float, 1.0f / 65280.0f);
    const std::uint32_t nullF = m.Zahl(t.Float, 0.0f);
    const std::uint32_t einsF = m.Zahl(t.Float, 1.0f);
    const std::uint32_t null3 = m.Neu();
    // The clamp takes bounds of the same vector type as its value. Constants belong to the type
    // part, not into the function body.
    SpirvModul::Schreibe(m.Typen, OpConstantComposite, {vec3, null3, nullF, nullF, nullF});
    const std::uint32_t eins3 = m.Neu();
    SpirvModul::Schreibe(m.Typen, OpConstantComposite, {vec3, eins3, einsF, einsF, einsF});

    Beginne(m, t, schnitt.Funktion);
    const std::uint32_t uv = m.Rechne(OpLoad, t.Vec2, {ein});
    const std::uint32_t c0 = m.Rechne(OpImageSampleImplicitLod, t.Vec4, {m.Rechne(OpLoad, probe, {tex0}), uv});
    const std::uint32_t c1 = m.Rechne(OpImageSampleImplicitLod, t.Vec4, {m.Rechne(OpLoad, probe, {tex1}), uv});
    const std::uint32_t glied2 = Glied(m, t, block, zwei);
    // Member 2 carries the opacity in its first float and the Nv12 flag in its second.
    const std::uint32_t o = m.Rechne(OpCompositeExtract, t.Float, {glied2, 0});
    const std::uint32_t f = m.Rechne(OpCompositeExtract, t.Float, {glied2, 1});
    // Bgra colours are premultiplied, so the opacity scales all four channels alike.
    const std::uint32_t a = m.Rechne(OpVectorTimesScalar, t.Vec4, {c0, o});
    auto byte = [&](std::uint32_t c, std::uint32_t k) {
        // Sampling yields 0 to 1; the factor 255 restores the byte scale that the constants below
        // are made for.
        return m.Rechne(OpFMul, t.Float, {m.Rechne(OpCompositeExtract, t.Float, {c, k}), k255});
    };
    const std::uint32_t luma = byte(c0, 0);
    // Cb comes before Cr in a chroma pair; swapping the components would exchange the red and blue
    // shifts.
    const std::uint32_t cb = byte(c1, 0);
    const std::uint32_t cr = byte(c1, 1);
    // Luma 16 becomes 0 and luma 235 becomes 298 * 219 = 65262, which kTeil brings to about
    // 0.9997. Chroma 128 is neutral and adds nothing.
    const std::uint32_t y = m.Rechne(OpFMul, t.Float, {k298, m.Rechne(OpFSub, t.Float, {luma, k16})});
    const std::uint32_t u = m.Rechne(OpFSub, t.Float, {cb, k128});
    const std::uint32_t v = m.Rechne(OpFSub, t.Float, {cr, k128});
    auto mal = [&](std::uint32_t k, std::uint32_t w) { return m.Rechne(OpFMul, t.Float, {k, w}); };
    // Luma 63, Cb 102 and Cr 240 give y = 14006, u = -26 and v = 112. Red is then 14006 + 51408 =
    // 65414, green 14006 + 1430 - 15232 = 204 and blue 14006 - 14066 = -60.
    const std::uint32_t rot = m.Rechne(OpFAdd, t.Float, {y, mal(k459, v)});
    const std::uint32_t gruen =
        m.Rechne(OpFSub, t.Float, {m.Rechne(OpFSub, t.Float, {y, mal(k55, u)}), mal(k136, v)});
    const std::uint32_t blau = m.Rechne(OpFAdd, t.Float, {y, mal(k541, u)});
    const std::uint32_t farbe = m.Rechne(OpCompositeConstruct, vec3, {rot, gruen, blau});
    const std::uint32_t roh = m.Rechne(OpVectorTimesScalar, vec3, {farbe, kTeil});
    // The sums can pass both ends: in that example red comes to about 1.002 and blue falls below
    // 0. Clamping comes before the opacity, so that no channel ends up above alpha.
    const std::uint32_t rgb = m.Rechne(OpExtInst, vec3, {glsl, GlslFClamp, roh, null3, eins3});
    const std::uint32_t deckend = m.Rechne(OpCompositeConstruct, t.Vec4, {rgb, einsF});
    // Video has no alpha of its own, so it starts opaque and the opacity scales colour and alpha
    // together. White at opacity 0.5 becomes 0.5 in all four channels, which is premultiplied as
    // blending expects.
    const std::uint32_t b = m.Rechne(OpVectorTimesScalar, t.Vec4, {deckend, o});
    const std::uint32_t ff = m.Rechne(OpCompositeConstruct, t.Vec4, {f, f, f, f});
    // Werte sets the flag to 0 or 1, so the mix returns exactly a or b. It is widened to a vector
    // because the mix weighs each component separately.
    SpirvModul::Schreibe(m.Code, OpStore, {aus, m.Rechne(OpExtInst, t.Vec4, {glsl, GlslFMix, a, b, ff})});
    Beende(m);
    return m.Fertig();
}

// Passes the sampled colour on unchanged, with no opacity or conversion. It declares no
// push-constant variable of its own, though Ecke, which supplies the coordinate, still reads the
// edges from the block.
std::vector<std::uint8_t> Spirv::Kopie() {
    SpirvModul m;
    Anfang(m, false);
    const auto t = Grundtypen(m);
    // Binding 1 samples nearest, which hits each texel exactly.
    const auto schnitt = Pixelanfang(m, t, {1});
    Beginne(m, t, schnitt.Funktion);
    const std::uint32_t uv = m.Rechne(OpLoad, t.Vec2, {schnitt.Ein});
    // Position 0 in Texturen is the only entry here, although its binding number is 1.
    const std::uint32_t probe = m.Rechne(OpLoad, schnitt.Probe, {schnitt.Texturen[0]});
    const std::uint32_t farbe = m.Rechne(OpImageSampleImplicitLod, t.Vec4, {probe, uv});
    SpirvModul::Schreibe(m.Code, OpStore, {schnitt.Aus, farbe});
    Beende(m);
    return m.Fertig();
}

}  // namespace orvane::ui::gpu
