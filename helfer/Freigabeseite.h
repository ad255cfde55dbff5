#pragma once

// The approval page of the local interface, /freigabe: lists the secret courier's pending
// questions and takes the operator's "Ja, weitergeben" or "Nein". Only requests from this
// computer under a loopback name and without a foreign Origin see it (others get 404), and a
// decision counts only with a token that a page of this process handed out; the token travels in
// the form's body, never in the address, and a GET never decides. A program that runs as the
// operator can still load the page and post to it: it could read the operator's files anyway.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "helfer/Geheimnisbote.h"
#include "plattform/HttpDienst.h"

namespace orvane::helfer {

class Freigabeseite {
public:
    // How many page tokens stay valid: a few tabs open at once still work.
    static constexpr std::size_t Zeichenvorrat = 32;

    // Maps GET and POST /freigabe. A missing courier is an ArgumentFehler.
    // `port` gives the interface's bound port at request time.
    static void Abbilden(plattform::HttpDienst& dienst, std::shared_ptr<Geheimnisbote> bote,
                         std::function<std::uint16_t()> port);
    // Whether the request comes from this computer through a loopback name and no foreign page.
    static bool Lokal(const plattform::HttpDienstAnfrage& anfrage, std::uint16_t port);
    // The page's HTML with `zeichen` in every form.
    static std::string Seite(const Geheimnisbote& bote, const std::string& zeichen);

    // The two routes' handlers, as `Abbilden` maps them.
    class Routen {
    public:
        Routen(std::shared_ptr<Geheimnisbote> bote, std::function<std::uint16_t()> port);
        plattform::HttpDienstAntwort Zeige(const plattform::HttpDienstAnfrage& anfrage);
        plattform::HttpDienstAntwort Entscheide(const plattform::HttpDienstAnfrage& anfrage);

    private:
        bool Gueltig(const std::string& zeichen) const;

        std::shared_ptr<Geheimnisbote> bote_;
        std::function<std::uint16_t()> port_;
        mutable std::mutex sperre_;
        std::deque<std::string> zeichen_;
    };
};

}  // namespace orvane::helfer
