/*
 * Creates the folder in the constructor and deletes it in the destructor; file helpers throw on
 * failure, so a broken set-up ends the test at once.
 */
#include "tests/attrappen/TempOrdner.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace orvane::attrappen {

TempOrdner::TempOrdner() {
    // mkdtemp replaces the six X in this buffer, so afterwards it holds the real path.
    std::string muster = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
    if (mkdtemp(muster.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    pfad_ = muster;
}

TempOrdner::~TempOrdner() {
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code fehler;
    std::filesystem::remove_all(pfad_, fehler);
}

std::filesystem::path TempOrdner::Schreibe(std::string_view name, std::string_view inhalt) const {
    auto datei = pfad_ / name;
    std::filesystem::create_directories(datei.parent_path());
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    aus.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
    if (!aus) throw std::runtime_error("cannot write " + datei.string());
    return datei;
}

std::string TempOrdner::Lies(const std::filesystem::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) throw std::runtime_error("cannot read " + datei.string());
    std::ostringstream puffer;
    puffer << ein.rdbuf();
    return puffer.str();
}

std::map<std::string, std::string> TempOrdner::Abbild(const std::filesystem::path& ordner) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> bild;
    for (auto it = fs::recursive_directory_iterator(ordner); it != fs::recursive_directory_iterator(); ++it) {
        const auto name = it->path().lexically_relative(ordner).string();
        // Links come first because is_regular_file follows them: a link to a file would otherwise
        // appear as that file's content. Anything neither link nor regular file becomes "/".
        if (it->is_symlink())
            bild[name] = "-> " + fs::read_symlink(it->path()).string();
        else
            bild[name] = it->is_regular_file() ? Lies(it->path()) : "/";
    }
    return bild;
}

}  // namespace orvane::attrappen
