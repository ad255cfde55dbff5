#pragma once

// The real Vulkan device of the tests: Mesa's lavapipe selected through the loader's environment,
// with the validation layer forced on and its messages written to a file that every test checks
// stays empty. The device itself enables no layer. An Xvfb display on a free number serves the
// window targets.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/gpu/vulkan/VulkanGeraet.h"
#include "ui/gpu/vulkan/VulkanZiel.h"

namespace orvane::ui::gpu::test {

// Sets up the loader's environment once per process.
void VulkanBereit();

// A BGRA test picture, opaque, with every pixel different.
std::vector<std::uint8_t> Muster(int breite, int hoehe);

// What the validation layer has logged so far in this process.
std::string Pruefmeldungen();

// An Xvfb server of this test process and one Xlib connection to it (the Display*).
class Xvfb {
public:
    // The shared server, started on first use; null when Xvfb cannot start.
    static Xvfb* Gemeinsam();
    Xvfb() = default;
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    std::intptr_t Anzeige() const { return anzeige_; }
    // A mapped top-level window of that size.
    std::intptr_t NeuesFenster(int breite, int hoehe);
    void GroesseAendern(std::intptr_t fenster, int breite, int hoehe);
    // Moves the window's top-left corner to (x, y), so that windows made later do not cover it.
    void Verschiebe(std::intptr_t fenster, int x, int y);
    void Schliesse(std::intptr_t fenster);
    // The window's pixels as B, G, R bytes per pixel, row by row. The presentation engine may put
    // a picture on the screen after the present returned: with `erwartet` the window is read
    // again, for up to two seconds, until it shows that.
    std::string Pixel(std::intptr_t fenster, int breite, int hoehe, const std::string& erwartet = {});

private:
    std::string LiesPixel(std::intptr_t fenster, int breite, int hoehe);
    std::intptr_t anzeige_ = 0;
};

// A test on the real device, failed on any validation message.
class VulkanTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::shared_ptr<VulkanGeraet> geraet_;

private:
    std::size_t meldungenVorher_ = 0;
};

// A test on the real device with X11 windows on the shared Xvfb display.
class VulkanFensterTest : public VulkanTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new window of that size and a target on it.
    std::shared_ptr<VulkanZiel> Ziel(int breite, int hoehe);
    Xvfb* xvfb_ = nullptr;
    std::intptr_t fenster_ = 0;

private:
    std::vector<std::intptr_t> fensterListe_;
};

}  // namespace orvane::ui::gpu::test
