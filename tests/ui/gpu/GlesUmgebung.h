#pragma once

// The real OpenGL ES device of the tests: Mesa's llvmpipe on the EGL default display, which is
// the shared Xvfb server (DISPLAY names it before the first device opens).

#include <memory>

#include <gtest/gtest.h>

#include "VulkanUmgebung.h"
#include "ui/gpu/gles/GlesGeraet.h"
#include "ui/gpu/gles/GlesZiel.h"

namespace orvane::ui::gpu::test {

// Points the EGL default display at the shared Xvfb server; null when Xvfb cannot start.
Xvfb* GlesBereit();

// A test on a device opened for a window of the shared Xvfb display.
class GlesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A mapped window of that size and a target on it.
    std::shared_ptr<GlesZiel> Ziel(int breite, int hoehe);
    GpuFenster Fenster(std::intptr_t fenster) const { return {xvfb_->Anzeige(), fenster, GpuFensterArt::X11}; }

    Xvfb* xvfb_ = nullptr;
    std::shared_ptr<GlesGeraet> geraet_;
    std::intptr_t fenster_ = 0;

private:
    std::vector<std::intptr_t> fensterListe_;
    std::vector<std::shared_ptr<GlesZiel>> ziele_;
};

}  // namespace orvane::ui::gpu::test
