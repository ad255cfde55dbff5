/*
 * Builds the table that maps a tool key to the object that installs that tool. Baue fills in this
 * machine's system and processor and hands over to BaueFuer, which translates the pair into each
 * vendor's own platform word. The ways that download share the client passed in, normally one made
 * by Kunde.
 */
#include "helfer/werkzeugwege/Werkzeugwege.h"

#include "helfer/werkzeugwege/CMakeWeg.h"
#include "helfer/werkzeugwege/DotnetWeg.h"
#include "helfer/werkzeugwege/GoWeg.h"
#include "helfer/werkzeugwege/JavaWeg.h"
#include "helfer/werkzeugwege/NodeWeg.h"
#include "helfer/werkzeugwege/PmsetWeg.h"
#include "helfer/werkzeugwege/PowerShellWeg.h"
#include "helfer/werkzeugwege/PythonWeg.h"
#include "helfer/werkzeugwege/RustWeg.h"
#include "helfer/werkzeugwege/VsCodeWeg.h"
#include "helfer/werkzeugwege/Werkzeugplattform.h"
#include "helfer/werkzeugwege/Werkzeugziel.h"

namespace orvane::werkzeugwege {

namespace fs = std::filesystem;

std::shared_ptr<const plattform::WebHttp> Werkzeugwege::Kunde(std::string_view kennung, plattform::HttpOptionen basis) {
    // Replaces whatever limit basis brought along; large toolchain archives can take long on a
    // slow line.
    basis.Zeitlimit = std::chrono::minutes(30);
    // Removed before adding, so that an agent already present in basis does not remain beside
    // kennung.
    basis.Kopfzeilen.Entferne("User-Agent");
    basis.Kopfzeilen.Fuege("User-Agent", kennung);
    return std::make_shared<const plattform::WebHttp>(std::move(basis));
}

Werkzeugwege::Tabelle Werkzeugwege::Baue(std::shared_ptr<const plattform::WebHttp> http, const fs::path& werkzeuge) {
    return BaueFuer(std::move(http), werkzeuge, Werkzeugplattform::System(), Werkzeugplattform::Arch());
}

// The platform words follow the arguments, not the running machine: "windows" with "x64" gives
// "win-x64" for dotnet and "win32-x64-archive" for vscode. Key and folder name must stay equal for
// each tool.
Werkzeugwege::Tabelle Werkzeugwege::BaueFuer(std::shared_ptr<const plattform::WebHttp> http, const fs::path& werkzeuge,
                                             std::string_view system, std::string_view arch) {
    const bool windows = system == "windows";
    const std::string python = Werkzeugziel::PythonZiel(system, arch);
    Tabelle wege;
    wege["dotnet"] = std::make_shared<DotnetWeg>(http, werkzeuge / "dotnet", Werkzeugplattform::RidFuer(system, arch));
    wege["node"] = std::make_shared<NodeWeg>(http, werkzeuge / "node", Werkzeugplattform::NodeFuer(system, arch));
    wege["pwsh"] = std::make_shared<PowerShellWeg>(http, werkzeuge / "pwsh", Werkzeugplattform::RidFuer(system, arch));
    wege["vscode"] = std::make_shared<VsCodeWeg>(http, werkzeuge / "vscode", "Visual Studio Code",
                                                 VsCodeWeg::Plattform(system, arch));
    // Windows has no target word from PythonZiel, so the way gets nullopt there and the windows
    // flag tells it which case applies.
    wege["python"] = std::make_shared<PythonWeg>(http, werkzeuge / "python", "Python",
                                                 windows ? std::nullopt : std::optional<std::string>(python), windows);
    wege["java"] = std::make_shared<JavaWeg>(http, werkzeuge / "java", "Java", Werkzeugziel::AdoptiumOs(system),
                                             Werkzeugziel::AdoptiumArch(arch));
    wege["go"] = std::make_shared<GoWeg>(http, werkzeuge / "go", "Go", Werkzeugziel::Go(system, arch));
    wege["rust"] = std::make_shared<RustWeg>(http, werkzeuge / "rust", "Rust", Werkzeugziel::Rust(system, arch));
    wege["cmake"] = std::make_shared<CMakeWeg>(http, werkzeuge / "cmake", "CMake", Werkzeugziel::CMake(system, arch));
    // Takes no HTTP client. The entry exists on every system, and the last argument tells the way
    // whether this is macOS.
    wege["pmset"] = std::make_shared<PmsetWeg>(werkzeuge / "pmset", PmsetWeg::Laeufer{}, std::nullopt,
                                               system == "macos");
    return wege;
}

}  // namespace orvane::werkzeugwege
