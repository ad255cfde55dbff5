/*
 * Tests how a GPU backend is chosen, remembered, used for presenting and given up after a failure.
 * Fake device, target and texture turn their calls into text in one shared Protokoll, and the
 * tests compare that list, so the order of calls is part of what is checked. Zusammensetzer(p)
 * wires the fakes into a compositor; selection and connection tests hand it out through an opener
 * callback, or return null to play a backend that does not open. The fakes hold a reference to the
 * log, so the Protokoll has to outlive the compositor.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "tests/attrappen/TempOrdner.h"
#include "ui/gpu/Gpu.h"
#include "ui/gpu/GpuException.h"
#include "ui/hosts/GpuAnschluss.h"
#include "ui/hosts/GpuWahl.h"
#include "ui/hosts/GpuZusammensetzer.h"

namespace orvane::ui {
namespace {

using attrappen::TempOrdner;
using gpu::GpuSchnittstelle;

// A scripted backend: every call is logged as text; `scheitere` names a call that throws.
struct Protokoll {
    // Entries are compared literally, so the wording built in the fakes below is tied to the
    // expected strings in the tests.
    std::vector<std::string> Aufrufe;
    std::string Scheitere;
    // First pixel row of an upload whose call did not throw, b * 4 bytes long; later rows are
    // dropped.
    std::vector<std::vector<std::uint8_t>> Hochgeladen;

    void Rufe(const std::string& aufruf) {
        Aufrufe.push_back(aufruf);
        // The call is logged before it throws, so a failing step still shows in the list. The name
        // is matched as a prefix: "Schreibe" would hit "Schreibe 0,0,5,4 /20 #80", while "Zeige"
        // does not hit "Zeichne". Without the empty check, an empty Scheitere would match whatever
        // is called.
        if (!Scheitere.empty() && aufruf.rfind(Scheitere, 0) == 0) throw gpu::GpuException(Scheitere + " fehlgeschlagen (-1).");
    }
};

class Textur : public gpu::IGpuTextur {
public:
    Textur(Protokoll& p, int b, int h) : p_(p), b_(b), h_(h) {}
    int Breite() const override { return b_; }
    int Hoehe() const override { return h_; }
    gpu::GpuFormat Format() const override { return gpu::GpuFormat::Bgra; }
    void Schreibe(int x, int y, int b, int h, std::span<const std::uint8_t> daten, int zeile) override {
        // Reads as x,y,width,height, then /bytes per row and #bytes handed over. The byte count
        // shows where the span starts: from pixel (1, 2) of a 5x4 surface 20 - 11 = 9 pixels are
        // left, hence #36.
        p_.Rufe("Schreibe " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(b) + "," +
                std::to_string(h) + " /" + std::to_string(zeile) + " #" + std::to_string(daten.size()));
        // Copied because a span does not own its bytes. The span must hold at least b * 4 bytes,
        // or this reads past its end.
        std::vector<std::uint8_t> erste(daten.begin(), daten.begin() + b * 4);
        p_.Hochgeladen.push_back(std::move(erste));
    }
    // The size in the text tells an old texture from its replacement after a resize.
    void Dispose() override { p_.Rufe("Textur.Dispose " + std::to_string(b_) + "x" + std::to_string(h_)); }

private:
    Protokoll& p_;
    int b_, h_;
};

class Ziel : public gpu::IGpuZiel {
public:
    explicit Ziel(Protokoll& p) : p_(p) {}
    void Groesse(int b, int h) override { p_.Rufe("Groesse " + std::to_string(b) + "x" + std::to_string(h)); }
    void Beginne(const gpu::GpuFarbe& f) override {
        // The four channels are folded into one sum, enough to recognise the zero colour that the
        // tests expect as 0.000000.
        p_.Rufe("Beginne " + std::to_string(f.R + f.G + f.B + f.A));
    }
    void Zeichne(gpu::IGpuTextur&, const gpu::GpuRechteck& q, const gpu::GpuRechteck& z, float d) override {
        p_.Rufe("Zeichne " + plattform::Gedruckt(q) + " " + plattform::Gedruckt(z) + " " + std::to_string(d));
    }
    void Zeige() override { p_.Rufe("Zeige"); }
    void Dispose() override { p_.Rufe("Ziel.Dispose"); }

private:
    Protokoll& p_;
};

class Geraet : public gpu::IGpuGeraet {
public:
    explicit Geraet(Protokoll& p) : p_(p) {}
    std::shared_ptr<gpu::IGpuTextur> NeueTextur(int b, int h, gpu::GpuFormat f) override {
        p_.Rufe("NeueTextur " + std::to_string(b) + "x" + std::to_string(h) + " " + gpu::WertName(f));
        return std::make_shared<Textur>(p_, b, h);
    }
    // Leaves no log entry and ignores its arguments, so building a compositor keeps the log empty.
    std::shared_ptr<gpu::IGpuZiel> NeuesFensterziel(const gpu::GpuFenster&, int, int) override {
        return std::make_shared<Ziel>(p_);
    }
    void Dispose() override { p_.Rufe("Geraet.Dispose"); }

private:
    Protokoll& p_;
};

std::unique_ptr<GpuZusammensetzer> Zusammensetzer(Protokoll& p) {
    auto g = std::make_shared<Geraet>(p);
    // The target has to be made before the next line moves g away.
    auto z = g->NeuesFensterziel({}, 1, 1);
    return std::make_unique<GpuZusammensetzer>(std::move(g), std::move(z));
}

// Pixel (x, y) holds y * b + x, so an uploaded byte tells which pixel it came from.
std::shared_ptr<PixelFlaeche> Flaeche(int b, int h) {
    auto f = std::make_shared<PixelFlaeche>(b, h);
    for (std::size_t i = 0; i < f->Pixel.size(); ++i) f->Pixel[i] = static_cast<std::uint32_t>(i);
    return f;
}

TEST(GpuWahlTest, AusUmgebung) {
    struct Fall {
        std::optional<std::string> Wert;
        bool Aus;
        std::vector<GpuSchnittstelle> Reihe;
        bool Merken;
    };
    // Fetched at run time, so the fallback rows follow the order that Schnittstellen() gives
    // instead of repeating it.
    const auto standard = gpu::Gpu::Schnittstellen();
    // Surrounding blanks and letter case do not count. Four words switch the GPU off; a known
    // backend name yields a list of that one backend and turns remembering off; a missing, empty
    // or unknown value such as "opengl" gives the standard order with remembering on.
    const std::vector<Fall> faelle = {
        {" Software ", true, {}, false},
        {"0", true, {}, false},
        {"AUS", true, {}, false},
        {"nein", true, {}, false},
        {"OpenGLES", false, {GpuSchnittstelle::OpenGLES}, false},
        {" gles\t", false, {GpuSchnittstelle::OpenGLES}, false},
        {"D3D11", false, {GpuSchnittstelle::D3D11}, false},
        {"vulkan", false, {GpuSchnittstelle::Vulkan}, false},
        {"Metal", false, {GpuSchnittstelle::Metal}, false},
        {std::nullopt, false, standard, true},
        {"", false, standard, true},
        {"opengl", false, standard, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Wert.value_or("<keiner>"));
        const auto w = GpuWahl::AusUmgebung(f.Wert);
        // An empty result means the GPU is off. A mismatch must end the test here, since the lines
        // below dereference w.
        ASSERT_EQ(!w, f.Aus);
        if (!w) continue;
        EXPECT_EQ(*w->Reihe, f.Reihe);
        EXPECT_EQ(w->Merken, f.Merken);
    }
    // The order compares by identity.
    const auto a = *GpuWahl::AusUmgebung(std::nullopt);
    // Both calls give the same backends but in separate list objects, so the choices differ;
    // reusing a.Reihe below makes them equal.
    EXPECT_NE(a, *GpuWahl::AusUmgebung(std::nullopt));
    EXPECT_EQ(a, (GpuWahl{a.Reihe, true}));
}

struct Wahlfall {
    const char* Name;
    std::optional<std::string> Umgebung;
    std::optional<std::string> Gespeichert;
    // Backends the opener succeeds for; it returns null for the others.
    std::set<GpuSchnittstelle> Gehen;
    std::vector<GpuSchnittstelle> Versucht;
    std::optional<GpuSchnittstelle> Ergebnis;
    // Stored text after the run; nullopt means that no entry is left.
    std::optional<std::string> Danach;
};

TEST(GpuZusammensetzerTest, WaehleMitGemerkterSchnittstelle) {
    using S = GpuSchnittstelle;
    // A remembered backend moves to the front: with "Vulkan" stored and failing, the attempts are
    // Vulkan, then D3D11, and "D3D11" is stored. The number "3" is understood as OpenGLES and
    // stays as written when that backend opens, but "vulkan" in lower case is not recognised. If
    // nothing opens, a recognised entry is removed and a foreign one such as "Metal" is kept. A
    // forced backend leaves the store as it was.
    const std::vector<Wahlfall> faelle = {
        {"gemerkt geht", std::nullopt, "Vulkan", {S::Vulkan, S::D3D11}, {S::Vulkan}, S::Vulkan, "Vulkan"},
        {"gemerkt scheitert", std::nullopt, "Vulkan", {S::D3D11}, {S::Vulkan, S::D3D11}, S::D3D11, "D3D11"},
        {"als Zahl", std::nullopt, "3", {S::OpenGLES, S::D3D11}, {S::OpenGLES}, S::OpenGLES, "3"},
        {"falsche Schreibung", std::nullopt, "vulkan", {S::Vulkan}, {S::D3D11, S::Vulkan}, S::Vulkan, "Vulkan"},
        {"nicht in der Reihe", std::nullopt, "Metal", {S::Vulkan}, {S::D3D11, S::Vulkan}, S::Vulkan, "Vulkan"},
        {"alle scheitern", std::nullopt, "Vulkan", {}, {S::Vulkan, S::D3D11, S::OpenGLES}, std::nullopt, std::nullopt},
        {"alle scheitern, fremder Wert bleibt", std::nullopt, "Metal", {}, {S::D3D11, S::Vulkan, S::OpenGLES},
         std::nullopt, "Metal"},
        {"nichts gemerkt", std::nullopt, std::nullopt, {S::OpenGLES}, {S::D3D11, S::Vulkan, S::OpenGLES}, S::OpenGLES,
         "OpenGLES"},
        {"erzwungen", "OpenGLES", "Vulkan", {S::Vulkan, S::OpenGLES}, {S::OpenGLES}, S::OpenGLES, "Vulkan"},
        {"erzwungen ohne Eintrag", "OpenGLES", std::nullopt, {S::OpenGLES}, {S::OpenGLES}, S::OpenGLES, std::nullopt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        // A fresh folder per case keeps a remembered value from reaching the next one.
        TempOrdner t;
        const auto speicher = std::make_shared<const DateiMerkspeicher>(t / "merk");
        if (f.Gespeichert) speicher->Schreibe(GpuZusammensetzer::Merkschluessel, f.Gespeichert);
        // Declared before z and so destroyed after it, which keeps the reference held by the fakes
        // valid.
        Protokoll p;
        std::vector<S> versucht;
        std::optional<S> geoeffnet;
        const auto z = GpuZusammensetzer::Waehle(*GpuWahl::AusUmgebung(f.Umgebung), speicher, [&](S s) {
            versucht.push_back(s);
            // Null tells Waehle that this backend did not open, so it moves on to the next one in
            // the order.
            if (!f.Gehen.contains(s)) return std::unique_ptr<GpuZusammensetzer>();
            geoeffnet = s;
            return Zusammensetzer(p);
        });
        EXPECT_EQ(versucht, f.Versucht);
        EXPECT_EQ(z != nullptr, f.Ergebnis.has_value());
        EXPECT_EQ(geoeffnet, f.Ergebnis);
        EXPECT_EQ(speicher->Lies(GpuZusammensetzer::Merkschluessel), f.Danach);
    }
}

TEST(GpuZusammensetzerTest, RechnerMerkerEinmalProProzessUndFehlerVerschluckt) {
    TempOrdner t;
    // Set up before the store is fetched, so that its folder resolves inside the temporary
    // directory and the test leaves the real user data alone.
    plattform::Ordner::Umlenkung umlenkung({.LokaleDaten = t / "daten"});
    const auto speicher = GpuZusammensetzer::RechnerMerker();
    ASSERT_NE(speicher, nullptr);
    EXPECT_EQ(speicher, GpuZusammensetzer::RechnerMerker());
    EXPECT_EQ(speicher->Ordner(), t / "daten" / "Orvane" / "Orvane.UI" / "Merkspeicher");
    GpuZusammensetzer::SchreibeSicher(speicher.get(), "D3D11");
    // Read straight from disk: the key becomes the file name and the value is stored as plain
    // text.
    EXPECT_EQ(TempOrdner::Lies(speicher->Ordner() / "gpu.schnittstelle.txt"), "D3D11");
    EXPECT_EQ(GpuZusammensetzer::LiesSicher(speicher.get()), "D3D11");

    // A store whose folder is a file: reading gives none, writing does nothing, neither throws.
    t.Schreibe("datei", "x");
    const DateiMerkspeicher kaputt(t / "datei");
    EXPECT_NO_THROW(GpuZusammensetzer::SchreibeSicher(&kaputt, "Vulkan"));
    EXPECT_EQ(GpuZusammensetzer::LiesSicher(&kaputt), std::nullopt);
    // A null store reads like a store without an entry.
    EXPECT_EQ(GpuZusammensetzer::LiesSicher(nullptr), std::nullopt);
}

TEST(GpuZusammensetzerTest, LaedtGeaenderteRechteckeHochUndZeigtDasGanzeBild) {
    Protokoll p;
    auto z = Zusammensetzer(p);
    auto f = Flaeche(5, 4);
    // No changed rectangles are passed, yet the whole surface goes up, because there is no texture
    // of this size so far.
    ASSERT_TRUE(z->Zeige(nullptr, 0, f));
    const std::string ganz = "Zeichne GpuRechteck { X = 0, Y = 0, Breite = 5, Hoehe = 4, IstLeer = False } "
                             "GpuRechteck { X = 0, Y = 0, Breite = 5, Hoehe = 4, IstLeer = False } 1.000000";
    // One row is 5 * 4 = 20 bytes and four rows make 80. On a first present the resize, the new
    // texture and the upload come before the frame begins.
    EXPECT_EQ(p.Aufrufe, (std::vector<std::string>{"Groesse 5x4", "NeueTextur 5x4 Bgra", "Schreibe 0,0,5,4 /20 #80",
                                                   "Beginne 0.000000", ganz, "Zeige"}));

    // Clipped to the surface, empty ones skipped, each from its own first pixel; the frame begins
    // before the texture changes.
    p.Aufrufe.clear();
    p.Hochgeladen.clear();
    // On the 5x4 surface the first rectangle fits, the second is cut to 2x1 at (3, 3), the third
    // has no width, and the last ends at (-2, -2), outside the surface. Two uploads remain.
    const PixelRechteck bereiche[] = {{1, 2, 2, 1}, {3, 3, 9, 9}, {0, 0, 0, 3}, {-4, -4, 2, 2}};
    ASSERT_TRUE(z->Zeige(bereiche, 4, f));
    EXPECT_EQ(p.Aufrufe, (std::vector<std::string>{"Beginne 0.000000", "Schreibe 1,2,2,1 /20 #36",
                                                   "Schreibe 3,3,2,1 /20 #8", ganz, "Zeige"}));
    ASSERT_EQ(p.Hochgeladen.size(), 2u);
    EXPECT_EQ(p.Hochgeladen[0][0], 11);  // pixel (1, 2) holds 11, lowest byte first
    // Pixel (3, 3) holds 3 * 5 + 3 = 18.
    EXPECT_EQ(p.Hochgeladen[1][0], 18);
    EXPECT_EQ(z->Bilder(), 2);

    // A new size replaces the drawing image, then the texture, and uploads the whole surface again.
    p.Aufrufe.clear();
    ASSERT_TRUE(z->Zeige(bereiche, 1, Flaeche(3, 2)));
    // The rectangle passed lies below the 3x2 surface, but a new texture is filled completely
    // anyway: 3 * 4 = 12 bytes per row, 24 in total.
    EXPECT_EQ(std::vector<std::string>(p.Aufrufe.begin(), p.Aufrufe.begin() + 5),
              (std::vector<std::string>{"Groesse 3x2", "Textur.Dispose 5x4", "NeueTextur 3x2 Bgra",
                                        "Schreibe 0,0,3,2 /12 #24", "Beginne 0.000000"}));

    // An empty surface needs no GPU at all.
    p.Aufrufe.clear();
    EXPECT_TRUE(z->Zeige(nullptr, 0, std::make_shared<PixelFlaeche>(0, 0)));
    EXPECT_TRUE(p.Aufrufe.empty());
    // Still the three real presents; the empty surface reported success without being counted.
    EXPECT_EQ(z->Bilder(), 3);

    try {
        z->Zeige(nullptr, 0, nullptr);
        ADD_FAILURE();
    } catch (const plattform::ArgumentFehler& e) {
        EXPECT_EQ(e.Parameter(), "flaeche");
    }

    p.Aufrufe.clear();
    z->Dispose();
    z->Dispose();
    // The second Dispose adds no entries. The texture goes first, then the target, and the device
    // that made the texture last.
    EXPECT_EQ(p.Aufrufe, (std::vector<std::string>{"Textur.Dispose 3x2", "Ziel.Dispose", "Geraet.Dispose"}));
    EXPECT_FALSE(z->Zeige(nullptr, 0, f));  // disposed: a failed present, not a crash
}

TEST(GpuAnschlussTest, FehlgeschlagenesZeigenBeendetDenGpuWeg) {
    Protokoll p;
    int geoeffnet = 0;
    int gefragt = 0;
    GpuAnschluss a(GpuWahl::AusUmgebung(std::nullopt), nullptr,
                   [&](const gpu::GpuFenster& fenster, int b, int h, const std::optional<GpuWahl>&,
                       const std::shared_ptr<const DateiMerkspeicher>&) {
                       // Runs when the first Zeige opens the GPU path. It receives the window from
                       // the callback below and the size of the surface being shown.
                       ++geoeffnet;
                       EXPECT_EQ(fenster.Fenster, 42);
                       EXPECT_EQ(b, 4);
                       EXPECT_EQ(h, 3);
                       return Zusammensetzer(p);
                   });
    const auto fenster = [&] {
        ++gefragt;
        return gpu::GpuFenster{.Fenster = 42};
    };
    auto f = Flaeche(4, 3);
    EXPECT_TRUE(a.Zeige(fenster, nullptr, 0, f));
    // Presents again without a window callback, using the compositor that is already open.
    EXPECT_TRUE(a.ZeigeNeu(f));
    // From here the target's Zeige throws, after the upload and drawing calls have gone through.
    p.Scheitere = "Zeige";
    EXPECT_FALSE(a.Zeige(fenster, nullptr, 0, f));
    EXPECT_EQ(a.Zusammensetzer(), nullptr);
    // The failure is reported as false, and the compositor is disposed on the way out, not merely
    // dropped.
    EXPECT_EQ(std::vector<std::string>(p.Aufrufe.end() - 3, p.Aufrufe.end()),
              (std::vector<std::string>{"Textur.Dispose 4x3", "Ziel.Dispose", "Geraet.Dispose"}));
    p.Scheitere.clear();
    // The fakes would work again, but the connection has given up the GPU path for good: neither
    // the opener nor the window callback runs a second time.
    EXPECT_FALSE(a.Zeige(fenster, nullptr, 0, f));
    EXPECT_FALSE(a.ZeigeNeu(f));
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_EQ(gefragt, 1);
}

TEST(GpuAnschlussTest, OhneGpuUndOhneArgumente) {
    int geoeffnet = 0;
    int gefragt = 0;
    const auto oeffner = [&](const gpu::GpuFenster&, int, int, const std::optional<GpuWahl>&,
                             const std::shared_ptr<const DateiMerkspeicher>&) {
        ++geoeffnet;
        return std::unique_ptr<GpuZusammensetzer>();
    };
    const auto fenster = [&] {
        ++gefragt;
        return gpu::GpuFenster{};
    };
    auto f = Flaeche(2, 2);
    GpuAnschluss aus(GpuWahl::AusUmgebung(" Software "), nullptr, oeffner);
    EXPECT_FALSE(aus.Zeige(fenster, nullptr, 0, f));
    // With the GPU switched off, the window handle is not even requested.
    EXPECT_EQ(gefragt, 0);

    GpuAnschluss keiner(GpuWahl::AusUmgebung(std::nullopt), nullptr, oeffner);
    EXPECT_FALSE(keiner.Zeige(fenster, nullptr, 0, f));
    EXPECT_FALSE(keiner.Zeige(fenster, nullptr, 0, f));
    EXPECT_EQ(geoeffnet, 1);  // tried once only

    // The key is both the case name and the expected parameter name. The arguments are still
    // checked although keiner has already given up on the GPU.
    for (const auto& [name, aufruf] : std::map<std::string, std::function<void()>>{
             {"fenster", [&] { keiner.Zeige(nullptr, nullptr, 0, f); }},
             {"flaeche", [&] { keiner.Zeige(fenster, nullptr, 0, nullptr); }}}) {
        try {
            aufruf();
            ADD_FAILURE() << name;
        } catch (const plattform::ArgumentFehler& e) {
            EXPECT_EQ(e.Parameter(), name);
        }
    }
    try {
        // Called directly, Oeffne insists on a choice, whereas GpuAnschluss takes an empty one as
        // "off" and returns false.
        GpuZusammensetzer::Oeffne({}, 1, 1, std::nullopt, nullptr);
        ADD_FAILURE();
    } catch (const plattform::ArgumentFehler& e) {
        EXPECT_EQ(e.Parameter(), "wahl");
    }
}

TEST(GpuAnschlussTest, EchterWegOhneBackendBlittet) {
    // Metal has no backend here: the real opening path gives none and the window blits.
    GpuAnschluss a(GpuWahl::AusUmgebung("metal"), nullptr, &GpuZusammensetzer::Oeffne);
    EXPECT_FALSE(a.Zeige([] { return gpu::GpuFenster{}; }, nullptr, 0, Flaeche(2, 2)));
    // An attempt that yields no compositor still counts as made.
    EXPECT_TRUE(a.Versucht());
}

}  // namespace
}  // namespace orvane::ui
