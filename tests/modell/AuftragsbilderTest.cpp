/*
 * Checks how an attached picture's kind is told from its leading bytes, and which file ending
 * belongs to a media type. The first rule works on content and yields nothing for unknown data;
 * the second works on the type text and falls back to ".bin".
 */
#include "modell/arbeit/Auftragsbilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::modell {

namespace {

// Copies the characters into unsigned bytes, so "\x89" arrives as 137 even where char is signed.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

TEST(Auftragsbilder, RecognisesTheKindFromTheFirstBytes) {
    using namespace std::string_view_literals;
    struct Fall {
        // The sv literals keep embedded zero bytes; a plain C string would end at the first one
        // and cut the RIFF samples short.
        std::string_view Inhalt;
        std::optional<std::string> Typ;
    };
    // Near misses sit beside the matches. WebP needs 12 bytes: "RIFF", four bytes of any value,
    // then "WEBP", so 11 bytes or "WAVE" at that place give no type.
    for (const auto& fall : {
             Fall{"\x89PNG\r\n\x1A\n"sv, "image/png"},
             Fall{"\x89PNG\r\n\x1A\n\0\0\0\rIHDR"sv, "image/png"},
             Fall{"\x89PNG\r\n\x1A"sv, std::nullopt},  // the signature's first 7 bytes
             Fall{"\xFF\xD8\xFF"sv, "image/jpeg"},
             Fall{"\xFF\xD8"sv, std::nullopt},
             Fall{"GIF87a"sv, "image/gif"},
             Fall{"GIF89a\x01\0"sv, "image/gif"},
             Fall{"GIF88a"sv, std::nullopt},
             Fall{"gif89a"sv, std::nullopt},
             Fall{"RIFF\x24\0\0\0WEBPVP8 "sv, "image/webp"},
             Fall{"RIFF\x24\0\0\0WEBP"sv, "image/webp"},
             Fall{"RIFF\x24\0\0\0WEB"sv, std::nullopt},  // 11 bytes
             Fall{"RIFF\x24\0\0\0WAVEfmt "sv, std::nullopt},
             Fall{"WEBP\0\0\0\0WEBP"sv, std::nullopt},
             Fall{""sv, std::nullopt},
             Fall{"%PDF-1.7"sv, std::nullopt},
         }) {
        EXPECT_EQ(Auftragsbilder::Typ(Bytes(fall.Inhalt)), fall.Typ) << fall.Inhalt;
    }
}

// The comparison is exact: upper case, an added parameter or a leading blank already leads to
// ".bin", as do empty and null.
TEST(Auftragsbilder, EndingsOnlyForTheExactMediaTypes) {
    struct Fall {
        std::optional<std::string> Typ;
        std::string Endung;
    };
    for (const auto& fall : {Fall{"image/png", ".png"}, Fall{"image/jpeg", ".jpg"}, Fall{"image/gif", ".gif"},
                             Fall{"image/webp", ".webp"}, Fall{"IMAGE/PNG", ".bin"}, Fall{"image/png; q=1", ".bin"},
                             Fall{" image/png", ".bin"}, Fall{"image/bmp", ".bin"}, Fall{"", ".bin"},
                             Fall{std::nullopt, ".bin"}})
        EXPECT_EQ(Auftragsbilder::Endung(fall.Typ), fall.Endung) << fall.Typ.value_or("(null)");
}

}  // namespace orvane::modell
