// The window target's swapchain on an Xvfb window: what the window shows, when the swapchain is
// rebuilt, and how refusals of the presentation engine are handled. Calls into the driver are
// watched by replacing entries of the device's table with ones that record and pass on.
#include <algorithm>

#include <gtest/gtest.h>

#include "FensterbildPruefung.h"
#include "VulkanUmgebung.h"
#include "ui/gpu/GpuException.h"
#include "ui/gpu/vulkan/VulkanTextur.h"
#include "ui/gpu/vulkan/VulkanZiel.h"

namespace orvane::ui::gpu::test {
namespace {

struct Mitschnitt {
    static inline PFN_vkCreateSwapchainKHR EchteKette = nullptr;
    static inline std::vector<VkSwapchainKHR> Alte;
    static inline std::vector<VkExtent2D> Ausdehnungen;
    static inline PFN_vkQueuePresentKHR EchtesZeigen = nullptr;
    static inline int Gezeigt = 0;
    // Presents still to be answered with VK_SUBOPTIMAL_KHR after the real present.
    static inline int Suboptimal = 0;
    static inline PFN_vkGetPhysicalDeviceSurfaceCapabilitiesKHR EchteFaehigkeiten = nullptr;
    static inline bool Minimiert = false;
    static inline PFN_vkCmdCopyImage EchteKopie = nullptr;
    static inline PFN_vkCmdBlitImage EchterBlit = nullptr;
    // The source images of copies and blits of one image into another, in their order.
    static inline std::vector<VkImage> Quellen;
    static inline PFN_vkAcquireNextImageKHR EchterErwerb = nullptr;
    // Acquires and presents in their order: E an acquire that may wait, V one that must not
    // (made ahead for the next frame), Z a present.
    static inline std::string Folge;
    // Acquires ahead still to be answered with VK_NOT_READY.
    static inline int Ablehnen = 0;
    // Every acquire fails with VK_ERROR_SURFACE_LOST_KHR.
    static inline bool Verloren = false;
    // The semaphores of the acquires, in their order.
    static inline std::vector<VkSemaphore> Semaphoren;
};

VKAPI_ATTR VkResult VKAPI_CALL Erwerb(VkDevice geraet, VkSwapchainKHR kette, std::uint64_t frist, VkSemaphore semaphore,
                                      VkFence zaun, std::uint32_t* index) {
    Mitschnitt::Folge += frist == 0 ? 'V' : 'E';
    Mitschnitt::Semaphoren.push_back(semaphore);
    if (Mitschnitt::Verloren) return VK_ERROR_SURFACE_LOST_KHR;
    if (frist == 0 && Mitschnitt::Ablehnen > 0) {
        --Mitschnitt::Ablehnen;
        return VK_NOT_READY;
    }
    return Mitschnitt::EchterErwerb(geraet, kette, frist, semaphore, zaun, index);
}

VKAPI_ATTR void VKAPI_CALL Kopiere(VkCommandBuffer befehle, VkImage von, VkImageLayout vonLayout, VkImage nach,
                                   VkImageLayout nachLayout, std::uint32_t anzahl, const VkImageCopy* bereiche) {
    Mitschnitt::Quellen.push_back(von);
    Mitschnitt::EchteKopie(befehle, von, vonLayout, nach, nachLayout, anzahl, bereiche);
}

VKAPI_ATTR void VKAPI_CALL Blitte(VkCommandBuffer befehle, VkImage von, VkImageLayout vonLayout, VkImage nach,
                                  VkImageLayout nachLayout, std::uint32_t anzahl, const VkImageBlit* bereiche,
                                  VkFilter filter) {
    Mitschnitt::Quellen.push_back(von);
    Mitschnitt::EchterBlit(befehle, von, vonLayout, nach, nachLayout, anzahl, bereiche, filter);
}

VKAPI_ATTR VkResult VKAPI_CALL Kette(VkDevice geraet, const VkSwapchainCreateInfoKHR* info,
                                     const VkAllocationCallbacks* zuteiler, VkSwapchainKHR* kette) {
    Mitschnitt::Alte.push_back(info->oldSwapchain);
    Mitschnitt::Ausdehnungen.push_back(info->imageExtent);
    return Mitschnitt::EchteKette(geraet, info, zuteiler, kette);
}

VKAPI_ATTR VkResult VKAPI_CALL Zeigen(VkQueue schlange, const VkPresentInfoKHR* info) {
    ++Mitschnitt::Gezeigt;
    Mitschnitt::Folge += 'Z';
    const VkResult ergebnis = Mitschnitt::EchtesZeigen(schlange, info);
    if (ergebnis < 0 || Mitschnitt::Suboptimal == 0) return ergebnis;
    --Mitschnitt::Suboptimal;
    if (info->pResults != nullptr) info->pResults[0] = VK_SUBOPTIMAL_KHR;
    return VK_SUBOPTIMAL_KHR;
}

VKAPI_ATTR VkResult VKAPI_CALL Faehigkeiten(VkPhysicalDevice geraet, VkSurfaceKHR flaeche,
                                            VkSurfaceCapabilitiesKHR* faehig) {
    const VkResult ergebnis = Mitschnitt::EchteFaehigkeiten(geraet, flaeche, faehig);
    if (Mitschnitt::Minimiert) faehig->currentExtent = {0, 0};
    return ergebnis;
}

class VulkanFenster : public VulkanFensterTest {
protected:
    void SetUp() override {
        VulkanFensterTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Mitschnitt::Alte.clear();
        Mitschnitt::Ausdehnungen.clear();
        Mitschnitt::Gezeigt = 0;
        Mitschnitt::Suboptimal = 0;
        Mitschnitt::Minimiert = false;
        Mitschnitt::Quellen.clear();
        Mitschnitt::Folge.clear();
        Mitschnitt::Semaphoren.clear();
        Mitschnitt::Ablehnen = 0;
        Mitschnitt::Verloren = false;
        auto& f = geraet_->Funktionen();
        Mitschnitt::EchterErwerb = f.vkAcquireNextImageKHR;
        f.vkAcquireNextImageKHR = Erwerb;
        Mitschnitt::EchteKopie = f.vkCmdCopyImage;
        Mitschnitt::EchterBlit = f.vkCmdBlitImage;
        f.vkCmdCopyImage = Kopiere;
        f.vkCmdBlitImage = Blitte;
        Mitschnitt::EchteKette = f.vkCreateSwapchainKHR;
        Mitschnitt::EchtesZeigen = f.vkQueuePresentKHR;
        Mitschnitt::EchteFaehigkeiten = f.vkGetPhysicalDeviceSurfaceCapabilitiesKHR;
        f.vkCreateSwapchainKHR = Kette;
        f.vkQueuePresentKHR = Zeigen;
        f.vkGetPhysicalDeviceSurfaceCapabilitiesKHR = Faehigkeiten;
    }

    // A texture filled with the test picture, which is kept in `muster_`.
    std::shared_ptr<IGpuTextur> MusterTextur(int breite, int hoehe) {
        auto textur = geraet_->NeueTextur(breite, hoehe, GpuFormat::Bgra);
        muster_ = Muster(breite, hoehe);
        textur->Schreibe(0, 0, breite, hoehe, muster_, breite * 4);
        return textur;
    }

    // A frame of the whole texture over the whole target, presented.
    void Bild(VulkanZiel& ziel, IGpuTextur& textur) {
        ziel.Beginne({0, 0, 0, 0});
        ziel.Zeichne(textur, {0, 0, static_cast<float>(textur.Breite()), static_cast<float>(textur.Hoehe())},
                     {0, 0, static_cast<float>(ziel.Breite()), static_cast<float>(ziel.Hoehe())}, 1);
        ziel.Zeige();
    }

    std::vector<std::uint8_t> muster_;
};

std::string OhneAlpha(const std::vector<std::uint8_t>& bgra) {
    std::string bgr;
    for (std::size_t i = 0; i < bgra.size(); i += 4) bgr.append(reinterpret_cast<const char*>(&bgra[i]), 3);
    return bgr;
}

TEST_F(VulkanFenster, FensterZeigtDieTexturUndBehaeltDieKette) {
    auto ziel = Ziel(16, 8);
    auto textur = MusterTextur(16, 8);
    const auto& bytes = muster_;
    EXPECT_EQ(ziel->Kette(), VK_NULL_HANDLE);
    Bild(*ziel, *textur);
    EXPECT_EQ(xvfb_->Pixel(fenster_, 16, 8, OhneAlpha(bytes)), OhneAlpha(bytes));
    ASSERT_EQ(Mitschnitt::Alte, std::vector<VkSwapchainKHR>{VK_NULL_HANDLE});
    EXPECT_GE(ziel->KettenBilder(), 2u);
    const auto kette = ziel->Kette();
    Bild(*ziel, *textur);
    EXPECT_EQ(ziel->Kette(), kette);
    EXPECT_EQ(Mitschnitt::Alte.size(), 1u);
    EXPECT_EQ(Mitschnitt::Gezeigt, 2);
    textur->Dispose();
    ziel->Dispose();
    ziel->Dispose();
}

TEST_F(VulkanFenster, DeckenderRahmenGehtOhneKopieInsKettenbild) {
    auto ziel = Ziel(6, 4);
    const VkImage zeichenbild = ziel->Zeichenbild();
    PruefeFensterbild(*geraet_, *ziel, *xvfb_, fenster_, [zeichenbild] {
        return static_cast<int>(std::count(Mitschnitt::Quellen.begin(), Mitschnitt::Quellen.end(), zeichenbild));
    });
    // Three presents: the frame left unpresented never reaches the window.
    EXPECT_EQ(Mitschnitt::Gezeigt, 3);
    ziel->Dispose();
}

TEST_F(VulkanFenster, DeckenderAusschnittDerTexturWirdInsKettenbildKopiert) {
    // A 6 x 4 target over a 10 x 6 texture: a source inside the texture is copied texel for
    // texel; one reaching past an edge is drawn, its outer pixels repeating the edge texels. Either
    // way the window shows what drawing the frame again into the drawing image gives.
    constexpr int B = 6;
    constexpr int H = 4;
    struct Fall {
        GpuRechteck Quelle;
        float Deckkraft;
        bool Kopiert;
    };
    const Fall faelle[] = {
        {{2, 1, B, H}, 1, true},
        {{4, 2, B, H}, 1, true},
        {{5, 2, B, H}, 1, false},
        {{-1, 0, B, H}, 1, false},
        {{2, 1, B, H}, 0.5f, false},
    };
    auto ziel = Ziel(B, H);
    auto textur = MusterTextur(10, 6);
    const VkImage texel = dynamic_cast<VulkanTextur&>(*textur).Bild();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.Quelle.X << "," << fall.Quelle.Y << " " << fall.Deckkraft);
        Mitschnitt::Quellen.clear();
        ziel->Beginne({0, 0, 0, 0});
        ziel->Zeichne(*textur, fall.Quelle, {0, 0, B, H}, fall.Deckkraft);
        ziel->Zeige();
        EXPECT_EQ(std::count(Mitschnitt::Quellen.begin(), Mitschnitt::Quellen.end(), texel), fall.Kopiert ? 1 : 0);
        const auto gelesen = ziel->Lies();
        if (fall.Deckkraft >= 1) {
            std::vector<std::uint8_t> erwartet;
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < B; ++x) {
                    const int tx = std::clamp(static_cast<int>(fall.Quelle.X) + x, 0, 9);
                    const int ty = std::clamp(static_cast<int>(fall.Quelle.Y) + y, 0, 5);
                    const auto* p = &muster_[static_cast<std::size_t>((ty * 10 + tx) * 4)];
                    erwartet.insert(erwartet.end(), p, p + 4);
                }
            }
            EXPECT_EQ(gelesen, erwartet);
        }
        EXPECT_EQ(xvfb_->Pixel(fenster_, B, H, OhneAlpha(gelesen)), OhneAlpha(gelesen));
    }
    textur->Dispose();
    ziel->Dispose();
}

TEST_F(VulkanFenster, NeueGroesseBautDieKetteMitDerAltenNeu) {
    auto ziel = Ziel(800, 600);
    auto textur = MusterTextur(1024, 768);
    const auto& bytes = muster_;
    Bild(*ziel, *textur);
    const auto erste = ziel->Kette();
    xvfb_->GroesseAendern(fenster_, 1024, 768);
    ziel->Groesse(1024, 768);
    Bild(*ziel, *textur);
    ASSERT_EQ(Mitschnitt::Alte.size(), 2u);
    EXPECT_EQ(Mitschnitt::Alte[1], erste);
    EXPECT_NE(ziel->Kette(), erste);
    EXPECT_EQ(ziel->KettenAusdehnung().width, 1024u);
    EXPECT_EQ(ziel->KettenAusdehnung().height, 768u);
    EXPECT_EQ(xvfb_->Pixel(fenster_, 1024, 768, OhneAlpha(bytes)), OhneAlpha(bytes));
    textur->Dispose();
    ziel->Dispose();
}

TEST_F(VulkanFenster, KleineresZielWirdAufDieFenstergroesseGestreckt) {
    // The surface fixes the extent at the window's size; the blit scales with nearest filtering.
    auto ziel = Ziel(8, 8);
    ziel->Groesse(4, 4);
    auto textur = MusterTextur(4, 4);
    const auto& bytes = muster_;
    Bild(*ziel, *textur);
    EXPECT_EQ(ziel->KettenAusdehnung().width, 8u);
    std::vector<std::uint8_t> gross;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const auto* p = &bytes[static_cast<std::size_t>(((y / 2) * 4 + x / 2) * 4)];
            gross.insert(gross.end(), p, p + 4);
        }
    }
    EXPECT_EQ(xvfb_->Pixel(fenster_, 8, 8, OhneAlpha(gross)), OhneAlpha(gross));
    textur->Dispose();
    ziel->Dispose();
}

TEST_F(VulkanFenster, SuboptimalesZeigenBautNeuUndZeigtNochEinmal) {
    auto ziel = Ziel(8, 8);
    auto textur = MusterTextur(8, 8);
    const auto& bytes = muster_;
    Mitschnitt::Suboptimal = 1;
    Bild(*ziel, *textur);
    EXPECT_EQ(Mitschnitt::Gezeigt, 2);
    EXPECT_EQ(Mitschnitt::Alte.size(), 2u);
    EXPECT_EQ(ziel->KettenAusdehnung().width, 8u);
    EXPECT_EQ(xvfb_->Pixel(fenster_, 8, 8, OhneAlpha(bytes)), OhneAlpha(bytes));

    // Refused twice: no error, the swapchain is stale and rebuilt at the next frame.
    Mitschnitt::Suboptimal = 2;
    Bild(*ziel, *textur);
    EXPECT_EQ(Mitschnitt::Gezeigt, 4);
    EXPECT_EQ(ziel->KettenAusdehnung().width, 0u);
    Bild(*ziel, *textur);
    EXPECT_EQ(Mitschnitt::Alte.size(), 4u);
    EXPECT_EQ(Mitschnitt::Gezeigt, 5);
    EXPECT_EQ(ziel->KettenAusdehnung().width, 8u);
    textur->Dispose();
    ziel->Dispose();
}

// A test picture of other colours than Muster's.
std::vector<std::uint8_t> Anders(std::vector<std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 4 != 3) bytes[i] ^= 0x5A;
    }
    return bytes;
}

TEST_F(VulkanFenster, NaechstesBildWirdVorDemZeigenErworben) {
    auto ziel = Ziel(8, 8);
    auto textur = MusterTextur(8, 8);
    Bild(*ziel, *textur);
    EXPECT_EQ(Mitschnitt::Folge, "EVZ");
    // The next frame goes into the image held since then, and the copy path takes it as well.
    const auto anders = Anders(muster_);
    auto zweite = geraet_->NeueTextur(8, 8, GpuFormat::Bgra);
    zweite->Schreibe(0, 0, 8, 8, anders, 8 * 4);
    Bild(*ziel, *zweite);
    EXPECT_EQ(Mitschnitt::Folge, "EVZVZ");
    EXPECT_EQ(xvfb_->Pixel(fenster_, 8, 8, OhneAlpha(anders)), OhneAlpha(anders));
    ziel->Beginne({0, 0, 0, 1});
    ziel->Zeichne(*textur, {0, 0, 8, 8}, {0, 0, 8, 8}, 1);
    ziel->Zeige();
    EXPECT_EQ(Mitschnitt::Folge, "EVZVZVZ");
    EXPECT_EQ(xvfb_->Pixel(fenster_, 8, 8, OhneAlpha(muster_)), OhneAlpha(muster_));
    // An acquire needs a semaphore without pending operations, and each acquire ahead runs while
    // the submission that waits for the previous acquire's semaphore may still run: the two
    // semaphores take turns.
    ASSERT_EQ(Mitschnitt::Semaphoren.size(), 4u);
    for (std::size_t i = 1; i < Mitschnitt::Semaphoren.size(); ++i) {
        EXPECT_NE(Mitschnitt::Semaphoren[i], Mitschnitt::Semaphoren[i - 1]);
    }
    EXPECT_EQ(Mitschnitt::Semaphoren[2], Mitschnitt::Semaphoren[0]);
    zweite->Dispose();
    textur->Dispose();
    ziel->Dispose();
}

TEST_F(VulkanFenster, AbgelehnterVorauserwerbWirktErstImNaechstenBild) {
    auto ziel = Ziel(8, 8);
    auto textur = MusterTextur(8, 8);
    const auto& bytes = muster_;
    // Refused ahead: nothing is held, and the next frame acquires as before.
    Mitschnitt::Ablehnen = 1;
    Bild(*ziel, *textur);
    Bild(*ziel, *textur);
    EXPECT_EQ(Mitschnitt::Folge, "EVZEVZ");
    EXPECT_EQ(xvfb_->Pixel(fenster_, 8, 8, OhneAlpha(bytes)), OhneAlpha(bytes));
    // A lost surface: the frame in the image held already is handed to the presentation engine,
    // but it cannot reach the window, and the present fails; so does the next frame's acquire.
    Mitschnitt::Verloren = true;
    try {
        Bild(*ziel, *textur);
        ADD_FAILURE() << "kein Fehler";
    } catch (const GpuException& fehler) {
        EXPECT_STREQ(fehler.what(), "vkQueuePresentKHR fehlgeschlagen (VkResult -1000000000).");
    }
    ziel->Beginne({0, 0, 0, 0});
    EXPECT_THROW(ziel->Zeichne(*textur, {0, 0, 8, 8}, {0, 0, 8, 8}, 1), GpuException);
    EXPECT_EQ(Mitschnitt::Folge, "EVZEVZVZE");
    Mitschnitt::Verloren = false;
    textur->Dispose();
    ziel->Dispose();
}

TEST_F(VulkanFenster, ZweiZieleEinesGeraetsHaltenJeEinBild) {
    // The second target's first acquire ahead is refused, so that its next frame acquires while
    // the first target holds an image: the device's next submission waits for both semaphores.
    auto eins = Ziel(8, 8);
    const auto fensterEins = fenster_;
    xvfb_->Verschiebe(fensterEins, 16, 0);
    auto zwei = Ziel(8, 8);
    const auto fensterZwei = fenster_;
    auto textur = MusterTextur(8, 8);
    const auto anders = Anders(muster_);
    auto zweite = geraet_->NeueTextur(8, 8, GpuFormat::Bgra);
    zweite->Schreibe(0, 0, 8, 8, anders, 8 * 4);
    Bild(*eins, *textur);
    Mitschnitt::Ablehnen = 1;
    for (int runde = 0; runde < 3; ++runde) {
        Bild(*zwei, *zweite);
        Bild(*eins, *textur);
    }
    EXPECT_EQ(Mitschnitt::Folge, "EVZ" "EVZ" "VZ" "EVZ" "VZ" "VZ" "VZ");
    EXPECT_EQ(xvfb_->Pixel(fensterEins, 8, 8, OhneAlpha(muster_)), OhneAlpha(muster_));
    EXPECT_EQ(xvfb_->Pixel(fensterZwei, 8, 8, OhneAlpha(anders)), OhneAlpha(anders));
    zweite->Dispose();
    textur->Dispose();
    zwei->Dispose();
    eins->Dispose();
}

TEST_F(VulkanFenster, MinimiertesFensterBekommtKeineKette) {
    auto ziel = Ziel(8, 8);
    auto textur = MusterTextur(8, 8);
    const auto& bytes = muster_;
    Mitschnitt::Minimiert = true;
    Bild(*ziel, *textur);
    EXPECT_EQ(ziel->Kette(), VK_NULL_HANDLE);
    EXPECT_TRUE(Mitschnitt::Alte.empty());
    EXPECT_EQ(Mitschnitt::Gezeigt, 0);
    // The frame's work still ran: the drawing image holds the picture.
    EXPECT_EQ(ziel->Lies(), bytes);
    Mitschnitt::Minimiert = false;
    Bild(*ziel, *textur);
    EXPECT_EQ(Mitschnitt::Gezeigt, 1);
    EXPECT_EQ(xvfb_->Pixel(fenster_, 8, 8, OhneAlpha(bytes)), OhneAlpha(bytes));
    textur->Dispose();
    ziel->Dispose();
}

TEST_F(VulkanFenster, ZielNachDemGeraetGibtNichtsMehrFrei) {
    auto ziel = Ziel(4, 4);
    ziel->Dispose();
    auto zweites = Ziel(4, 4);
    zweites->Dispose();
    geraet_->Dispose();
    EXPECT_THROW(ziel->Zeige(), plattform::ObjektEntsorgt);
    EXPECT_THROW(ziel->Groesse(8, 8), plattform::ObjektEntsorgt);
    EXPECT_THROW(ziel->Beginne({}), plattform::ObjektEntsorgt);
    ziel->Dispose();
}

}  // namespace
}  // namespace orvane::ui::gpu::test
