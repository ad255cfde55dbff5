#include "einrichtung/Ordnerkopie.h"

#include <vector>

#include "plattform/Datei.h"
#include "plattform/Zugriffsrechte.h"

namespace orvane::einrichtung {

namespace fs = std::filesystem;

void KopiereOrdner(const fs::path& quelle, const fs::path& ziel) {
    // The plugin runs inside the operator's agent: neither its folders nor the copies, which take
    // the mode of a package unpacked under any umask, are left for others to change.
    plattform::Zugriffsrechte::LegeOrdnerAn(ziel, plattform::Zugriffsrechte::LesbarerOrdner);
    std::vector<fs::path> ordner;
    for (const auto& eintrag : fs::directory_iterator(quelle)) {
        if (eintrag.is_directory()) {
            ordner.push_back(eintrag.path());
        } else {
            // Each file replaced whole, taking its source's mode less write for group and others.
            plattform::Datei::ErsetzeDurchKopie(eintrag.path(), ziel / eintrag.path().filename());
        }
    }
    for (const auto& unter : ordner) KopiereOrdner(unter, ziel / unter.filename());
}

}  // namespace orvane::einrichtung
