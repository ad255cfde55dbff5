#pragma once

// Raw clipboard memory to text, file lists and HTML, and back.
//
// CF_HTML is an ASCII header of "Key:value" lines followed by UTF-8 HTML; the offsets in the
// header count bytes from the start of the data. Only the first 512 bytes before the first NUL
// are searched, only "StartFragment:", "EndFragment:" and "StartHTML:" are read, and a value is
// the run of ASCII digits right after the key (no blank, no sign). A fragment inside the data
// wins; else the text from "StartHTML:" to the first NUL; else there is no HTML.
//
// CF_HDROP is a DROPFILES block: a 20-byte head (offset of the list, drop point, non-client
// flag, wide flag) and then every path as UTF-16 with a NUL, and one NUL more. Reading caps the
// count and skips a path that is empty or longer than 32,767 units.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/windows/OleTypen.h"

namespace orvane::ui {

class Formatwandler {
public:
    static constexpr std::size_t Kopflaenge = 512;
    static constexpr std::size_t Pfadlaenge = 32767;

    // Null bytes is an argument error naming "bytes".
    static std::optional<std::string> HtmlAusCfHtml(const std::vector<std::uint8_t>* bytes);
    // The value after the key in the header, or -1.
    static std::int32_t Lage(std::string_view kopf, std::string_view schluessel);
    // The units up to the first NUL unit; an odd last byte is ignored.
    static std::u16string Utf16(const std::uint8_t* daten, std::size_t laenge);
    static std::vector<std::u16string> Hdroppfade(plattform::w32::HDROP ablage, std::size_t hoechstens);
    // Null pfade is an argument error naming "pfade"; 0 when memory runs out.
    static plattform::w32::HGLOBAL BaueHdrop(const std::vector<std::u16string>* pfade);
    static plattform::w32::HGLOBAL BaueText(const std::u16string& text);
    static plattform::w32::HGLOBAL BaueSpeicher(const void* daten, std::size_t laenge);
    // Null for no block or one that cannot be locked; else at most `hoechstens` bytes.
    static std::optional<std::vector<std::uint8_t>> LiesSpeicher(plattform::w32::HGLOBAL block, std::size_t hoechstens);
};

}  // namespace orvane::ui
