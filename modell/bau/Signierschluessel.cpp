#include "modell/bau/Signierschluessel.h"

namespace orvane::modell {

const std::vector<std::string>& Signierschluessel::Arten() {
    static const std::vector<std::string> arten{"pkcs12", "gpg"};
    return arten;
}

}  // namespace orvane::modell
