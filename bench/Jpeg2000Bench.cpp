// JPEG 2000 decoding of a 12-megapixel RGB picture, lossless (5/3) and irreversible (9/7), beside
// OpenJPEG (the reference, linked only here), decoding in turns on one thread each with the
// samples compared first (Wechselmessung). Both files are encoded by OpenJPEG in the same run;
// items are pixels, so the rates read as pixels per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <openjpeg.h>

#include "bench/hilfen/Wechselmessung.h"
#include "bilder/jpeg2000/Jpeg2000Dwt.h"
#include "bilder/jpeg2000/Jpeg2000ImageDecoder.h"

namespace {

constexpr int Breite = 4000;
constexpr int Hoehe = 3000;

struct Speicher {
    std::vector<std::uint8_t> daten;
    std::size_t position = 0;
};

OPJ_SIZE_T Schreibe(void* puffer, OPJ_SIZE_T n, void* nutzer) {
    auto* s = static_cast<Speicher*>(nutzer);
    if (s->position + n > s->daten.size()) s->daten.resize(s->position + n);
    std::memcpy(s->daten.data() + s->position, puffer, n);
    s->position += n;
    return n;
}

OPJ_SIZE_T Lese(void* puffer, OPJ_SIZE_T n, void* nutzer) {
    auto* s = static_cast<Speicher*>(nutzer);
    const std::size_t rest = s->daten.size() - s->position;
    if (rest == 0) return static_cast<OPJ_SIZE_T>(-1);
    n = std::min<std::size_t>(n, rest);
    std::memcpy(puffer, s->daten.data() + s->position, n);
    s->position += n;
    return n;
}

OPJ_OFF_T Ueberspringe(OPJ_OFF_T n, void* nutzer) {
    auto* s = static_cast<Speicher*>(nutzer);
    const auto ziel = std::clamp<OPJ_OFF_T>(static_cast<OPJ_OFF_T>(s->position) + n, 0,
                                            static_cast<OPJ_OFF_T>(s->daten.size()));
    const OPJ_OFF_T gegangen = ziel - static_cast<OPJ_OFF_T>(s->position);
    s->position = static_cast<std::size_t>(ziel);
    return gegangen;
}

OPJ_BOOL Suche(OPJ_OFF_T n, void* nutzer) {
    auto* s = static_cast<Speicher*>(nutzer);
    if (n < 0 || static_cast<std::size_t>(n) > s->daten.size()) return OPJ_FALSE;
    s->position = static_cast<std::size_t>(n);
    return OPJ_TRUE;
}

opj_stream_t* Strom(Speicher& s, bool lesen) {
    opj_stream_t* strom = opj_stream_create(1 << 20, lesen ? OPJ_TRUE : OPJ_FALSE);
    opj_stream_set_user_data(strom, &s, nullptr);
    if (lesen) {
        opj_stream_set_user_data_length(strom, s.daten.size());
        opj_stream_set_read_function(strom, Lese);
    } else {
        opj_stream_set_write_function(strom, Schreibe);
    }
    opj_stream_set_skip_function(strom, Ueberspringe);
    opj_stream_set_seek_function(strom, Suche);
    return strom;
}

std::vector<std::uint8_t> Kodiere(bool irreversibel) {
    opj_image_cmptparm_t parameter[3];
    std::memset(parameter, 0, sizeof parameter);
    for (auto& p : parameter) {
        p.dx = p.dy = 1;
        p.w = Breite;
        p.h = Hoehe;
        p.prec = 8;
    }
    opj_image_t* bild = opj_image_create(3, parameter, OPJ_CLRSPC_SRGB);
    bild->x1 = Breite;
    bild->y1 = Hoehe;
    std::uint32_t zufall = 12345;
    for (int y = 0; y < Hoehe; ++y)
        for (int x = 0; x < Breite; ++x) {
            zufall = zufall * 1103515245u + 12345u;
            const int rauschen = static_cast<int>(zufall >> 28);
            const std::size_t i = static_cast<std::size_t>(y) * Breite + static_cast<std::size_t>(x);
            bild->comps[0].data[i] = std::clamp(static_cast<int>(128 + 100 * std::sin(x * 0.01)) + rauschen, 0, 255);
            bild->comps[1].data[i] = std::clamp((x + y) / 28 + rauschen, 0, 255);
            bild->comps[2].data[i] = std::clamp(static_cast<int>(128 + 100 * std::cos(y * 0.013)) - rauschen, 0, 255);
        }
    opj_cparameters_t p;
    opj_set_default_encoder_parameters(&p);
    p.tcp_mct = 1;
    p.irreversible = irreversibel ? 1 : 0;
    if (irreversibel) {
        p.tcp_numlayers = 1;
        p.tcp_rates[0] = 20;
        p.cp_disto_alloc = 1;
    }
    opj_codec_t* codec = opj_create_compress(OPJ_CODEC_J2K);
    opj_setup_encoder(codec, &p, bild);
    Speicher s;
    opj_stream_t* strom = Strom(s, false);
    opj_start_compress(codec, bild, strom);
    opj_encode(codec, strom);
    opj_end_compress(codec, strom);
    opj_stream_destroy(strom);
    opj_destroy_codec(codec);
    opj_image_destroy(bild);
    return s.daten;
}

const std::vector<std::uint8_t>& Datei(int art) {
    static const std::vector<std::uint8_t> dateien[2] = {Kodiere(false), Kodiere(true)};
    return dateien[art];
}

struct OpjBildFrei {
    void operator()(opj_image_t* bild) const noexcept { opj_image_destroy(bild); }
};
using OpjBild = std::unique_ptr<opj_image_t, OpjBildFrei>;

// OpenJPEG without a thread pool: the whole decode runs on the calling thread, whose CPU time
// Wechselnd measures.
OpjBild ReferenzDekodiere(const std::vector<std::uint8_t>& datei) {
    Speicher s{datei, 0};
    opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_J2K);
    opj_dparameters_t p;
    opj_set_default_decoder_parameters(&p);
    opj_setup_decoder(codec, &p);
    opj_stream_t* strom = Strom(s, true);
    opj_image_t* bild = nullptr;
    const bool gut = opj_read_header(strom, codec, &bild) && opj_decode(codec, strom, bild);
    opj_stream_destroy(strom);
    opj_destroy_codec(codec);
    OpjBild ergebnis(bild);
    if (!gut) ergebnis.reset();
    return ergebnis;
}

// The lossless file must decode to the same samples. OpenJPEG lifts the irreversible one in
// float where we lift in double, so there a sample may be off by one and, in at most one of
// 10,000, by more. The label carries a checksum of our samples, which must not change when the
// decoder is made faster.
bool Gleich(benchmark::State& state, bool irreversibel, const orvane::bilder::jpeg2000::Jpeg2000Image& unser,
            const OpjBild& ihr) {
    if (!ihr || unser.Width != Breite || unser.Height != Hoehe || unser.Components != 3 || ihr->numcomps != 3)
        return false;
    std::uint64_t pruefsumme = 1469598103934665603ull, abweichend = 0;
    for (std::size_t c = 0; c < 3; ++c) {
        const auto& ebene = (*unser.Samples)[c];
        for (std::size_t i = 0; i < ebene.size(); ++i) {
            pruefsumme = (pruefsumme ^ static_cast<std::uint32_t>(ebene[i])) * 1099511628211ull;
            abweichend += std::abs(ebene[i] - ihr->comps[c].data[i]) > (irreversibel ? 1 : 0);
        }
    }
    char text[64];
    std::snprintf(text, sizeof text, "Pruefsumme %016llx", static_cast<unsigned long long>(pruefsumme));
    state.SetLabel(text);
    return irreversibel ? abweichend * 10'000 <= std::uint64_t{3} * Breite * Hoehe : abweichend == 0;
}

// Ours and OpenJPEG in turns, each decoding into a fresh image.
void Jpeg2000(benchmark::State& state) {
    const bool irreversibel = state.range(0) != 0;
    const auto& datei = Datei(irreversibel ? 1 : 0);
    orvane::bench::Wechselnd(
        state, std::int64_t{Breite} * Hoehe,
        [&] { return orvane::bilder::jpeg2000::Jpeg2000ImageDecoder::Decode(datei); },
        [&] { return ReferenzDekodiere(datei); },
        [&](const orvane::bilder::jpeg2000::Jpeg2000Image& unser, const OpjBild& ihr) {
            return Gleich(state, irreversibel, unser, ihr);
        });
}

// The inverse wavelet alone over one 4000 × 3000 plane of five levels, 5/3 and 9/7: the part of
// a decode that does not depend on the coded data. The plane is refilled outside the timing.
template <class T>
void Welle(benchmark::State& state) {
    std::vector<T> quelle(static_cast<std::size_t>(Breite) * Hoehe), ebene;
    std::uint32_t zufall = 7;
    for (auto& v : quelle) {
        zufall = zufall * 1103515245u + 12345u;
        v = static_cast<T>(static_cast<std::int32_t>(zufall >> 20) - 2048);
    }
    for (auto _ : state) {
        state.PauseTiming();
        ebene = quelle;
        state.ResumeTiming();
        if constexpr (std::is_same_v<T, double>)
            orvane::bilder::jpeg2000::Jpeg2000Dwt::Inverse97(ebene, Breite, Hoehe, 5);
        else
            orvane::bilder::jpeg2000::Jpeg2000Dwt::Inverse(ebene, Breite, Hoehe, 5);
        benchmark::DoNotOptimize(ebene.data());
    }
    state.SetItemsProcessed(state.iterations() * Breite * Hoehe);
}

BENCHMARK(Welle<std::int32_t>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Welle<double>)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument 0: lossless, 1: irreversible. Eleven rounds.
BENCHMARK(Jpeg2000)->ArgName("irreversibel")->Arg(0)->Arg(1)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
