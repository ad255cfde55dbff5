#include "plattform/Bibliothek.h"

#include <gtest/gtest.h>

namespace orvane::plattform {
namespace {

TEST(Bibliothek, SystemnamenNurOhnePfad) {
    EXPECT_EQ(Bibliothek::Systemname("vulkan-1.dll"), "libvulkan.so.1");
    EXPECT_EQ(Bibliothek::Systemname("libEGL.dll"), "libEGL.so.1");
    EXPECT_EQ(Bibliothek::Systemname("libwayland-egl.so"), "libwayland-egl.so.1");
    EXPECT_EQ(Bibliothek::Systemname("libz.so.1"), "libz.so.1");
    // No counterpart here, or a path that would take the library from a chosen folder.
    for (const char* name : {"d3d11.dll", "d3dcompiler_47.dll", "./libvulkan.so.1", "/ordner/libvulkan.so.1",
                             "..\\vulkan-1.dll", "vulkan", ""}) {
        EXPECT_EQ(Bibliothek::Systemname(name), "") << name;
    }
}

TEST(Bibliothek, LaedtUndFindetEinspruenge) {
    auto z = Bibliothek::Lade("libz.so.1");
    EXPECT_NE(z.Suche("inflate"), nullptr);
    EXPECT_EQ(z.Suche("vkGetInstanceProcAddr"), nullptr);
    EXPECT_THROW(z.Einsprung("vkGetInstanceProcAddr"), EinsprungFehlt);
    auto verschoben = std::move(z);
    EXPECT_NE(verschoben.Einsprung("deflate"), nullptr);
}

TEST(Bibliothek, FehlendeUndFalscheBibliotheken) {
    EXPECT_THROW(Bibliothek::Lade("libnicht-da-orvane.so.1"), BibliothekFehlt);
    EXPECT_THROW(Bibliothek::Lade("d3d11.dll"), BibliothekFehlt);
    EXPECT_THROW(Bibliothek::Lade("/ordner/libz.so.1"), BibliothekFehlt);
    // The development link of the C library is a linker script, not a shared object.
    EXPECT_THROW(Bibliothek::Lade("libc.so"), BibliotheksformatFalsch);
}

}  // namespace
}  // namespace orvane::plattform
