#include "einrichtung/Ordnerkopie.h"

#include <vector>

namespace orvane::einrichtung {

namespace fs = std::filesystem;

void KopiereOrdner(const fs::path& quelle, const fs::path& ziel) {
    fs::create_directories(ziel);
    std::vector<fs::path> ordner;
    for (const auto& eintrag : fs::directory_iterator(quelle)) {
        if (eintrag.is_directory()) {
            ordner.push_back(eintrag.path());
        } else {
            fs::copy_file(eintrag.path(), ziel / eintrag.path().filename(), fs::copy_options::overwrite_existing);
        }
    }
    for (const auto& unter : ordner) KopiereOrdner(unter, ziel / unter.filename());
}

}  // namespace orvane::einrichtung
