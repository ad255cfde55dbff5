#pragma once

// The stand-in desktop for the Windows host tests: the Win32 stand-in and the Direct3D stand-in
// over one pixel memory, with the OLE and shell stand-in in front, bound as the system's
// libraries for the test's life. Without `mitGpu` the system folder has no d3d11.dll, so windows
// blit. The test's thread is an OLE apartment, as the UI thread of the host is.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "plattform/windows/D3d11Attrappe.h"
#include "plattform/windows/OleAttrappe.h"
#include "plattform/windows/Win32Attrappe.h"
#include "ui/hosts/windows/Importbindung.h"
#include "ui/hosts/windows/WindowsFenster.h"

namespace orvane::ui::test {

// Waits up to five seconds for what another thread does.
template <class F>
bool Bis(F bedingung) {
    for (int i = 0; i < 500 && !bedingung(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return bedingung();
}

// A folder of its own below the temporary folder, removed with everything in it.
struct Testordner {
    std::filesystem::path Pfad;
    explicit Testordner(const std::string& name)
        : Pfad(std::filesystem::temp_directory_path() /
               (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
        std::filesystem::create_directories(Pfad);
    }
    ~Testordner() {
        std::error_code f;
        std::filesystem::remove_all(Pfad, f);
    }
};

// The message of what the call threw; empty when it threw nothing.
inline std::string Meldung(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

struct Schreibtisch {
    std::shared_ptr<plattform::Fensterpixel> Pixel = std::make_shared<plattform::Fensterpixel>();
    plattform::D3d11Attrappe D3d{Pixel};
    plattform::Win32Attrappe W32{Pixel, &D3d};
    plattform::OleAttrappe Ole{W32};

    explicit Schreibtisch(bool mitGpu = false) {
        if (!mitGpu) D3d.Bibliotheken.clear();
        Importbindung::SetzeSystem(&Ole);
    }
    ~Schreibtisch() { Importbindung::SetzeSystem(nullptr); }

    // Dispatches what the thread's queue holds, as a loop round would.
    void Pumpe() {
        plattform::w32::MSG m{};
        while (W32.PeekMessageW(&m, 0, 0, 0, plattform::w32::PM_REMOVE)) {
            if (m.message == plattform::w32::WM_QUIT) continue;
            W32.TranslateMessage(&m);
            W32.DispatchMessageW(&m);
        }
    }
    int Anzahl(const std::string& aufruf) const {
        const auto a = W32.Aufrufe();
        return static_cast<int>(std::count(a.begin(), a.end(), aufruf));
    }
};

// A window of the options with every notification and input record it raised.
struct Fensterprobe {
    std::shared_ptr<WindowsFenster> F;
    std::vector<FensterAenderung> Aenderungen;
    std::vector<EingabeEreignis> Eingaben;
    Rueckruf<void(const FensterAenderung&)> a_;
    Rueckruf<void(const EingabeEreignis&)> e_;

    explicit Fensterprobe(FensterOptionen o = {.Breite = 400, .Hoehe = 300}) : F(WindowsFenster::Erzeuge(&o)) {
        a_ = MacheRueckruf<void(const FensterAenderung&)>([this](const FensterAenderung& x) { Aenderungen.push_back(x); });
        e_ = MacheRueckruf<void(const EingabeEreignis&)>([this](const EingabeEreignis& x) { Eingaben.push_back(x); });
        F->Geaendert.Hinzu(a_);
        F->Eingabe.Hinzu(e_);
    }
    ~Fensterprobe() {
        if (F->Griff() != 0) F->Dispose();
    }
    plattform::w32::HWND H() const { return F->Griff(); }
    // The kinds raised, without the moves.
    std::vector<FensterAenderungsArt> Arten() const {
        std::vector<FensterAenderungsArt> v;
        for (const auto& a : Aenderungen)
            if (a.Art != FensterAenderungsArt::Lage) v.push_back(a.Art);
        return v;
    }
};

}  // namespace orvane::ui::test
