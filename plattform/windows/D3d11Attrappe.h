#pragma once

// The stand-in for Direct3D 11, DXGI and the shader compiler: the two system libraries
// ("d3d11.dll", "d3dcompiler_47.dll") with their entry points, COM objects with reference counts,
// a record of every call, scripted HRESULTs per call name, and a CPU executor of the one pipeline
// the GPU layer uses (clear, a textured quad blended premultiplied source-over, copy, present).
// Presents land in the pixel memory of stand-in windows (`Fensterpixel`); a swap chain for a
// handle that memory does not know cannot be created. The compiler compiles nothing: its code
// blob names the entry point, and the executor runs the pipeline's fixed meaning. One stand-in is
// in effect at a time: the library entry points, plain functions, reach the latest one made.

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "plattform/windows/D3d11.h"
#include "plattform/windows/Fensterpixel.h"
#include "plattform/windows/ISystembibliotheken.h"

namespace orvane::plattform {

class D3d11Attrappe : public ISystembibliotheken {
public:
    explicit D3d11Attrappe(std::shared_ptr<Fensterpixel> fenster = std::make_shared<Fensterpixel>());
    ~D3d11Attrappe() override;
    D3d11Attrappe(const D3d11Attrappe&) = delete;
    D3d11Attrappe& operator=(const D3d11Attrappe&) = delete;

    // The file names in the stand-in's system folder.
    std::set<std::string> Bibliotheken{"d3d11.dll", "d3dcompiler_47.dll"};
    // Without a hardware driver, D3D11CreateDevice of the hardware type fails.
    bool Hardware = true;
    // The compiler's message when a D3DCompile call is scripted to fail.
    std::string Uebersetzerfehler = "error X3000: syntax error";

    void* LadeSystembibliothek(std::string_view name) override;
    void* Einsprung(void* bibliothek, std::string_view name) override;

    // The next calls of that name answer these HRESULTs in turn, then S_OK again.
    void Skript(const std::string& aufruf, std::vector<d3d::HRESULT> antworten);
    // Every call so far, as "Name(arguments)"; objects as "#n", null as "0".
    std::vector<std::string> Aufrufe() const;
    void Vergiss();
    // COM objects not yet released to a count of 0.
    int Lebende() const;
    Fensterpixel& Fenster() { return *fenster_; }

    // ---- What the stand-in's objects use ----
    static D3d11Attrappe* Aktive();
    void Rufe(std::string eintrag);
    d3d::HRESULT Antwort(const std::string& aufruf);
    int Geboren();
    void Gestorben();

private:
    std::shared_ptr<Fensterpixel> fenster_;
    mutable std::mutex sperre_;
    std::vector<std::string> aufrufe_;
    std::map<std::string, std::vector<d3d::HRESULT>> skript_;
    int lebende_ = 0;
    int nummer_ = 0;
    D3d11Attrappe* vorige_ = nullptr;
    // Addresses that serve as library handles.
    char d3d11_ = 0;
    char uebersetzer_ = 0;
};

}  // namespace orvane::plattform
