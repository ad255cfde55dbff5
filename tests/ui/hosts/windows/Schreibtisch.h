#pragma once

// The stand-in desktop for the Windows host tests: the Win32 stand-in and the Direct3D stand-in
// over one pixel memory, with the OLE and shell stand-in in front, bound as the system's
// libraries for the test's life. Without `mitGpu` the system folder has no d3d11.dll, so windows
// blit. The test's thread is an OLE apartment, as the UI thread of the host is.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plattform/windows/D3d11Attrappe.h"
#include "plattform/windows/OleAttrappe.h"
#include "plattform/windows/Win32Attrappe.h"
#include "ui/hosts/windows/Importbindung.h"
#include "ui/hosts/windows/WindowsFenster.h"

namespace orvane::ui::test {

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
