#pragma once

// A Wayland compositor for the tests: weston with its headless backend in a runtime folder of its
// own, and one client connection to it with a mapped toplevel surface. The client library is
// loaded by name and the few protocol pieces the tests need are declared here, so the build
// needs no Wayland headers.

#include <cstdint>
#include <memory>

namespace orvane::ui::gpu::test {

class Weston {
public:
    // The shared compositor with one connection, started on first use; null when weston cannot
    // start or the client library is missing.
    static Weston* Gemeinsam();
    ~Weston();

    std::intptr_t Anzeige() const;
    // A new toplevel surface that has received and acknowledged its first configure.
    std::intptr_t NeueOberflaeche();
    void GibFrei(std::intptr_t oberflaeche);
    // Handles the compositor's events waiting on the connection.
    void Verarbeite();

    struct Zustand;

private:
    std::unique_ptr<Zustand> zustand_;
};

}  // namespace orvane::ui::gpu::test
