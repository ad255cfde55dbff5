// JPEG 2000 decoding of a 12-megapixel RGB picture, lossless (5/3) and irreversible (9/7), beside
// OpenJPEG (the reference, linked only here). Both files are encoded by OpenJPEG in the same
// run; items are pixels, so the rates read as pixels per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <openjpeg.h>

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

// Our planes beside OpenJPEG's, before any timing: the lossless file must decode to the same
// samples; the irreversible one may differ by rounding (OpenJPEG lifts in float), so it gives the
// number of samples off by more than one. The label also carries a checksum of our samples, which
// must stay the same when the decoder is made faster.
std::string Vergleich(int art) {
    const auto& datei = Datei(art);
    const auto unser = orvane::bilder::jpeg2000::Jpeg2000ImageDecoder::Decode(datei);
    Speicher s{datei, 0};
    opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_J2K);
    opj_dparameters_t p;
    opj_set_default_decoder_parameters(&p);
    opj_setup_decoder(codec, &p);
    opj_stream_t* strom = Strom(s, true);
    opj_image_t* bild = nullptr;
    opj_read_header(strom, codec, &bild);
    opj_decode(codec, strom, bild);
    std::uint64_t pruefsumme = 1469598103934665603ull, abweichend = 0, verschieden = 0;
    for (int c = 0; c < 3; ++c) {
        const auto& ebene = (*unser.Samples)[static_cast<std::size_t>(c)];
        for (std::size_t i = 0; i < ebene.size(); ++i) {
            pruefsumme = (pruefsumme ^ static_cast<std::uint32_t>(ebene[i])) * 1099511628211ull;
            const int d = std::abs(ebene[i] - bild->comps[c].data[i]);
            verschieden += d != 0;
            abweichend += d > 1;
        }
    }
    opj_image_destroy(bild);
    opj_stream_destroy(strom);
    opj_destroy_codec(codec);
    char text[96];
    std::snprintf(text, sizeof text, "%s %llu, Pruefsumme %016llx", art == 0 ? "verschieden" : "mehr als 1 daneben",
                  static_cast<unsigned long long>(art == 0 ? verschieden : abweichend),
                  static_cast<unsigned long long>(pruefsumme));
    return text;
}

void Steuerhof(benchmark::State& state) {
    const auto& datei = Datei(static_cast<int>(state.range(0)));
    state.SetLabel(Vergleich(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto bild = orvane::bilder::jpeg2000::Jpeg2000ImageDecoder::Decode(datei);
        benchmark::DoNotOptimize(bild);
    }
    state.SetItemsProcessed(state.iterations() * Breite * Hoehe);
}

void OpenJpeg(benchmark::State& state) {
    const auto& datei = Datei(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Speicher s{datei, 0};
        opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_J2K);
        opj_dparameters_t p;
        opj_set_default_decoder_parameters(&p);
        opj_setup_decoder(codec, &p);
        opj_codec_set_threads(codec, 1);
        opj_stream_t* strom = Strom(s, true);
        opj_image_t* bild = nullptr;
        opj_read_header(strom, codec, &bild);
        opj_decode(codec, strom, bild);
        benchmark::DoNotOptimize(bild->comps[0].data[0]);
        opj_image_destroy(bild);
        opj_stream_destroy(strom);
        opj_destroy_codec(codec);
    }
    state.SetItemsProcessed(state.iterations() * Breite * Hoehe);
}

// Argument 0: lossless, 1: irreversible.
BENCHMARK(Steuerhof)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OpenJpeg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
