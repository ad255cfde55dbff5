/*
 * Recycles large float vectors through a small pool in thread-local storage, so neither function
 * needs a lock and a plane given back joins the pool of the calling thread.
 */
#include "bilder/jpegxl/JpegXlEbenenVorrat.h"

#include "plattform/GrosseSeiten.h"

namespace orvane::bilder {

namespace {

std::vector<std::vector<float>>& Vorrat() {
    thread_local std::vector<std::vector<float>> v;
    return v;
}

}  // namespace

std::vector<float> JpegXlEbenenVorrat::Nimm(std::size_t n) {
    auto& vorrat = Vorrat();
    for (auto it = vorrat.begin(); it != vorrat.end(); ++it)
        if (it->capacity() >= n) {
            std::vector<float> e = std::move(*it);
            vorrat.erase(it);
            // Stays within the capacity checked above, so nothing is reallocated; only floats
            // beyond the old size are zeroed.
            e.resize(n);
            return e;
        }
    return plattform::GrosserVektor<float>(n);
}

void JpegXlEbenenVorrat::Gib(std::vector<float> ebene) {
    auto& vorrat = Vorrat();
    // Counts the incoming plane first, so the limit applies to the total after adding it.
    std::size_t belegt = ebene.capacity();
    for (const auto& e : vorrat) belegt += e.capacity();
    if (ebene.capacity() == 0 || belegt > HoechsteWerte || vorrat.size() >= HoechsteEbenen) return;
    vorrat.push_back(std::move(ebene));
}

}  // namespace orvane::bilder
