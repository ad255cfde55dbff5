# Turns a file into a C++ source that holds its bytes as an array, so a program carries it.
# Called as: cmake -DEINGABE=<file> -DAUSGABE=<cpp> -DNAME=<function> -P Einbetten.cmake
file(READ "${EINGABE}" inhalt HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${inhalt}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
file(WRITE "${AUSGABE}.neu"
"// Generated from ${NAME}'s source file; do not edit.
#include <cstdint>
#include <span>

namespace orvane::einrichtung {
namespace {
constexpr std::uint8_t kBytes[] = {
    ${bytes}
};
}  // namespace

std::span<const std::uint8_t> ${NAME}() { return kBytes; }

}  // namespace orvane::einrichtung
")
file(COPY_FILE "${AUSGABE}.neu" "${AUSGABE}" ONLY_IF_DIFFERENT)
file(REMOVE "${AUSGABE}.neu")
