/*
 * Maps a requested name to a soname, opens that library and looks up its exported functions. Lade
 * sends every name through Systemname and gives dlopen only a non-empty result. The returned
 * object owns the handle, so addresses obtained from it are usable only while the library stays
 * open.
 */
#include "plattform/Bibliothek.h"

#include <dlfcn.h>

#include <array>
#include <utility>

namespace orvane::plattform {

namespace {

struct Namenspaar {
    std::string_view Windows;
    std::string_view Linux;
};

// Only libraries with a real counterpart here; Direct3D has none.
constexpr std::array<Namenspaar, 5> Namen{{
    {"vulkan-1.dll", "libvulkan.so.1"},
    {"libEGL.dll", "libEGL.so.1"},
    {"libGLESv2.dll", "libGLESv2.so.2"},
    {"libwayland-egl.so.1", "libwayland-egl.so.1"},
    {"libwayland-egl.so", "libwayland-egl.so.1"},
}};

bool IstPfad(std::string_view name) {
    return name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos;
}

bool Endet(std::string_view text, std::string_view ende) {
    return text.size() >= ende.size() && text.substr(text.size() - ende.size()) == ende;
}

bool IstSoname(std::string_view name) {
    return name.starts_with("lib") && name.find(".so") != std::string_view::npos;
}

}  // namespace

std::string Bibliothek::Systemname(std::string_view name) {
    if (name.empty() || IstPfad(name)) return {};
    for (const auto& paar : Namen) {
        if (paar.Windows == name) return std::string(paar.Linux);
    }
    // Must come before the soname test, which finds ".so" anywhere in the name and would accept
    // "libx.so.dll".
    if (Endet(name, ".dll")) return {};
    return IstSoname(name) ? std::string(name) : std::string();
}

Bibliothek Bibliothek::Lade(std::string_view name) {
    const std::string system = Systemname(name);
    if (system.empty()) {
        throw BibliothekFehlt("Die Bibliothek " + std::string(name) + " gibt es auf diesem System nicht.");
    }
    // A name without a slash makes the dynamic loader search only its own places.
    void* griff = ::dlopen(system.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (griff == nullptr) {
        // dlerror clears its message when read, so it is called once and the text copied.
        const char* grund = ::dlerror();
        const std::string text = grund != nullptr ? grund : "";
        // dlopen reports no error code; the loader's wording is all that tells a file of the wrong
        // format from a missing one.
        if (text.find("invalid ELF header") != std::string::npos ||
            text.find("wrong ELF class") != std::string::npos ||
            text.find("file too short") != std::string::npos) {
            throw BibliotheksformatFalsch("Die Bibliothek " + system + " hat das falsche Format: " + text);
        }
        throw BibliothekFehlt("Die Bibliothek " + system + " ließ sich nicht laden: " + text);
    }
    return Bibliothek(griff, system);
}

// The source is left with a null handle, so its destructor closes nothing and the library is
// closed once.
Bibliothek::Bibliothek(Bibliothek&& andere) noexcept
    : griff_(std::exchange(andere.griff_, nullptr)), name_(std::move(andere.name_)) {}

Bibliothek& Bibliothek::operator=(Bibliothek&& andere) noexcept {
    // Without this test, assigning an object to itself would close its library and keep the dead
    // handle.
    if (this != &andere) {
        if (griff_ != nullptr) ::dlclose(griff_);
        griff_ = std::exchange(andere.griff_, nullptr);
        name_ = std::move(andere.name_);
    }
    return *this;
}

Bibliothek::~Bibliothek() {
    if (griff_ != nullptr) ::dlclose(griff_);
}

void* Bibliothek::Suche(const std::string& einsprung) const {
    // A moved-from object has no handle. With glibc, null equals RTLD_DEFAULT, and dlsym would
    // search the whole process instead of this library.
    if (griff_ == nullptr) return nullptr;
    return ::dlsym(griff_, einsprung.c_str());
}

void* Bibliothek::Einsprung(const std::string& einsprung) const {
    void* adresse = Suche(einsprung);
    if (adresse == nullptr) {
        throw EinsprungFehlt("Der Bibliothek " + name_ + " fehlt der Einsprung " + einsprung + ".");
    }
    return adresse;
}

}  // namespace orvane::plattform
