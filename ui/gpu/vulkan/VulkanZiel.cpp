/*
 * Draws the frames of one window through Vulkan and presents them. A frame goes into the target's
 * own drawing image, which Zeige copies or blits into a swapchain image, or straight into an
 * acquired swapchain image when its first draw replaces the fill. On the direct path fensterbild_
 * keeps the draws, so that Nachholen can replay them into the drawing image if that is needed
 * after all. OeffnePass picks the framebuffer from fensterbild_, erworbenesBild_ and holtNach_, so
 * these must be right before a draw is recorded. Layout changes and copies are recorded outside a
 * render pass, hence the BeendePass calls before them.
 */
#include "ui/gpu/vulkan/VulkanZiel.h"

#include <algorithm>
#include <array>
#include <optional>

#include "plattform/Fehler.h"
#include "ui/gpu/Gemeinsam.h"
#include "ui/gpu/GpuException.h"
#include "ui/gpu/vulkan/Vk.h"
#include "ui/gpu/vulkan/VulkanGeraet.h"
#include "ui/gpu/vulkan/VulkanTextur.h"

namespace orvane::ui::gpu {

namespace {

// The window systems' surface create infos. Their handle types belong to each window system's
// own headers; here they are plain pointers and integers of the same size.
struct Win32FlaechenInfo {
    // The driver reads this memory as its own struct, so the order and size of the fields must
    // stay those of the Vulkan header for Win32 surfaces. The same holds for the three structs
    // below.
    VkStructureType sType;
    const void* pNext;
    VkFlags flags;
    void* hinstance;
    void* hwnd;
};
struct XlibFlaechenInfo {
    VkStructureType sType;
    const void* pNext;
    VkFlags flags;
    void* dpy;
    // Xlib names a window by an integer id, not by a pointer; unsigned long is the type Xlib gives
    // that id.
    unsigned long window;
};
struct AndroidFlaechenInfo {
    VkStructureType sType;
    const void* pNext;
    VkFlags flags;
    void* window;
};
struct WaylandFlaechenInfo {
    VkStructureType sType;
    const void* pNext;
    VkFlags flags;
    void* display;
    void* surface;
};

using PFN_Flaeche = VkResult(VKAPI_PTR*)(VkInstance, const void*, const VkAllocationCallbacks*, VkSurfaceKHR*);

// The four create functions differ in the info struct alone, so one pointer type that takes the
// info as const void* serves them. The caller must have made sure that funktion is not null and
// that Info is the struct this very function expects, since the cast removes the compiler's check.
template <class Info>
VkResult RufeFlaeche(PFN_vkVoidFunction funktion, VkInstance instanz, const Info& info, VkSurfaceKHR& flaeche) {
    return reinterpret_cast<PFN_Flaeche>(funktion)(instanz, &info, nullptr, &flaeche);
}

void* AlsZeiger(std::intptr_t wert) { return reinterpret_cast<void*>(wert); }

// VK_SUBOPTIMAL_KHR is a success code: the picture was presented, but the swapchain no longer
// matches the surface well. Zeige treats it like an outdated swapchain and rebuilds.
bool Veraltet(VkResult ergebnis) { return ergebnis == VK_ERROR_OUT_OF_DATE_KHR || ergebnis == VK_SUBOPTIMAL_KHR; }

// A framebuffer of the device's render pass on one view.
VkFramebuffer Rahmen(VulkanGeraet& g, VkImageView sicht, std::uint32_t breite, std::uint32_t hoehe) {
    VkFramebufferCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
    info.renderPass = g.Pass();
    info.attachmentCount = 1;
    info.pAttachments = &sicht;
    info.width = breite;
    info.height = hoehe;
    info.layers = 1;
    VkFramebuffer rahmen = VK_NULL_HANDLE;
    Vk::Pruefe(g.F().vkCreateFramebuffer(g.Logisch(), &info, nullptr, &rahmen), "vkCreateFramebuffer");
    return rahmen;
}

}  // namespace

// The steps build on each other: the support query needs the surface, and LegeAn records into the
// device's command buffer. No swapchain is made here, so a window without an area can still get a
// target.
VulkanZiel::VulkanZiel(std::shared_ptr<VulkanGeraet> geraet, const GpuFenster& fenster, int breite, int hoehe)
    : geraet_(std::move(geraet)), fenster_(fenster) {
    try {
        LegeFlaecheAn();
        const auto& f = geraet_->F();
        VkBool32 kann = VK_FALSE;
        Vk::Pruefe(f.vkGetPhysicalDeviceSurfaceSupportKHR(geraet_->Physisch(), geraet_->Familie(), flaeche_, &kann),
                   "vkGetPhysicalDeviceSurfaceSupportKHR");
        // A queue family that can draw need not be able to present to a given surface, so this is
        // asked for the actual window before more is created.
        if (kann != VK_TRUE) throw GpuException("Die Vulkan-Schlange kann auf dieses Fenster nicht zeigen.");
        VkSemaphoreCreateInfo info{};
        info.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
        for (auto& semaphore : erworben_) {
            Vk::Pruefe(f.vkCreateSemaphore(geraet_->Logisch(), &info, nullptr, &semaphore), "vkCreateSemaphore");
        }
        Vk::Pruefe(f.vkCreateSemaphore(geraet_->Logisch(), &info, nullptr, &kopiert_), "vkCreateSemaphore");
        LegeAn(breite, hoehe);
    } catch (...) {
        // A constructor that throws gets no destructor call, so what was made up to here is
        // released by hand. Dispose copes with a half-built target because the handles start as
        // null and are tested before they are destroyed.
        Dispose();
        throw;
    }
}

VulkanZiel::~VulkanZiel() { Dispose(); }

// Makes the surface for the window's kind. In each case a successful call leaves the switch by
// break, while a missing extension or a missing display handle runs on into the throw. The result
// is checked once for all kinds after the switch.
void VulkanZiel::LegeFlaecheAn() {
    const auto& f = geraet_->F();
    const VkInstance instanz = geraet_->Instanz();
    VkResult ergebnis = VK_SUCCESS;
    switch (fenster_.Wirklich()) {
        case GpuFensterArt::Win32:
            if (geraet_->HatWin32()) {
                // The module handle of the program; there is no such thing off Windows.
                const Win32FlaechenInfo info{VK_STRUCTURE_TYPE_WIN32_SURFACE_CREATE_INFO_KHR, nullptr, 0, nullptr,
                                             AlsZeiger(fenster_.Fenster)};
                ergebnis = RufeFlaeche(f.vkCreateWin32SurfaceKHR, instanz, info, flaeche_);
                break;
            }
            throw GpuException("Für dieses Fenster hat Vulkan hier keine Oberfläche.");
        case GpuFensterArt::Android:
            if (geraet_->HatAndroid()) {
                const AndroidFlaechenInfo info{VK_STRUCTURE_TYPE_ANDROID_SURFACE_CREATE_INFO_KHR, nullptr, 0,
                                               AlsZeiger(fenster_.Fenster)};
                ergebnis = RufeFlaeche(f.vkCreateAndroidSurfaceKHR, instanz, info, flaeche_);
                break;
            }
            throw GpuException("Für dieses Fenster hat Vulkan hier keine Oberfläche.");
        case GpuFensterArt::X11:
            if (geraet_->HatXlib() && fenster_.Anzeige != 0) {
                const XlibFlaechenInfo info{VK_STRUCTURE_TYPE_XLIB_SURFACE_CREATE_INFO_KHR, nullptr, 0,
                                            AlsZeiger(fenster_.Anzeige),
                                            static_cast<unsigned long>(fenster_.Fenster)};
                ergebnis = RufeFlaeche(f.vkCreateXlibSurfaceKHR, instanz, info, flaeche_);
                break;
            }
            throw GpuException("Für dieses Fenster hat Vulkan hier keine Oberfläche.");
        case GpuFensterArt::Wayland:
            // Beyond the extension, this case also tests the function pointer, because RufeFlaeche
            // calls it without looking. Wayland needs both the display and the surface, and a
            // display of 0 is refused.
            if (geraet_->HatWayland() && f.vkCreateWaylandSurfaceKHR != nullptr && fenster_.Anzeige != 0) {
                const WaylandFlaechenInfo info{VK_STRUCTURE_TYPE_WAYLAND_SURFACE_CREATE_INFO_KHR, nullptr, 0,
                                               AlsZeiger(fenster_.Anzeige), AlsZeiger(fenster_.Fenster)};
                ergebnis = RufeFlaeche(f.vkCreateWaylandSurfaceKHR, instanz, info, flaeche_);
                break;
            }
            throw GpuException("Für dieses Fenster hat Vulkan hier keine Oberfläche.");
        default:
            throw GpuException("Für dieses Fenster hat Vulkan hier keine Oberfläche.");
    }
    // After a failed call the handle's content is not to be relied on. Setting it to null before
    // Pruefe keeps Dispose from destroying a surface that was never made.
    if (ergebnis < 0) flaeche_ = VK_NULL_HANDLE;
    Vk::Pruefe(ergebnis, "vkCreate\u2026SurfaceKHR");
}

// Makes the drawing image with its view and framebuffer and records a clear to zero, so that its
// content is defined even if it is read before the first draw. Expects that the previous image was
// released; the members are simply overwritten.
void VulkanZiel::LegeAn(int breite, int hoehe) {
    auto& g = *geraet_;
    const auto w = static_cast<std::uint32_t>(breite);
    const auto h = static_cast<std::uint32_t>(hoehe);
    auto bild = g.Bild(w, h, VK_FORMAT_B8G8R8A8_UNORM,
                       VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT |
                           VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT);
    bild_ = bild.Bild;
    speicher_ = bild.Speicher;
    sicht_ = g.Sicht(bild_, VK_FORMAT_B8G8R8A8_UNORM);
    rahmen_ = Rahmen(g, sicht_, w, h);
    breite_ = breite;
    hoehe_ = hoehe;
    // vkCmdClearColorImage and this kind of layout change are not allowed inside a render pass, so
    // whatever pass is open on the device ends first.
    g.BeendePass();
    g.Schranke(bild_, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0, VK_ACCESS_TRANSFER_WRITE_BIT,
               VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
    const VkClearColorValue null{};
    g.F().vkCmdClearColorImage(g.Bef(), bild_, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &null, 1, &Vk::Teilbereich::Farbe);
    // COLOR_ATTACHMENT_OPTIMAL is the layout in which the drawing image rests between operations.
    // ZeigeEinmal and Lies start from it, and ZeigeEinmal returns the image to it; a new step that
    // uses the image must do the same.
    g.Schranke(bild_, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
               VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT);
}

// Releases the drawing image, not the swapchain. Groesse uses it before making the next image, and
// Dispose at the end.
void VulkanZiel::GibBildFrei() {
    if (!geraet_->HatGeraet()) return;
    if (rahmen_ == VK_NULL_HANDLE && bild_ == VK_NULL_HANDLE && sicht_ == VK_NULL_HANDLE) return;
    // Commands recorded so far may still name the framebuffer and the image, so they are submitted
    // before either is destroyed. A GpuException here is swallowed because the release has to go
    // on, also when it runs from the destructor.
    try {
        geraet_->Abschicken();
    } catch (const GpuException&) {
    }
    // The device remembers which target has its pass open. Left in place, the entry would make
    // OeffnePass believe that a pass on the destroyed framebuffer is still running.
    if (geraet_->OffenerPass() == this) geraet_->SetzeOffenerPass(nullptr);
    if (rahmen_ != VK_NULL_HANDLE) geraet_->F().vkDestroyFramebuffer(geraet_->Logisch(), rahmen_, nullptr);
    rahmen_ = VK_NULL_HANDLE;
    geraet_->GibBildFrei(sicht_, bild_, speicher_);
}

void VulkanZiel::Groesse(int breite, int hoehe) {
    geraet_->PruefeLebend();
    Gemeinsam::PruefeGroesse(breite, hoehe, geraet_->GroessteSeite(), GpuFormat::Bgra);
    // An unchanged size keeps the image, its content and a pending fill. With a new size all three
    // are given up, and the swapchain is left alone: its extent no longer equals breite_ and
    // hoehe_, which BetreteFenster and Zeige notice by themselves.
    if (breite == breite_ && hoehe == hoehe_) return;
    GibBildFrei();
    fuellung_.reset();
    fensterbild_.Vergiss();
    LegeAn(breite, hoehe);
}

VkCommandBuffer VulkanZiel::OeffnePass() {
    auto& g = *geraet_;
    VkCommandBuffer bef = g.Bef();
    // During a direct frame the draws go to the framebuffer of the held swapchain image. While
    // holtNach_ is set, the same frame is being replayed, and the draws must land in the drawing
    // image instead.
    const VkFramebuffer rahmen =
        fensterbild_.ImFenster() && !holtNach_ ? kettenRahmen_[*erworbenesBild_] : rahmen_;
    // Being the owner of the open pass is not enough: when a replay starts in the middle of a
    // direct frame, the owner stays the same but the framebuffer changes, and the pass has to be
    // ended and begun anew.
    if (g.OffenerPass() == this && offenerRahmen_ == rahmen) return bef;
    g.BeendePass();
    VkRenderPassBeginInfo info{};
    info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    info.renderPass = g.Pass();
    info.framebuffer = rahmen;
    offenerRahmen_ = rahmen;
    info.renderArea = {{0, 0}, {static_cast<std::uint32_t>(breite_), static_cast<std::uint32_t>(hoehe_)}};
    g.F().vkCmdBeginRenderPass(bef, &info, VK_SUBPASS_CONTENTS_INLINE);
    g.SetzeOffenerPass(this);
    // Viewport and scissor are state of the command buffer and outlive a render pass. They are set
    // after each begin because another target may have left its own size there.
    const VkViewport sicht{0, 0, static_cast<float>(breite_), static_cast<float>(hoehe_), 0, 1};
    g.F().vkCmdSetViewport(bef, 0, 1, &sicht);
    g.F().vkCmdSetScissor(bef, 0, 1, &info.renderArea);
    return bef;
}

// Records no command. If no draw takes over the fill, Zeige or Lies carries it out through Leere,
// so an empty frame still shows its colour. Of two calls in a row, the later colour counts.
void VulkanZiel::Beginne(const GpuFarbe& farbe) {
    geraet_->PruefeLebend();
    fuellung_ = farbe;
    // A swapchain image acquired for the frame before stays held for this one.
    fensterbild_.Vergiss();
}

void VulkanZiel::Leere() {
    // An empty fuellung_ means the fill is done or was replaced by a covering draw. Filling again
    // would wipe out what has been drawn since.
    if (!fuellung_) return;
    const GpuFarbe farbe = *fuellung_;
    fuellung_.reset();
    Loesche(farbe);
}

// Clears with vkCmdClearAttachments, which works inside the open render pass and overwrites
// without blending, so the alpha of the colour also ends up in the image as given.
void VulkanZiel::Loesche(const GpuFarbe& farbe) {
    VkCommandBuffer bef = OeffnePass();
    VkClearAttachment anhang{};
    anhang.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
    anhang.colorAttachment = 0;
    anhang.clearValue.color.float32[0] = farbe.R;
    anhang.clearValue.color.float32[1] = farbe.G;
    anhang.clearValue.color.float32[2] = farbe.B;
    anhang.clearValue.color.float32[3] = farbe.A;
    VkClearRect bereich{};
    bereich.rect = {{0, 0}, {static_cast<std::uint32_t>(breite_), static_cast<std::uint32_t>(hoehe_)}};
    bereich.baseArrayLayer = 0;
    bereich.layerCount = 1;
    geraet_->F().vkCmdClearAttachments(bef, 1, &anhang, 1, &bereich);
}

// Tries three ways in turn: going on with a direct frame, starting one, and drawing into the
// drawing image. A draw may start a direct frame if it replaces the pending fill, can be held for
// a replay, really draws something and the swapchain takes it.
void VulkanZiel::Zeichne(IGpuTextur& textur, const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft) {
    geraet_->PruefeLebend();
    auto* vulkan = dynamic_cast<VulkanTextur*>(&textur);
    if (vulkan == nullptr) {
        throw plattform::ArgumentFehler("Die Textur gehört nicht zu einem Vulkan-Gerät.", "textur");
    }
    // A draw can be made again later only from a texture that can be held.
    const Fensterbild::Zug zug{vulkan->weak_from_this(), quelle, ziel, deckkraft, true};
    // weak_from_this is expired when no shared_ptr owns the texture. Such a texture could vanish
    // before a replay, so its draws do not go into the window.
    const bool haltbar = !zug.Textur.expired();
    if (fensterbild_.ImFenster()) {
        if (haltbar) {
            // A draw that put nothing on the image is not kept, as a replay would gain nothing
            // from it.
            if (geraet_->Zeichne(*this, *vulkan, quelle, ziel, deckkraft)) fensterbild_.Merke(zug);
            return;
        }
        // The rest of this frame goes into the drawing image, which Zeige then copies.
        Nachholen();
        // The kept draws may be dropped only after the replay; the other way round, the drawing
        // image would lack the first part of the frame.
        fensterbild_.Vergiss();
    }
    // Draws that are still missing from the drawing image must go in before this one, since
    // blended draws depend on their order.
    Nachholen();
    const bool ersetzt = Gemeinsam::Ersetzt(fuellung_, ziel, breite_, hoehe_);
    const bool kopieren = KopiertGanz(*vulkan, quelle, ziel, deckkraft);
    // BetreteFenster stands last because it has effects: it may rebuild the swapchain, acquires an
    // image and records a layout change. The cheap tests before it spare that work for draws that
    // do not qualify.
    if (ersetzt && haltbar && Gemeinsam::Zeichnet(quelle, ziel, deckkraft) && BetreteFenster(kopieren)) {
        auto erster = zug;
        // The kept copy of the first draw must also write without blending: in a replay it lands
        // on the old content of the drawing image, which would otherwise shine through.
        erster.Mischen = false;
        // Betrete has to come before the draw, because OeffnePass asks fensterbild_ which
        // framebuffer to open.
        fensterbild_.Betrete(erster, breite_, hoehe_);
        fuellung_.reset();
        if (kopieren) {
            KopiereInsFenster(*vulkan, quelle);
        } else {
            geraet_->Zeichne(*this, *vulkan, quelle, ziel, deckkraft, false);
        }
        return;
    }
    if (!ersetzt) Leere();
    // A replacing draw writes without blending and makes the fill needless. If the device reports
    // that nothing was drawn, fuellung_ stays set, and the fill is still owed to the next draw, to
    // Zeige or to Lies.
    if (geraet_->Zeichne(*this, *vulkan, quelle, ziel, deckkraft, !ersetzt)) fuellung_.reset();
}

bool VulkanZiel::BetreteFenster(bool kopieren) {
    // The extent must equal the target's size. Zeige sets the stored width to 0 to mark a
    // swapchain as stale, which makes this test fail as well.
    const bool passt = kette_ != VK_NULL_HANDLE && ausdehnung_.width == static_cast<std::uint32_t>(breite_) &&
                       ausdehnung_.height == static_cast<std::uint32_t>(hoehe_);
    if (!passt && !LegeKetteAn()) return false;
    // Acquiring may rebuild the swapchain, into one that no longer fits.
    if (kettenRahmen_.empty() || !Erwirb() || kettenRahmen_.empty()) return false;
    auto& g = *geraet_;
    g.BeendePass();
    if (kopieren) {
        // UNDEFINED as the old layout lets the driver discard the old picture. That is fine
        // because the first draw covers the whole image.
        g.Schranke(bilder_[*erworbenesBild_], VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0,
                   VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
    } else {
        g.Schranke(bilder_[*erworbenesBild_], VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, 0,
                   VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT,
                   VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT);
    }
    return true;
}

bool VulkanZiel::KopiertGanz(const VulkanTextur& textur, const GpuRechteck& quelle, const GpuRechteck& ziel,
                             float deckkraft) const {
    // The source has to lie inside the texture, as a copy cannot clamp at the edge. Example: on an
    // 800x600 target with a 1024x768 texture, a source of 800x600 at (100, 50) ends at (900, 650)
    // and is copied; at (300, 50) it would end at 1100, beyond 1024, and the shader draws it.
    return textur.Format() == GpuFormat::Bgra && deckkraft >= 1 && geraet_->F().vkCmdCopyImage != nullptr &&
           ziel.X == 0 && ziel.Y == 0 && ziel.Breite == static_cast<float>(breite_) &&
           ziel.Hoehe == static_cast<float>(hoehe_) && Gemeinsam::Unskaliert(quelle, ziel) && quelle.X >= 0 &&
           quelle.Y >= 0 && quelle.X + quelle.Breite <= static_cast<float>(textur.Breite()) &&
           quelle.Y + quelle.Hoehe <= static_cast<float>(textur.Hoehe());
}

// Relies on KopiertGanz for the rectangle and on BetreteFenster for the ended render pass and the
// TRANSFER_DST layout. The extent is the target's size, which equals the source's size here.
void VulkanZiel::KopiereInsFenster(VulkanTextur& textur, const GpuRechteck& quelle) {
    auto& g = *geraet_;
    VkImage ziel = bilder_[*erworbenesBild_];
    g.Schranke(textur.Bild(), VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
               VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_TRANSFER_READ_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT | VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkImageCopy kopie{};
    kopie.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    kopie.srcOffset = {static_cast<std::int32_t>(quelle.X), static_cast<std::int32_t>(quelle.Y), 0};
    kopie.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    kopie.extent = {static_cast<std::uint32_t>(breite_), static_cast<std::uint32_t>(hoehe_), 1};
    g.F().vkCmdCopyImage(g.Bef(), textur.Bild(), VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, ziel,
                         VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &kopie);
    // The texture goes back to the layout for sampling, since later draws read it through the
    // shader and the next copy expects it there too.
    g.Schranke(textur.Bild(), VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
               VK_ACCESS_TRANSFER_READ_BIT, VK_ACCESS_SHADER_READ_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
               VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
    // From here the image is in the same layout as after BetreteFenster without a copy, so further
    // draws and ZeigeFensterbild need not know which way the frame began.
    g.Schranke(ziel, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
               VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT);
}

void VulkanZiel::ZeichneNach(IGpuTextur& textur, const Fensterbild::Zug& zug) {
    // The cast holds because Zeichne keeps draws only after its dynamic_cast to VulkanTextur has
    // succeeded.
    auto& vulkan = static_cast<VulkanTextur&>(textur);
    // Without a descriptor set there is nothing the shader could sample, so the draw is skipped.
    if (vulkan.Set() == VK_NULL_HANDLE) return;
    geraet_->Zeichne(*this, vulkan, zug.Quelle, zug.Ziel, zug.Deckkraft, zug.Mischen);
}

void VulkanZiel::Nachholen() {
    if (!fensterbild_.Fehlt()) return;
    // The frame's first draw covers the whole image and writes without blending: no fill first.
    holtNach_ = true;
    try {
        fensterbild_.Hole([&](IGpuTextur& textur, const Fensterbild::Zug& zug) { ZeichneNach(textur, zug); });
    } catch (...) {
        // The flag has to fall on failure too. Left set, it would steer the draws of a later
        // direct frame into the drawing image while the window's image stayed unpainted.
        holtNach_ = false;
        throw;
    }
    holtNach_ = false;
}

void VulkanZiel::Sichere(VulkanTextur& textur, const Bereichsmenge::Rechteck& bereich, bool geht) {
    // Nothing has to be rescued when the drawing image already has the frame, and nothing can be
    // when there is no drawing image.
    if (!fensterbild_.Fehlt() || bild_ == VK_NULL_HANDLE) return;
    holtNach_ = true;
    try {
        fensterbild_.Sichere(
            textur, bereich, [&](IGpuTextur& t, const Fensterbild::Zug& zug) { ZeichneNach(t, zug); }, geht);
    } catch (...) {
        holtNach_ = false;
        throw;
    }
    holtNach_ = false;
}

VulkanZiel::Kettenwahl VulkanZiel::WaehleKette(const VkFunktionen& f, VkPhysicalDevice geraet, VkSurfaceKHR flaeche,
                                               std::uint32_t breite, std::uint32_t hoehe) {
    VkSurfaceCapabilitiesKHR faehig{};
    Vk::Pruefe(f.vkGetPhysicalDeviceSurfaceCapabilitiesKHR(geraet, flaeche, &faehig),
               "vkGetPhysicalDeviceSurfaceCapabilitiesKHR");
    std::uint32_t anzahl = 0;
    Vk::Pruefe(f.vkGetPhysicalDeviceSurfaceFormatsKHR(geraet, flaeche, &anzahl, nullptr),
               "vkGetPhysicalDeviceSurfaceFormatsKHR");
    std::array<VkSurfaceFormatKHR, 64> formate{};
    // The array holds 64 entries, so a longer list is cut off there and formats beyond it are not
    // considered.
    anzahl = std::min<std::uint32_t>(anzahl, 64);
    Vk::Pruefe(f.vkGetPhysicalDeviceSurfaceFormatsKHR(geraet, flaeche, &anzahl, formate.data()),
               "vkGetPhysicalDeviceSurfaceFormatsKHR");
    anzahl = std::min<std::uint32_t>(anzahl, 64);

    Kettenwahl wahl;
    // The surface's first format is the fallback. Otherwise the first of the two 8-bit formats in
    // the surface's own order wins; if that is R8G8B8A8, frames cannot go straight into the
    // window, and the blit in ZeigeEinmal converts the channels.
    wahl.Format = formate[0];
    for (std::uint32_t i = 0; i < anzahl; ++i) {
        if (formate[i].format == VK_FORMAT_R8G8B8A8_UNORM || formate[i].format == VK_FORMAT_B8G8R8A8_UNORM) {
            wahl.Format = formate[i];
            break;
        }
    }
    // A width of 0xFFFFFFFF is Vulkan's sign that the swapchain decides the size of the surface.
    // In other cases the surface's size is taken, even if it differs from the drawing image.
    wahl.Ausdehnung = faehig.currentExtent.width == 0xFFFFFFFFu ? VkExtent2D{breite, hoehe} : faehig.currentExtent;
    // At least two images are asked for, within the surface's limits, where a maximum of 0 means
    // no limit. Minimum 3 and maximum 0 give 3; minimum 1 and maximum 1 give 1.
    wahl.Bilder = std::max<std::uint32_t>(faehig.minImageCount, 2);
    if (faehig.maxImageCount != 0) wahl.Bilder = std::min(wahl.Bilder, faehig.maxImageCount);
    if ((faehig.supportedCompositeAlpha & VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR) != 0) {
        wahl.Alpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
    } else if (faehig.supportedCompositeAlpha != 0) {
        const std::uint32_t flags = faehig.supportedCompositeAlpha;
        // Keeps the lowest set bit, since exactly one mode may be chosen. For flags 6 (binary
        // 110), the complement plus one ends in 010, and the result is 2.
        wahl.Alpha = static_cast<VkCompositeAlphaFlagBitsKHR>(flags & (~flags + 1));
    }
    wahl.Drehung = faehig.currentTransform;
    return wahl;
}

// Builds a new swapchain from the surface's present state and takes the place of the old one. A
// held image is lost with it, so callers must acquire again.
bool VulkanZiel::LegeKetteAn() {
    auto& g = *geraet_;
    const auto& f = g.F();
    // Nothing recorded may still refer to the framebuffers of the swapchain's images.
    g.Abschicken();
    // The framebuffers and views of the old images are destroyed further down, which is allowed
    // only once the GPU has finished with them.
    f.vkDeviceWaitIdle(g.Logisch());
    const auto wahl = WaehleKette(f, g.Physisch(), flaeche_, static_cast<std::uint32_t>(breite_),
                                  static_cast<std::uint32_t>(hoehe_));
    // A minimised window has no area; no swapchain can be made for it.
    if (wahl.Ausdehnung.width == 0 || wahl.Ausdehnung.height == 0) return false;
    VkSwapchainCreateInfoKHR info{};
    info.sType = VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR;
    info.surface = flaeche_;
    info.minImageCount = wahl.Bilder;
    info.imageFormat = wahl.Format.format;
    info.imageColorSpace = wahl.Format.colorSpace;
    info.imageExtent = wahl.Ausdehnung;
    info.imageArrayLayers = 1;
    // Two uses, one for each way a frame arrives: by copy or blit from the drawing image, or
    // through the render pass.
    info.imageUsage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
    info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.preTransform = wahl.Drehung;
    info.compositeAlpha = wahl.Alpha;
    // FIFO is the mode that Vulkan guarantees wherever presenting is supported, so the available
    // modes need not be asked for.
    info.presentMode = VK_PRESENT_MODE_FIFO_KHR;
    info.clipped = VK_TRUE;
    // Handing over the old swapchain retires it and lets the new one take over the surface. It
    // still has to be destroyed, after the framebuffers and views made on its images.
    info.oldSwapchain = kette_;
    VkSwapchainKHR neu = VK_NULL_HANDLE;
    Vk::Pruefe(f.vkCreateSwapchainKHR(g.Logisch(), &info, nullptr, &neu), "vkCreateSwapchainKHR");
    GibKettenRahmenFrei();
    erworbenesBild_.reset();
    if (kette_ != VK_NULL_HANDLE) f.vkDestroySwapchainKHR(g.Logisch(), kette_, nullptr);
    kette_ = neu;
    ausdehnung_ = wahl.Ausdehnung;
    format_ = wahl.Format.format;
    // The old handles died with the old swapchain. Clearing first and moving the new list in after
    // both queries means that a failing query leaves an empty list, not dead handles.
    bilder_.clear();
    std::uint32_t anzahl = 0;
    Vk::Pruefe(f.vkGetSwapchainImagesKHR(g.Logisch(), kette_, &anzahl, nullptr), "vkGetSwapchainImagesKHR");
    std::vector<VkImage> bilder(anzahl);
    Vk::Pruefe(f.vkGetSwapchainImagesKHR(g.Logisch(), kette_, &anzahl, bilder.data()), "vkGetSwapchainImagesKHR");
    bilder.resize(anzahl);
    bilder_ = std::move(bilder);
    // Otherwise both lists stay empty, which BetreteFenster reads as a refusal. For a 1024x768
    // target on an 800x600 surface, frames thus go through the drawing image and are scaled by the
    // blit. When filled, the lists share their indices with bilder_.
    if (format_ == VK_FORMAT_B8G8R8A8_UNORM && ausdehnung_.width == static_cast<std::uint32_t>(breite_) &&
        ausdehnung_.height == static_cast<std::uint32_t>(hoehe_)) {
        // The render pass draws into these images as into the drawing image.
        for (VkImage bild : bilder_) {
            kettenSichten_.push_back(g.Sicht(bild, VK_FORMAT_B8G8R8A8_UNORM));
            kettenRahmen_.push_back(Rahmen(g, kettenSichten_.back(), ausdehnung_.width, ausdehnung_.height));
        }
    }
    return true;
}

void VulkanZiel::GibKettenRahmenFrei() {
    const auto& f = geraet_->F();
    for (VkFramebuffer rahmen : kettenRahmen_) f.vkDestroyFramebuffer(geraet_->Logisch(), rahmen, nullptr);
    for (VkImageView sicht : kettenSichten_) f.vkDestroyImageView(geraet_->Logisch(), sicht, nullptr);
    kettenRahmen_.clear();
    kettenSichten_.clear();
}

bool VulkanZiel::Erwirb() {
    // The image may have been acquired before the last present or by a direct frame that was given
    // up. Acquiring a second one would leave the first unpresented.
    if (erworbenesBild_) return true;
    std::uint32_t index = 0;
    VkResult erwerb = ErwirbMit(UINT64_MAX, index);
    // An outdated swapchain is rebuilt once; whatever the second attempt returns goes to Pruefe. A
    // suboptimal one still delivers an image, and it is the result of the present that leads to
    // the rebuild.
    if (erwerb == VK_ERROR_OUT_OF_DATE_KHR) {
        if (!LegeKetteAn()) return false;
        erwerb = ErwirbMit(UINT64_MAX, index);
    }
    Vk::Pruefe(erwerb, "vkAcquireNextImageKHR");
    // An index past the images would be the driver's fault; it is not followed.
    if (index >= bilder_.size()) Vk::Pruefe(VK_ERROR_UNKNOWN, "vkAcquireNextImageKHR");
    erworbenesBild_ = index;
    return true;
}

// Presents the direct frame or the drawing image, whichever holds the frame. Both ways end in a
// result of the present, or in none when the window has no area.
void VulkanZiel::Zeige() {
    geraet_->PruefeLebend();
    auto& g = *geraet_;
    auto ueberspringe = [&] {
        // Nothing to present into: the recorded work still runs so that it does not pile up.
        ausdehnung_.width = 0;
        g.Abschicken();
    };
    std::optional<VkResult> ergebnis;
    if (fensterbild_.ImFenster()) {
        ergebnis = ZeigeFensterbild();
    } else {
        Nachholen();
        Leere();
        const bool passt = kette_ != VK_NULL_HANDLE && ausdehnung_.width == static_cast<std::uint32_t>(breite_) &&
                           ausdehnung_.height == static_cast<std::uint32_t>(hoehe_);
        if (!passt && !LegeKetteAn()) return ueberspringe();
        ergebnis = ZeigeEinmal();
    }
    if (ergebnis && Veraltet(*ergebnis)) {
        // The window kept the old picture or shows a badly fitting one: rebuild and present again
        // from the drawing image; a second refusal only marks the swapchain stale for the next
        // frame.
        if (!LegeKetteAn()) return ueberspringe();
        // After a direct frame, the drawing image does not have the picture yet, and the rebuilt
        // swapchain's images do not either; the kept draws are replayed before ZeigeEinmal copies
        // from it.
        Nachholen();
        ergebnis = ZeigeEinmal();
        if (ergebnis && Veraltet(*ergebnis)) {
            // A width of 0 does not match the target's size, so the next frame rebuilds before it
            // acquires. The error is not raised, as a window that is being resized may refuse
            // twice in a row.
            ausdehnung_.width = 0;
            g.F().vkQueueWaitIdle(g.Schlange());
            return;
        }
    }
    if (!ergebnis) return ueberspringe();
    Vk::Pruefe(*ergebnis, "vkQueuePresentKHR");
    // The queue runs empty before Zeige returns, so the next frame finds the semaphores and the
    // drawing image without work still pending on them.
    g.F().vkQueueWaitIdle(g.Schlange());
}

VkResult VulkanZiel::ZeigeFensterbild() {
    auto& g = *geraet_;
    const std::uint32_t index = *erworbenesBild_;
    g.BeendePass();
    g.Schranke(bilder_[index], VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
               VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT, 0, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
               VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT);
    fensterbild_.Gezeigt();
    // The index was copied above and the member is emptied before the present, because
    // Praesentiere acquires the next frame's image into it. Still filled, it would make
    // ErwirbVoraus return at once, and the next frame would draw into an image already handed to
    // the window system.
    erworbenesBild_.reset();
    return SchickeUndPraesentiere(index);
}

// The image is overwritten completely, so its old content is discarded by the UNDEFINED layout. An
// image already held is used as it is, including one from a direct frame that was given up
// halfway.
std::optional<VkResult> VulkanZiel::ZeigeEinmal() {
    auto& g = *geraet_;
    const auto& f = g.F();
    if (!Erwirb()) return std::nullopt;
    const std::uint32_t index = *erworbenesBild_;
    VkImage ziel = bilder_[index];
    g.BeendePass();
    g.Schranke(bild_, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
               VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT, VK_ACCESS_TRANSFER_READ_BIT,
               VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
    // A frame that began in this image and went on in the drawing image wrote it as an attachment.
    g.Schranke(ziel, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
               VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT, VK_ACCESS_TRANSFER_WRITE_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT | VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    if (format_ == VK_FORMAT_B8G8R8A8_UNORM && ausdehnung_.width == static_cast<std::uint32_t>(breite_) &&
        ausdehnung_.height == static_cast<std::uint32_t>(hoehe_) && f.vkCmdCopyImage != nullptr) {
        // Same format and size: a plain copy, without the filtering pass a blit costs.
        VkImageCopy kopie{};
        kopie.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        kopie.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        kopie.extent = {ausdehnung_.width, ausdehnung_.height, 1};
        f.vkCmdCopyImage(g.Bef(), bild_, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, ziel, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                         1, &kopie);
    } else {
        VkImageBlit blit{};
        blit.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        // The first corners stay at zero, so the whole drawing image is stretched over the whole
        // swapchain image, with the nearest texel and without smoothing.
        blit.srcOffsets[1] = {breite_, hoehe_, 1};
        blit.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        blit.dstOffsets[1] = {static_cast<std::int32_t>(ausdehnung_.width), static_cast<std::int32_t>(ausdehnung_.height),
                              1};
        f.vkCmdBlitImage(g.Bef(), bild_, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, ziel, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                         1, &blit, VK_FILTER_NEAREST);
    }
    g.Schranke(ziel, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
               VK_ACCESS_TRANSFER_WRITE_BIT, 0, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT);
    g.Schranke(bild_, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
               VK_ACCESS_TRANSFER_READ_BIT, VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT);
    erworbenesBild_.reset();
    return SchickeUndPraesentiere(index);
}

VkResult VulkanZiel::SchickeUndPraesentiere(std::uint32_t index) {
    auto& g = *geraet_;
    // The submission comes before the acquire inside Praesentiere. In the other order, this
    // frame's commands would wait for the semaphore of the next frame's image.
    const bool abgeschickt = g.SchickeAb(VK_NULL_HANDLE, kopiert_);
    const VkResult ergebnis = Praesentiere(index);
    if (abgeschickt) g.WarteAbgeschickt();
    return ergebnis;
}

bool VulkanZiel::ErwirbVoraus() {
    // With an image already held, or without a swapchain, there is nothing to fetch. True means
    // merely that the surface is not known to be lost, not that an image is held.
    if (erworbenesBild_ || kette_ == VK_NULL_HANDLE) return true;
    std::uint32_t index = 0;
    // No waiting: an image that is not free at once is acquired by the next frame as before.
    const VkResult erwerb = ErwirbMit(0, index);
    if (erwerb == VK_ERROR_SURFACE_LOST_KHR) return false;
    // Covers an image that is not free yet as well as an outdated swapchain.
    if (erwerb != VK_SUCCESS && erwerb != VK_SUBOPTIMAL_KHR) return true;
    // An index past the images is left to the next frame's acquire, which refuses it.
    if (index < bilder_.size()) erworbenesBild_ = index;
    return true;
}

VkResult VulkanZiel::ErwirbMit(std::uint64_t frist, std::uint32_t& index) {
    auto& g = *geraet_;
    const VkSemaphore semaphore = erworben_[naechstes_];
    const VkResult erwerb = g.F().vkAcquireNextImageKHR(g.Logisch(), kette_, frist, semaphore, VK_NULL_HANDLE, &index);
    if (erwerb == VK_SUCCESS || erwerb == VK_SUBOPTIMAL_KHR) {
        g.WarteBeimAbschicken(semaphore);
        // The turn passes to the other semaphore (0 to 1, 1 to 0) only after a success. A refused
        // acquire leaves its semaphore unsignalled, so the next attempt can take the same one.
        naechstes_ = 1 - naechstes_;
    }
    return erwerb;
}

VkResult VulkanZiel::Praesentiere(std::uint32_t index) {
    const auto& f = geraet_->F();
    const bool da = ErwirbVoraus();
    VkResult ergebnis = VK_SUCCESS;
    VkPresentInfoKHR info{};
    info.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR;
    info.waitSemaphoreCount = 1;
    info.pWaitSemaphores = &kopiert_;
    info.swapchainCount = 1;
    info.pSwapchains = &kette_;
    info.pImageIndices = &index;
    info.pResults = &ergebnis;
    const VkResult gesamt = f.vkQueuePresentKHR(geraet_->Schlange(), &info);
    // Negative codes are errors of the call as a whole. VK_SUBOPTIMAL_KHR is positive and passes
    // on through the swapchain's own result, where Zeige recognises it.
    if (gesamt < 0) return gesamt;
    // The window's surface is gone (its window destroyed): this frame cannot have reached it,
    // though the driver hands it on without an answer.
    return da ? ergebnis : VK_ERROR_SURFACE_LOST_KHR;
}

// Brings the drawing image up to date first: missing draws of a direct frame are replayed and a
// pending fill is carried out, so the bytes show the frame as it stands now.
std::vector<std::uint8_t> VulkanZiel::Lies() {
    Nachholen();
    Leere();
    return geraet_->LiesBild(bild_, static_cast<std::uint32_t>(breite_), static_cast<std::uint32_t>(hoehe_), 4,
                             VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
                             VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT,
                             VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT);
}

// Can run more than once, for instance explicitly and then from the destructor: the handles
// released here are set to null and tested. Without a logical device it stops after the
// bookkeeping, as there is nothing left to call the destroy functions on.
void VulkanZiel::Dispose() {
    geraet_->Vergiss(this);
    fensterbild_.Vergiss();
    GibBildFrei();
    if (!geraet_->HatGeraet()) return;
    const auto& f = geraet_->F();
    const VkDevice geraet = geraet_->Logisch();
    if (kette_ == VK_NULL_HANDLE && erworben_[0] == VK_NULL_HANDLE && erworben_[1] == VK_NULL_HANDLE &&
        kopiert_ == VK_NULL_HANDLE && flaeche_ == VK_NULL_HANDLE) {
        return;
    }
    // Semaphores, framebuffers and swapchain must not be destroyed while the GPU still uses them.
    f.vkDeviceWaitIdle(geraet);
    // Vulkan demands this order: framebuffers and views before the swapchain that owns their
    // images, and the swapchain before its surface. The surface belongs to the instance and not to
    // the device, and so it goes last.
    GibKettenRahmenFrei();
    erworbenesBild_.reset();
    if (kette_ != VK_NULL_HANDLE) f.vkDestroySwapchainKHR(geraet, kette_, nullptr);
    kette_ = VK_NULL_HANDLE;
    bilder_.clear();
    for (auto& semaphore : erworben_) {
        if (semaphore != VK_NULL_HANDLE) f.vkDestroySemaphore(geraet, semaphore, nullptr);
        semaphore = VK_NULL_HANDLE;
    }
    if (kopiert_ != VK_NULL_HANDLE) f.vkDestroySemaphore(geraet, kopiert_, nullptr);
    kopiert_ = VK_NULL_HANDLE;
    if (flaeche_ != VK_NULL_HANDLE) f.vkDestroySurfaceKHR(geraet_->Instanz(), flaeche_, nullptr);
    flaeche_ = VK_NULL_HANDLE;
}

}  // namespace orvane::ui::gpu
