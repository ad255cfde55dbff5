// The AV1 syntax walk and frame walk (syntax, prediction and reconstruction) over a
// 12-megapixel still made by avifenc (aom) at the start of the run, and full decodes of 8- and
// 10-bit stills with CDEF and loop restoration on, each beside libdav1d decoding the same OBUs
// on one thread (the reference, linked only here); the full decodes' pixels are compared with
// the reference's first. Items are pixels, so the rates read as pixels per second.
#include <benchmark/benchmark.h>

#include <dav1d/dav1d.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bilder/av1/Av1FrameReconstructor.h"
#include "bilder/av1/Av1Reconstruction.h"

namespace {

constexpr int Breite = 4000;
constexpr int Hoehe = 3000;

std::uint32_t Be32(const std::vector<std::uint8_t>& d, std::size_t p) {
    return (std::uint32_t{d[p]} << 24) | (std::uint32_t{d[p + 1]} << 16) | (std::uint32_t{d[p + 2]} << 8) | d[p + 3];
}

// The OBUs of the one image: avifenc writes them as the whole content of the file's mdat box.
std::vector<std::uint8_t> Obus(const std::string& optionen) {
    const auto ordner = std::filesystem::temp_directory_path() / ("av1bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(ordner);
    const std::string png = (ordner / "quelle.png").string(), avif = (ordner / "bild.avif").string();
    const std::string befehl = "convert -size " + std::to_string(Breite) + "x" + std::to_string(Hoehe) +
                               " -seed 3 plasma:fractal PNG24:" + png + " && avifenc -j 4 " + optionen + " " + png +
                               " " + avif + " >/dev/null";
    if (std::system(befehl.c_str()) != 0) throw std::runtime_error("avifenc failed");
    std::ifstream ein(avif, std::ios::binary);
    const std::vector<std::uint8_t> datei((std::istreambuf_iterator<char>(ein)), {});
    std::filesystem::remove_all(ordner);
    for (std::size_t p = 0; p + 8 <= datei.size();) {
        const std::uint32_t groesse = Be32(datei, p);
        if (groesse < 8 || p + groesse > datei.size()) break;
        if (std::memcmp(&datei[p + 4], "mdat", 4) == 0) return {datei.begin() + static_cast<std::ptrdiff_t>(p + 8), datei.begin() + static_cast<std::ptrdiff_t>(p + groesse)};
        p += groesse;
    }
    throw std::runtime_error("no mdat");
}

const std::vector<std::uint8_t>& Datei() {
    static const std::vector<std::uint8_t> obus = Obus("-s 9 -c aom -d 8 -y 420");
    return obus;
}

const std::vector<std::uint8_t>& Gefiltert(int tiefe) {
    static const std::vector<std::uint8_t> acht =
        Obus("-s 8 -c aom -d 8 -y 420 -a enable-cdef=1 -a enable-restoration=1");
    static const std::vector<std::uint8_t> zehn =
        Obus("-s 8 -c aom -d 10 -y 420 -a enable-cdef=1 -a enable-restoration=1");
    return tiefe == 8 ? acht : zehn;
}

using Gang = std::unique_ptr<orvane::bilder::av1::Av1FrameReconstructor> (*)(orvane::plattform::ByteSicht, std::string&);

void Lauf(benchmark::State& state, Gang gang) {
    const auto& obus = Datei();
    for (auto _ : state) {
        std::string grund;
        auto rec = gang(obus, grund);
        if (!rec) state.SkipWithError(grund.c_str());
        benchmark::DoNotOptimize(rec);
    }
    state.SetItemsProcessed(state.iterations() * Breite * Hoehe);
}

// The syntax walk: every symbol read, no sample written.
void BM_Av1Syntaxlauf(benchmark::State& state) { Lauf(state, &orvane::bilder::av1::Av1FrameReconstructor::WalkSyntax); }
BENCHMARK(BM_Av1Syntaxlauf)->Unit(benchmark::kMillisecond);

// The frame walk: syntax, prediction and reconstruction, without the post-filters.
void BM_Av1Rahmenlauf(benchmark::State& state) {
    Lauf(state, [](orvane::plattform::ByteSicht obus, std::string& grund) {
        return orvane::bilder::av1::Av1FrameReconstructor::Walk(obus, grund);
    });
}
BENCHMARK(BM_Av1Rahmenlauf)->Unit(benchmark::kMillisecond);

// One decode by the reference on one thread; bild gets the picture (nullptr where it failed),
// while it is still held.
template <class Bild>
void Dav1dDekodiere(const std::vector<std::uint8_t>& obus, Bild bild) {
    Dav1dSettings s;
    dav1d_default_settings(&s);
    s.n_threads = 1;
    s.max_frame_delay = 1;
    Dav1dContext* c = nullptr;
    if (dav1d_open(&c, &s) != 0) {
        bild(nullptr);
        return;
    }
    Dav1dData data;
    std::uint8_t* ziel = dav1d_data_create(&data, obus.size());
    std::memcpy(ziel, obus.data(), obus.size());
    Dav1dPicture p;
    std::memset(&p, 0, sizeof p);
    int r = dav1d_send_data(c, &data);
    int versuche = 0;
    do {
        r = dav1d_get_picture(c, &p);
        if (r == DAV1D_ERR(EAGAIN) && data.sz > 0) dav1d_send_data(c, &data);
    } while (r == DAV1D_ERR(EAGAIN) && ++versuche < 16);
    bild(r == 0 ? &p : nullptr);
    if (r == 0) dav1d_picture_unref(&p);
    dav1d_data_unref(&data);
    dav1d_close(&c);
}

void Dav1dEinFaden(benchmark::State& state, const std::vector<std::uint8_t>& obus) {
    for (auto _ : state)
        Dav1dDekodiere(obus, [&](const Dav1dPicture* bild) {
            if (bild == nullptr) state.SkipWithError("dav1d");
        });
    state.SetItemsProcessed(state.iterations() * Breite * Hoehe);
}

void BM_Dav1dEinFaden(benchmark::State& state) { Dav1dEinFaden(state, Datei()); }
BENCHMARK(BM_Dav1dEinFaden)->Unit(benchmark::kMillisecond);

// Whether our planes hold the reference's samples over the visible frame; a reason where not.
std::string Vergleiche(const orvane::bilder::av1::Av1DecodedFrame& frame, const std::vector<std::uint8_t>& obus) {
    std::string grund;
    Dav1dDekodiere(obus, [&](const Dav1dPicture* bild) {
        if (bild == nullptr) {
            grund = "dav1d";
            return;
        }
        const bool breit = bild->p.bpc > 8;
        for (int p = 0; p < static_cast<int>(frame.Planes.size()) && p < 3; ++p) {
            const int sx = p > 0 ? frame.SubsamplingX : 0, sy = p > 0 ? frame.SubsamplingY : 0;
            const int w = (frame.Width + sx) >> sx, h = (frame.Height + sy) >> sy;
            const auto* basis = static_cast<const std::uint8_t*>(bild->data[p]);
            const std::ptrdiff_t stride = bild->stride[p > 0 ? 1 : 0];
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const std::uint8_t* z = basis + y * stride;
                    const int ref = breit ? reinterpret_cast<const std::uint16_t*>(z)[x] : z[x];
                    if (frame.Planes[static_cast<std::size_t>(p)].Row(y)[x] != ref) {
                        grund = "Ebene " + std::to_string(p) + " weicht bei (" + std::to_string(x) + ", " + std::to_string(y) + ") ab";
                        return;
                    }
                }
        }
    });
    return grund;
}

// Full decode: walk, post-filters and the frame, at 8 (argument 8) or 10 bits; the pixels are
// compared with the reference's before the timing.
void BM_Av1Dekodieren(benchmark::State& state) {
    const auto& obus = Gefiltert(static_cast<int>(state.range(0)));
    {
        std::string grund;
        const auto frame = orvane::bilder::av1::Av1Reconstruction::Decode(obus, grund);
        if (frame) grund = Vergleiche(*frame, obus);
        if (!grund.empty()) {
            state.SkipWithError(grund.c_str());
            return;
        }
    }
    for (auto _ : state) {
        std::string grund;
        auto frame = orvane::bilder::av1::Av1Reconstruction::Decode(obus, grund);
        if (!frame) state.SkipWithError(grund.c_str());
        benchmark::DoNotOptimize(frame);
    }
    state.SetItemsProcessed(state.iterations() * Breite * Hoehe);
}
BENCHMARK(BM_Av1Dekodieren)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_Dav1dGefiltert(benchmark::State& state) { Dav1dEinFaden(state, Gefiltert(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_Dav1dGefiltert)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
