// Instancing Debian's Inter.var.ttf at wght 700 beside fontTools' varLib.instancer
// (python3-fonttools) on the same font, in the same run. The reference runs as the command line a
// user would type, so its interpreter start is part of its time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "plattform/Datei.h"
#include "schriften/TrueTypeFont.h"
#include "schriften/VariableFont.h"

namespace {

const std::filesystem::path kInter = "/usr/share/fonts/truetype/inter-vf/Inter.var.ttf";

void Orvane(benchmark::State& state) {
    if (!std::filesystem::exists(kInter)) {
        state.SkipWithError("fonts-inter-variable fehlt");
        return;
    }
    const auto bytes = orvane::plattform::Datei::LiesBytes(kInter);
    const auto font = orvane::schriften::TrueTypeFont::Parse(bytes);
    for (auto _ : state) benchmark::DoNotOptimize(orvane::schriften::VariableFont::Instantiate(*font, {{"wght", 700}}));
}

void FontTools(benchmark::State& state) {
    const auto ziel = std::filesystem::temp_directory_path() / "orvane-variation-bench.ttf";
    const std::string befehl = "/usr/bin/python3 -m fontTools.varLib.instancer " + kInter.string() +
                               " wght=700 slnt=0 -q -o " + ziel.string() + " >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(befehl.c_str()) != 0) {
            state.SkipWithError("fontTools fehlt (python3-fonttools)");
            break;
        }
    std::filesystem::remove(ziel);
}

}  // namespace

BENCHMARK(Orvane)->Unit(benchmark::kMillisecond);
BENCHMARK(FontTools)->Unit(benchmark::kMillisecond)->Iterations(3);
