/*
 * Hands out two reused brushes in turn for intermediate colours and keeps a third one apart.
 */
#include "ui/elemente/PinselPuffer.h"

namespace orvane::ui {

namespace {
std::shared_ptr<SolidColorBrush> Puffer() {
    auto p = std::make_shared<SolidColorBrush>(Color{});
    p->Veraenderlich = true;
    return p;
}
}  // namespace

PinselPuffer::PinselPuffer() : erster_(Puffer()), zweiter_(Puffer()), start_(Puffer()) {}

void PinselPuffer::Meide(const Brush* aktuell) {
    // With the first buffer set, the second is written next; null or a foreign brush leaves the
    // choice as it is.
    if (aktuell == erster_.get()) zweiterAlsNaechster_ = true;
    else if (aktuell == zweiter_.get()) zweiterAlsNaechster_ = false;
}

std::shared_ptr<SolidColorBrush> PinselPuffer::Zwischen(Color farbe) {
    auto& ziel = zweiterAlsNaechster_ ? zweiter_ : erster_;
    ziel->Color = farbe;
    zweiterAlsNaechster_ = !zweiterAlsNaechster_;
    return ziel;
}

}  // namespace orvane::ui
