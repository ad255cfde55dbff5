/*
 * Prepares the process for tests on a software Vulkan driver, and runs a private X server for
 * those that need windows. The environment has to be set before the first instance is created, so
 * the base fixture calls VulkanBereit ahead of opening the device. It also notes the length of the
 * validation log at the start and fails the test on whatever was added by the end. The window
 * fixture builds on this and destroys its windows only after the device is disposed. The log and
 * the X server are shared by the tests of the process, while each test has its own device.
 */
#include "VulkanUmgebung.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "plattform/Prozess.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::ui::gpu::test {

namespace {

// The path stays empty until VulkanBereit assigns it; Pruefmeldungen takes that as nothing logged
// yet.
std::filesystem::path& Protokoll() {
    static std::filesystem::path pfad;
    return pfad;
}

}  // namespace

// The driver and the validation layer keep allocations in their statics until the process ends.
// They stay mapped (see VulkanBereit), so the leak check can tell them from the tests' own.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this hook by its unmangled name, which is why it has C linkage and
    // stands outside the unnamed namespace.
    return "leak:libvulkan_lvp.so\nleak:libVkLayer_khronos_validation.so\n";
}

void VulkanBereit() {
    // The initialiser of a local static runs once, even with concurrent callers, so later calls
    // change nothing. The value itself carries no information.
    static const bool bereit = [] {
        // Static, because the log and the settings file must remain after this lambda returns.
        static attrappen::TempOrdner ordner;
        Protokoll() = ordner / "validierung.txt";
        // Creates the empty log, so that it can be read before the layer has written anything.
        std::ofstream(Protokoll()).flush();
        // Of the installed drivers only lavapipe, whatever hardware the machine has.
        ::setenv("VK_LOADER_DRIVERS_SELECT", "*lvp*", 1);
        ::setenv("VK_INSTANCE_LAYERS", "VK_LAYER_KHRONOS_validation", 1);
        ::setenv("VK_LOADER_LAYERS_ENABLE", "VK_LAYER_KHRONOS_validation", 1);
        // The layer's settings file: the core checks and the synchronisation checks, every error and
        // warning into the file the tests read.
        const auto einstellungen = ordner.Schreibe("vk_layer_settings.txt",
                                                   "khronos_validation.debug_action = VK_DBG_LAYER_ACTION_LOG_MSG\n"
                                                   "khronos_validation.report_flags = error,warn\n"
                                                   "khronos_validation.enables = "
                                                   "VK_VALIDATION_FEATURE_ENABLE_SYNCHRONIZATION_VALIDATION_EXT\n"
                                                   "khronos_validation.log_filename = " +
                                                       Protokoll().string() + "\n");
        ::setenv("VK_LAYER_SETTINGS_PATH", einstellungen.parent_path().c_str(), 1);
        // The loader unloads driver and layer with each instance; held here they stay mapped.
        ::dlopen("libvulkan_lvp.so", RTLD_NOW | RTLD_NODELETE);
        ::dlopen("libVkLayer_khronos_validation.so", RTLD_NOW | RTLD_NODELETE);
        return true;
    }();
    (void)bereit;
}

std::vector<std::uint8_t> Muster(int breite, int hoehe) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(breite * hoehe * 4));
    for (int i = 0; i < breite * hoehe; ++i) {
        // The odd factors take each colour channel through all 256 values before it repeats. Pixel
        // 0 is 0, 5, 1 and pixel 1 is 7, 18, 30; the conversion to a byte wraps larger products.
        bytes[i * 4 + 0] = static_cast<std::uint8_t>(i * 7);
        bytes[i * 4 + 1] = static_cast<std::uint8_t>(i * 13 + 5);
        bytes[i * 4 + 2] = static_cast<std::uint8_t>(i * 29 + 1);
        bytes[i * 4 + 3] = 255;
    }
    return bytes;
}

std::string Pruefmeldungen() {
    if (Protokoll().empty()) return {};
    return attrappen::TempOrdner::Lies(Protokoll());
}

void VulkanTest::SetUp() {
    VulkanBereit();
    // Measured before the device opens, so messages from opening it count against this test, while
    // those of earlier tests in the shared log do not.
    meldungenVorher_ = Pruefmeldungen().size();
    geraet_ = VulkanGeraet::Oeffne();
    ASSERT_NE(geraet_, nullptr) << "kein Vulkan-Gerät: mesa-vulkan-drivers (lavapipe) fehlt?";
}

void VulkanTest::TearDown() {
    // The device goes first, so that complaints raised during its destruction are in the log when
    // it is read. geraet_ is null when SetUp failed, since TearDown runs even then.
    if (geraet_) geraet_->Dispose();
    const std::string meldungen = Pruefmeldungen();
    // With 120 bytes before and 150 now, the last 30 are compared with nothing. The min keeps
    // substr from throwing should the log be shorter than before.
    EXPECT_EQ(meldungen.substr(std::min(meldungenVorher_, meldungen.size())), "");
}

void VulkanFensterTest::SetUp() {
    VulkanTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so the outcome has to be
    // asked for here.
    if (IsSkipped() || HasFatalFailure()) return;
    xvfb_ = Xvfb::Gemeinsam();
    ASSERT_NE(xvfb_, nullptr) << "Xvfb startet nicht";
}

void VulkanFensterTest::TearDown() {
    // The base disposes the device while the windows under its surfaces still exist. If Xvfb did
    // not start, the list is empty and the null xvfb_ is not touched.
    VulkanTest::TearDown();
    for (auto fenster : fensterListe_) xvfb_->Schliesse(fenster);
}

std::shared_ptr<VulkanZiel> VulkanFensterTest::Ziel(int breite, int hoehe) {
    fenster_ = xvfb_->NeuesFenster(breite, hoehe);
    // Recorded before the target is made, so TearDown closes the window even if that creation
    // throws. fenster_ holds just the latest one.
    fensterListe_.push_back(fenster_);
    return std::static_pointer_cast<VulkanZiel>(
        geraet_->NeuesFensterziel(GpuFenster{xvfb_->Anzeige(), fenster_, GpuFensterArt::X11}, breite, hoehe));
}

// ---- Xvfb ----

Xvfb::~Xvfb() {
    if (anzeige_ != 0) ::XCloseDisplay(reinterpret_cast<Display*>(anzeige_));
}

Xvfb* Xvfb::Gemeinsam() {
    // Declared before xvfb and therefore destroyed after it: the connection closes while the
    // server process object still exists. A failed start is remembered as null and not tried
    // again.
    static std::unique_ptr<plattform::Prozess> server;
    static std::unique_ptr<Xvfb> xvfb = []() -> std::unique_ptr<Xvfb> {
        // The reader thread may deliver lines after this lambda returns: shared state.
        struct Meldung {
            std::mutex Sperre;
            std::condition_variable Gemeldet;
            std::string Nummer;
        };
        auto meldung = std::make_shared<Meldung>();
        const auto programm = plattform::Prozess::FindeProgramm("Xvfb");
        if (!programm) return nullptr;
        // Xvfb picks a free display number itself and writes it to the descriptor given.
        server = std::make_unique<plattform::Prozess>(plattform::Prozess::Starte(plattform::ProzessAufruf{
            .Programm = programm->string(),
            .Argumente = {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
            .AufZeile =
                [meldung](std::string_view zeile, plattform::Kanal kanal) {
                    // The display number arrives on descriptor 1, standard output; lines from the
                    // other channel are ignored.
                    if (kanal != plattform::Kanal::Ausgabe) return;
                    std::lock_guard schloss(meldung->Sperre);
                    // The first line is kept, and later ones cannot replace it.
                    if (meldung->Nummer.empty()) meldung->Nummer = std::string(zeile);
                    meldung->Gemeldet.notify_all();
                },
        }));
        std::string name;
        {
            std::unique_lock schloss(meldung->Sperre);
            // The predicate covers a line that came before the wait began as well as spurious
            // wakeups. After 20 seconds without a number the name remains ":" and the start counts
            // as failed; a reported 7 gives ":7".
            meldung->Gemeldet.wait_for(schloss, std::chrono::seconds(20), [&] { return !meldung->Nummer.empty(); });
            name = ":" + meldung->Nummer;
        }
        if (name == ":") return nullptr;
        ::XInitThreads();
        Display* anzeige = ::XOpenDisplay(name.c_str());
        if (anzeige == nullptr) return nullptr;
        auto ergebnis = std::make_unique<Xvfb>();
        ergebnis->anzeige_ = reinterpret_cast<std::intptr_t>(anzeige);
        return ergebnis;
    }();
    return xvfb.get();
}

// XSync returns once the server has processed the requests, so the window is created and mapped
// before its id is handed out.
std::intptr_t Xvfb::NeuesFenster(int breite, int hoehe) {
    auto* anzeige = reinterpret_cast<Display*>(anzeige_);
    const Window fenster = ::XCreateSimpleWindow(anzeige, DefaultRootWindow(anzeige), 0, 0,
                                                 static_cast<unsigned>(breite), static_cast<unsigned>(hoehe), 0, 0, 0);
    ::XMapWindow(anzeige, fenster);
    ::XSync(anzeige, False);
    return static_cast<std::intptr_t>(fenster);
}

void Xvfb::GroesseAendern(std::intptr_t fenster, int breite, int hoehe) {
    auto* anzeige = reinterpret_cast<Display*>(anzeige_);
    ::XResizeWindow(anzeige, static_cast<Window>(fenster), static_cast<unsigned>(breite), static_cast<unsigned>(hoehe));
    ::XSync(anzeige, False);
}

void Xvfb::Verschiebe(std::intptr_t fenster, int x, int y) {
    auto* anzeige = reinterpret_cast<Display*>(anzeige_);
    ::XMoveWindow(anzeige, static_cast<Window>(fenster), x, y);
    ::XSync(anzeige, False);
}

void Xvfb::Schliesse(std::intptr_t fenster) {
    auto* anzeige = reinterpret_cast<Display*>(anzeige_);
    ::XDestroyWindow(anzeige, static_cast<Window>(fenster));
    ::XSync(anzeige, False);
}

std::string Xvfb::Pixel(std::intptr_t fenster, int breite, int hoehe, const std::string& erwartet) {
    std::string bytes = LiesPixel(fenster, breite, hoehe);
    // 100 attempts 20 ms apart make up the two seconds. An empty expectation reads just once.
    // After a timeout the last picture is returned, so the caller's comparison shows the actual
    // difference.
    for (int versuch = 0; versuch < 100 && !erwartet.empty() && bytes != erwartet; ++versuch) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        bytes = LiesPixel(fenster, breite, hoehe);
    }
    return bytes;
}

std::string Xvfb::LiesPixel(std::intptr_t fenster, int breite, int hoehe) {
    auto* anzeige = reinterpret_cast<Display*>(anzeige_);
    ::XSync(anzeige, False);
    XImage* bild = ::XGetImage(anzeige, static_cast<Window>(fenster), 0, 0, static_cast<unsigned>(breite),
                               static_cast<unsigned>(hoehe), AllPlanes, ZPixmap);
    // An empty string stands for a failed read, which Pixel retries like a wrong picture.
    if (bild == nullptr) return {};
    std::string bytes;
    for (int y = 0; y < hoehe; ++y) {
        for (int x = 0; x < breite; ++x) {
            const unsigned long pixel = XGetPixel(bild, x, y);
            // The lowest byte comes first: a pixel value of 0x112233 yields 33, 22, 11 in
            // hexadecimal.
            bytes.push_back(static_cast<char>(pixel & 0xFF));
            bytes.push_back(static_cast<char>((pixel >> 8) & 0xFF));
            bytes.push_back(static_cast<char>((pixel >> 16) & 0xFF));
        }
    }
    // Xlib allocated the image for the caller, so without this each polling attempt would leak
    // one.
    XDestroyImage(bild);
    return bytes;
}

}  // namespace orvane::ui::gpu::test
