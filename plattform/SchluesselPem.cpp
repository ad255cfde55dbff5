#include "plattform/Fehler.h"
#include "plattform/KryptoIntern.h"
#include "plattform/Schluessel.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace orvane::plattform {

namespace {

struct BioFrei {
    void operator()(BIO* b) const { BIO_free(b); }
};

struct PemBlock {
    std::string_view Etikett;
    std::string_view Text;  // from "-----BEGIN" to the end of its END line
};

// Blocks of the key labels (RFC 7468 and SEC 1's "EC PRIVATE KEY"); everything else is skipped.
std::vector<PemBlock> Schluesselbloecke(std::string_view pem) {
    constexpr std::string_view Anfang = "-----BEGIN ";
    constexpr std::string_view Strich = "-----";
    std::vector<PemBlock> bloecke;
    std::size_t pos = 0;
    while ((pos = pem.find(Anfang, pos)) != std::string_view::npos) {
        std::size_t etikettAnfang = pos + Anfang.size();
        std::size_t etikettEnde = pem.find(Strich, etikettAnfang);
        if (etikettEnde == std::string_view::npos) break;
        std::string_view etikett = pem.substr(etikettAnfang, etikettEnde - etikettAnfang);
        std::string ende = "-----END " + std::string(etikett) + "-----";
        std::size_t endePos = pem.find(ende, etikettEnde);
        if (endePos == std::string_view::npos) break;
        std::size_t blockEnde = endePos + ende.size();
        if (etikett == "PRIVATE KEY" || etikett == "EC PRIVATE KEY" || etikett == "PUBLIC KEY" ||
            etikett == "ENCRYPTED PRIVATE KEY")
            bloecke.push_back({etikett, pem.substr(pos, blockEnde - pos)});
        pos = blockEnde;
    }
    return bloecke;
}

// Refuses to ask for a password: an encrypted key is not read here.
int KeinKennwort(char*, int, int, void*) { return -1; }

}  // namespace

Schluessel Schluessel::AusPrivatPem(std::string_view pem) {
    std::vector<PemBlock> bloecke = Schluesselbloecke(pem);
    if (bloecke.empty()) throw ArgumentFehler("Der PEM-Text enthält keinen Schlüssel.");
    if (bloecke.size() > 1) throw ArgumentFehler("Der PEM-Text enthält mehrere Schlüssel.");
    const PemBlock& block = bloecke.front();
    if (block.Etikett == "PUBLIC KEY")
        throw KryptoFehler("Der PEM-Text enthält nur einen öffentlichen Schlüssel.");
    if (block.Etikett == "ENCRYPTED PRIVATE KEY")
        throw ArgumentFehler("Der Schlüssel im PEM-Text ist verschlüsselt.");

    if (block.Text.size() > static_cast<std::size_t>(INT_MAX))
        throw ArgumentFehler("Der PEM-Text ist zu lang.");
    std::unique_ptr<BIO, BioFrei> bio(BIO_new_mem_buf(block.Text.data(), static_cast<int>(block.Text.size())));
    if (!bio) intern::WirfKrypto("Der PEM-Text lässt sich nicht lesen.");
    EVP_PKEY* roh = PEM_read_bio_PrivateKey(bio.get(), nullptr, KeinKennwort, nullptr);
    if (roh == nullptr) intern::WirfKrypto("Der Schlüssel im PEM-Text lässt sich nicht lesen.");
    return Schluessel(roh);
}

}  // namespace orvane::plattform
