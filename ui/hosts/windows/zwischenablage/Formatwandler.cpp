#include "ui/hosts/windows/zwischenablage/Formatwandler.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "ui/hosts/windows/zwischenablage/OleNativ.h"

namespace orvane::ui {

using namespace plattform::w32;

namespace {

std::string alsUtf8(const std::uint8_t* anfang, std::size_t laenge) {
    const std::string_view roh(reinterpret_cast<const char*>(anfang), laenge);
    std::string aus;
    aus.reserve(laenge);
    std::size_t pos = 0;
    while (pos < roh.size()) plattform::Text::HaengeAn(aus, plattform::Text::NaechstesZeichen(roh, pos));
    return aus;
}

}  // namespace

std::int32_t Formatwandler::Lage(std::string_view kopf, std::string_view schluessel) {
    const auto stelle = kopf.find(schluessel);
    if (stelle == std::string_view::npos) return -1;
    std::size_t i = stelle + schluessel.size();
    std::int64_t wert = 0;
    std::size_t ziffern = 0;
    for (; i < kopf.size() && kopf[i] >= '0' && kopf[i] <= '9'; ++i, ++ziffern) {
        wert = wert * 10 + (kopf[i] - '0');
        if (wert > std::numeric_limits<std::int32_t>::max()) return -1;
    }
    return ziffern == 0 ? -1 : static_cast<std::int32_t>(wert);
}

std::optional<std::string> Formatwandler::HtmlAusCfHtml(const std::vector<std::uint8_t>* bytes) {
    if (bytes == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "bytes");
    const auto& b = *bytes;
    const std::size_t n = static_cast<std::size_t>(std::find(b.begin(), b.end(), 0) - b.begin());
    const std::string_view kopf(reinterpret_cast<const char*>(b.data()), std::min(n, Kopflaenge));
    const std::int32_t start = Lage(kopf, "StartFragment:");
    const std::int32_t ende = Lage(kopf, "EndFragment:");
    if (start >= 0 && ende > start && static_cast<std::size_t>(ende) <= n)
        return alsUtf8(b.data() + start, static_cast<std::size_t>(ende - start));
    const std::int32_t html = Lage(kopf, "StartHTML:");
    if (html >= 0 && static_cast<std::size_t>(html) < n) return alsUtf8(b.data() + html, n - static_cast<std::size_t>(html));
    return std::nullopt;
}

std::u16string Formatwandler::Utf16(const std::uint8_t* daten, std::size_t laenge) {
    std::u16string aus;
    for (std::size_t i = 0; i + 1 < laenge; i += 2) {
        const char16_t c = static_cast<char16_t>(daten[i] | (daten[i + 1] << 8));
        if (c == 0) break;
        aus += c;
    }
    return aus;
}

std::vector<std::u16string> Formatwandler::Hdroppfade(HDROP ablage, std::size_t hoechstens) {
    auto& s = OleNativ::Shell32();
    const UINT n = s.DragQueryFileW(ablage, 0xFFFFFFFFu, nullptr, 0);
    std::vector<std::u16string> pfade;
    for (UINT i = 0; i < n && i < hoechstens; ++i) {
        const UINT laenge = s.DragQueryFileW(ablage, i, nullptr, 0);
        if (laenge == 0 || laenge > Pfadlaenge) continue;
        std::u16string puffer(laenge + 1, u'\0');
        const UINT gelesen = s.DragQueryFileW(ablage, i, puffer.data(), laenge + 1);
        if (gelesen == 0) continue;
        puffer.resize(std::min(laenge, gelesen));
        pfade.push_back(std::move(puffer));
    }
    return pfade;
}

HGLOBAL Formatwandler::BaueHdrop(const std::vector<std::u16string>* pfade) {
    if (pfade == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "pfade");
    std::u16string liste;
    for (const auto& p : *pfade) {
        liste += p;
        liste += u'\0';
    }
    liste += u'\0';
    std::vector<std::uint8_t> block(sizeof(DROPFILES) + 2 * liste.size(), 0);
    DROPFILES kopf{};
    kopf.pFiles = sizeof(DROPFILES);
    kopf.fWide = 1;
    std::memcpy(block.data(), &kopf, sizeof kopf);
    std::memcpy(block.data() + sizeof kopf, liste.data(), 2 * liste.size());
    return BaueSpeicher(block.data(), block.size());
}

HGLOBAL Formatwandler::BaueText(const std::u16string& text) {
    return BaueSpeicher(text.c_str(), 2 * (text.size() + 1));
}

HGLOBAL Formatwandler::BaueSpeicher(const void* daten, std::size_t laenge) {
    auto& k = OleNativ::Kernel32();
    const HGLOBAL g = k.GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::max<std::size_t>(laenge, 1));
    if (g == 0) return 0;
    void* ziel = k.GlobalLock(g);
    if (ziel == nullptr) {
        k.GlobalFree(g);
        return 0;
    }
    if (laenge > 0) std::memcpy(ziel, daten, laenge);
    k.GlobalUnlock(g);
    return g;
}

std::optional<std::vector<std::uint8_t>> Formatwandler::LiesSpeicher(HGLOBAL block, std::size_t hoechstens) {
    if (block == 0) return std::nullopt;
    auto& k = OleNativ::Kernel32();
    const auto* quelle = static_cast<const std::uint8_t*>(k.GlobalLock(block));
    if (quelle == nullptr) return std::nullopt;
    const std::size_t n = std::min(hoechstens, k.GlobalSize(block));
    std::vector<std::uint8_t> bytes(quelle, quelle + n);
    k.GlobalUnlock(block);
    return bytes;
}

}  // namespace orvane::ui
