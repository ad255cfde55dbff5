#pragma once

// Helpers shared by the OpenSSL wrappers (Krypto.cpp, Schluessel.cpp, Zertifikat.cpp). Not part
// of the public surface; it includes no OpenSSL header itself.

#include "plattform/Krypto.h"

#include <string>
#include <string_view>

namespace orvane::plattform::intern {

// Raises KryptoFehler with `was` and the reason OpenSSL queued, and clears its error queue.
[[noreturn]] void WirfKrypto(std::string_view was);

// Drops whatever OpenSSL queued after a failure that we answer without raising.
void VergissOpenSslFehler() noexcept;

std::string Hex(ByteSicht bytes, bool gross);

}  // namespace orvane::plattform::intern
