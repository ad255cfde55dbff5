// The Direct3D 11 backend over the stand-in of Direct3D, DXGI and the shader compiler: opening,
// the recorded calls of a frame, what reaches the window's pixels, and the error texts. Every
// test ends with all COM objects released.
#include <gtest/gtest.h>

#include "FremdeTextur.h"

#include <algorithm>

#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "plattform/windows/D3d11Attrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "ui/gpu/GpuException.h"
#include "ui/gpu/d3d11/D3d11Geraet.h"
#include "ui/gpu/d3d11/D3d11Ziel.h"

namespace orvane::ui::gpu {
namespace {

using plattform::D3d11Attrappe;

// Runs f and returns the text of the exception it throws. The fixed text for the case without an
// exception matches no expected message, so a missing error fails the comparison.
template <typename F>
std::string Meldung(F&& f) {
    try {
        f();
    } catch (const std::exception& fehler) {
        return fehler.what();
    }
    return "(kein Fehler)";
}

GpuRechteck Ganz(int breite, int hoehe) { return {0, 0, static_cast<float>(breite), static_cast<float>(hoehe)}; }

// The calls from the first one that starts with `anfang` on.
std::vector<std::string> Ab(const std::vector<std::string>& aufrufe, const std::string& anfang) {
    // Without a matching call the result is empty, so a caller needs a match before it reads an
    // element.
    auto stelle = std::find_if(aufrufe.begin(), aufrufe.end(), [&](const auto& a) { return a.starts_with(anfang); });
    return {stelle, aufrufe.end()};
}

class D3d11 : public ::testing::Test {
protected:
    void SetUp() override {
        geraet_ = D3d11Geraet::Oeffne(false, attrappe_);
        ASSERT_NE(geraet_, nullptr);
    }
    void TearDown() override {
        for (auto& t : texturen_) t->Dispose();
        for (auto& z : ziele_) z->Dispose();
        if (geraet_) geraet_->Dispose();
        EXPECT_EQ(attrappe_.Lebende(), 0);
    }
    std::shared_ptr<IGpuTextur> Textur(int breite, int hoehe, GpuFormat format = GpuFormat::Bgra) {
        return texturen_.emplace_back(geraet_->NeueTextur(breite, hoehe, format));
    }
    std::shared_ptr<IGpuZiel> Ziel(int breite, int hoehe) {
        // Only the latest window is remembered, so Fensterbild reads the one made by the last call
        // of Ziel.
        fenster_ = attrappe_.Fenster().Neu(breite, hoehe);
        return ziele_.emplace_back(geraet_->NeuesFensterziel({0, fenster_, GpuFensterArt::Win32}, breite, hoehe));
    }
    std::vector<std::uint8_t> Fensterbild() { return attrappe_.Fenster().Lies(fenster_)->Pixel; }

    D3d11Attrappe attrappe_;
    std::shared_ptr<D3d11Geraet> geraet_;
    std::intptr_t fenster_ = 0;
    std::vector<std::shared_ptr<IGpuTextur>> texturen_;
    std::vector<std::shared_ptr<IGpuZiel>> ziele_;
};

TEST(D3d11Oeffnen, BrauchtBeideBibliothekenAusDemSystemordner) {
    for (const char* fehlt : {"d3d11.dll", "d3dcompiler_47.dll"}) {
        SCOPED_TRACE(fehlt);
        D3d11Attrappe attrappe;
        attrappe.Bibliotheken.erase(fehlt);
        EXPECT_EQ(D3d11Geraet::Oeffne(false, attrappe), nullptr);
        // Each library load must be restricted to the system directory, or a DLL of the same name
        // from another folder could be picked up.
        for (const auto& aufruf : attrappe.Aufrufe()) {
            if (aufruf.starts_with("LoadLibrary")) {
                EXPECT_TRUE(aufruf.ends_with(", LOAD_LIBRARY_SEARCH_SYSTEM32)")) << aufruf;
            }
        }
        EXPECT_EQ(attrappe.Lebende(), 0);
    }
    // This build has no Direct3D of its own.
    EXPECT_EQ(D3d11Geraet::Oeffne(false), nullptr);
}

TEST(D3d11Oeffnen, WarpNurWennSoftwareVerlangt) {
    D3d11Attrappe attrappe;
    attrappe.Hardware = false;
    EXPECT_EQ(D3d11Geraet::Oeffne(false, attrappe), nullptr);
    auto geraet = D3d11Geraet::Oeffne(true, attrappe);
    ASSERT_NE(geraet, nullptr);
    // Nothing clears the log between the two openings, so the two entries expected below are the
    // sum over both Oeffne calls. A repeated hardware attempt would show up as a third entry.
    std::vector<std::string> erzeugt;
    for (const auto& aufruf : attrappe.Aufrufe()) {
        if (aufruf.starts_with("D3D11CreateDevice")) erzeugt.push_back(aufruf);
    }
    // Hardware, then WARP; the BGRA flag only, the runtime's own feature levels.
    EXPECT_EQ(erzeugt, (std::vector<std::string>{"D3D11CreateDevice(0, 1, 0, 32, 0, 0, 7)",
                                                 "D3D11CreateDevice(0, 5, 0, 32, 0, 0, 7)"}));
    geraet->Dispose();
    EXPECT_EQ(attrappe.Lebende(), 0);
}

TEST(D3d11Oeffnen, EinFehlschlagBeimBauenGibtKeinGeraetUndLaesstNichtsZurueck) {
    constexpr auto F = static_cast<plattform::d3d::HRESULT>(0x80004005u);
    // The scripted answers are used up one per call: {F} fails the first call of that name, {0, F}
    // lets the first succeed and fails the second. The later a step fails, the more objects
    // already exist that Oeffne has to release itself, since the caller gets no device to dispose.
    const std::vector<std::pair<std::string, std::vector<plattform::d3d::HRESULT>>> faelle{
        {"D3DCompile", {F}},        {"D3DCompile", {0, F}},         {"CreateShader", {0, F}},
        {"CreateBuffer", {F}},      {"CreateBlendState", {F}},      {"CreateRasterizerState", {F}},
        {"CreateSamplerState", {0, F}},
    };
    for (const auto& [aufruf, antworten] : faelle) {
        // The number of answers tells apart the two D3DCompile cases, #1 for the first compilation
        // and #2 for the second.
        SCOPED_TRACE(aufruf + " #" + std::to_string(antworten.size()));
        D3d11Attrappe attrappe;
        attrappe.Skript(aufruf, antworten);
        EXPECT_EQ(D3d11Geraet::Oeffne(false, attrappe), nullptr);
        EXPECT_EQ(attrappe.Lebende(), 0);
    }
}

TEST(D3d11Quelle, IstGueltigesHlslFuerBeideEinspruenge) {
    const auto programm = plattform::Prozess::FindeProgramm("glslangValidator");
    if (!programm) GTEST_SKIP() << "glslangValidator fehlt (glslang-tools)";
    attrappen::TempOrdner ordner;
    const auto datei = ordner.Schreibe("pipeline.hlsl", D3d11Geraet::Hlsl());
    for (const auto& [einsprung, stufe] : {std::pair{"vs", "vert"}, std::pair{"ps", "frag"}}) {
        SCOPED_TRACE(einsprung);
        // The validator reads the source as HLSL and compiles one entry point per run, vs as a
        // vertex and ps as a fragment shader. Only the exit code counts; the SPIR-V goes into the
        // temporary folder.
        const auto ergebnis = plattform::Prozess::Laufe(
            {.Programm = programm->string(), .Argumente = {"-V", "-D", "-e", einsprung, "-S", stufe, "-o", (ordner / "aus.spv").string(), datei.string()}});
        EXPECT_EQ(ergebnis.Code, 0) << ergebnis.Ausgabe << ergebnis.Fehler;
    }
}

TEST_F(D3d11, EinBildBindetZeichnetGibtFreiUndZeigt) {
    auto ziel = Ziel(3, 2);
    auto textur = Textur(3, 2);
    const std::vector<std::uint8_t> muster{10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255,
                                           1,  2,  3,  255, 4,  5,  6,  255, 7,  8,  9,  255};
    textur->Schreibe(0, 0, 3, 2, muster, 12);
    // Drops the calls of opening and uploading, so the log holds this frame alone.
    attrappe_.Vergiss();
    ziel->Beginne({0, 0, 0, 1});
    ziel->Zeichne(*textur, Ganz(3, 2), Ganz(3, 2), 1);
    ziel->Zeige();
    const auto aufrufe = attrappe_.Aufrufe();
    const auto binden = Ab(aufrufe, "PSSetShaderResources");
    // Guards the fixed indices below, which would otherwise read past the end of a shorter log.
    ASSERT_GE(binden.size(), 7U);
    // Cuts out the last argument without the closing bracket: "PSSetShaderResources(0, 2, 41, 41)"
    // gives "41". The view's value differs from run to run, so the expected text is built from it.
    const auto sicht = binden[0].substr(binden[0].rfind(", ") + 2, binden[0].size() - binden[0].rfind(", ") - 3);
    EXPECT_EQ(binden[0], "PSSetShaderResources(0, 2, " + sicht + ", " + sicht + ")");
    EXPECT_NE(sicht, "0");
    EXPECT_EQ(binden[2], "Draw(4, 0)");
    // Both slots are emptied after the draw, because a view left bound would be kept alive by the
    // context.
    EXPECT_EQ(binden[3], "PSSetShaderResources(0, 2, 0, 0)");
    EXPECT_EQ(binden[4], "GetBuffer(0)");
    EXPECT_TRUE(binden[5].starts_with("CopyResource("));
    EXPECT_EQ(binden.back(), "Present(1, 0)");
    EXPECT_EQ(Fensterbild(), muster);
}

TEST_F(D3d11, ZeichnetNv12UndMischtVormultipliziert) {
    auto ziel = Ziel(2, 2);
    auto nv12 = Textur(2, 2, GpuFormat::Nv12);
    // Four luma bytes, then one U, V pair shared by the whole 2x2 block. Luma 235 with neutral
    // chroma 128 is white in video range and must come out as 255.
    const std::vector<std::uint8_t> weiss{235, 235, 235, 235, 128, 128};
    nv12->Schreibe(0, 0, 2, 2, weiss, 2);
    auto halb = Textur(1, 1);
    // Premultiplied red at half coverage.
    const std::vector<std::uint8_t> rot{0, 0, 128, 128};
    halb->Schreibe(0, 0, 1, 1, rot, 4);
    ziel->Beginne({0, 0, 0, 1});
    ziel->Zeichne(*nv12, Ganz(2, 2), Ganz(2, 2), 1);
    // Covers only the pixel at (1, 1), so the first pixel still shows the converted white.
    ziel->Zeichne(*halb, Ganz(1, 1), {1, 1, 1, 1}, 1);
    ziel->Zeige();
    const auto bild = Fensterbild();
    EXPECT_EQ(std::vector(bild.begin(), bild.begin() + 4), (std::vector<std::uint8_t>{255, 255, 255, 255}));
    // Bytes 12 to 15 are pixel (1, 1). Source plus target times (1 - 128/255) gives 0 + 127 for
    // blue and green, and 128 + 127 = 255 for red and alpha.
    EXPECT_EQ(std::vector(bild.begin() + 12, bild.end()), (std::vector<std::uint8_t>{127, 127, 255, 255}));
}

TEST_F(D3d11, GroesseAendertDieKetteNurBeiNeuerGroesse) {
    auto ziel = Ziel(4, 4);
    attrappe_.Vergiss();
    ziel->Groesse(4, 4);
    EXPECT_TRUE(attrappe_.Aufrufe().empty());
    // The window itself changes first, then the target follows with the same size.
    attrappe_.Fenster().Groesse(fenster_, 6, 2);
    ziel->Groesse(6, 2);
    EXPECT_EQ(Ab(attrappe_.Aufrufe(), "ResizeBuffers").front(), "ResizeBuffers(0, 6, 2, 0, 0)");
    auto textur = Textur(1, 1);
    const std::vector<std::uint8_t> gruen{0, 255, 0, 255};
    textur->Schreibe(0, 0, 1, 1, gruen, 4);
    ziel->Beginne({0, 0, 0, 1});
    // One texel stretched over 6x2 must fill all 12 pixels, which shows that drawing uses the new
    // size too.
    ziel->Zeichne(*textur, Ganz(1, 1), Ganz(6, 2), 1);
    ziel->Zeige();
    std::vector<std::uint8_t> erwartet;
    for (int i = 0; i < 12; ++i) erwartet.insert(erwartet.end(), gruen.begin(), gruen.end());
    EXPECT_EQ(Fensterbild(), erwartet);
}

TEST_F(D3d11, FehlerNennenIhrenGrund) {
    EXPECT_EQ(Meldung([&] { geraet_->NeuesFensterziel({0, 0, GpuFensterArt::Win32}, 0, 0); }),
              "D3D11 braucht ein HWND.");
    // No window with this handle was created, so the failure comes from the swap chain call and
    // its code ends up in the text.
    EXPECT_EQ(Meldung([&] { geraet_->NeuesFensterziel({0, 0x7777, GpuFensterArt::Win32}, 4, 4); }),
              "CreateSwapChainForHwnd fehlgeschlagen (0x80070057).");
    try {
        // One more than 16384, the largest side of a 2D texture in Direct3D 11.
        geraet_->NeueTextur(16385, 1, GpuFormat::Bgra);
        ADD_FAILURE() << "kein Fehler";
    } catch (const plattform::BereichsFehler& fehler) {
        EXPECT_EQ(fehler.Parameter(), "breite");
    }
    auto ziel = Ziel(2, 2);
    // One answer per Present: an occluded window is a status and not an error, so the first Zeige
    // passes and only the second throws.
    attrappe_.Skript("Present", {plattform::d3d::DXGI_STATUS_OCCLUDED, plattform::d3d::DXGI_ERROR_DEVICE_REMOVED});
    EXPECT_NO_THROW(ziel->Zeige());
    EXPECT_EQ(Meldung([&] { ziel->Zeige(); }), "Present fehlgeschlagen (0x887A0005).");
    attrappe_.Skript("GetBuffer", {plattform::d3d::DXGI_ERROR_DEVICE_REMOVED});
    EXPECT_EQ(Meldung([&] { ziel->Zeige(); }), "GetBuffer fehlgeschlagen (0x887A0005).");
    // The scripted answers are used up, and the earlier failures do not stick to the target.
    EXPECT_NO_THROW(ziel->Zeige());
    FremdeTextur fremd;
    try {
        ziel->Zeichne(fremd, {}, {}, 0);
        ADD_FAILURE() << "kein Fehler";
    } catch (const plattform::ArgumentFehler& fehler) {
        EXPECT_EQ(fehler.Parameter(), "textur");
        EXPECT_STREQ(fehler.what(), "Die Textur gehört nicht zu einem D3D11-Gerät.");
    }
    // After this both the device and a target made from it refuse work with ObjektEntsorgt.
    geraet_->Dispose();
    EXPECT_THROW(geraet_->NeueTextur(1, 1, GpuFormat::Bgra), plattform::ObjektEntsorgt);
    EXPECT_THROW(ziel->Beginne({}), plattform::ObjektEntsorgt);
}

}  // namespace
}  // namespace orvane::ui::gpu
