/*
 * Maps a file and hands out views into the mapping. GetSpan and Pin check for disposal only at the
 * call, so spans and pointers obtained earlier dangle after Dispose.
 */
#include "ui/text/AbgebildeteDatei.h"

#include <limits>

#include "plattform/Fehler.h"
#include "ui/grafik/Argumente.h"

namespace orvane::ui {

std::shared_ptr<AbgebildeteDatei> AbgebildeteDatei::Oeffne(int handle, std::int64_t laenge) {
    if (handle < 0) FehltArgument("handle");
    // An empty file is refused, and the upper limit keeps the later cast to 32 bits lossless.
    if (laenge < 1 || laenge > std::numeric_limits<std::int32_t>::max()) AusserhalbBereich("laenge");
    std::shared_ptr<AbgebildeteDatei> datei(new AbgebildeteDatei());
    datei->abbild_ = plattform::Speicherabbild::Bilde(handle, static_cast<std::size_t>(laenge));
    datei->basis_ = datei->abbild_.Bytes().data();
    datei->laenge_ = static_cast<std::int32_t>(laenge);
    return datei;
}

void AbgebildeteDatei::PruefeLebend() const {
    if (entsorgt_.load() != 0) throw plattform::ObjektEntsorgt("Die abgebildete Datei wurde bereits freigegeben.");
}

std::span<const std::uint8_t> AbgebildeteDatei::GetSpan() const {
    PruefeLebend();
    return {basis_, static_cast<std::size_t>(laenge_)};
}

const std::uint8_t* AbgebildeteDatei::Pin(std::int64_t elementIndex) const {
    PruefeLebend();
    // The index may equal the length: for 10 bytes, 10 gives the end address, which must not be
    // read.
    if (elementIndex < 0 || elementIndex > laenge_) AusserhalbBereich("elementIndex");
    return basis_ + elementIndex;
}

void AbgebildeteDatei::Dispose() noexcept {
    // The exchange lets exactly one caller go on to unmap, even when several threads dispose at
    // once.
    if (entsorgt_.exchange(1) != 0) return;
    basis_ = nullptr;
    abbild_.Gib();
}

}  // namespace orvane::ui
