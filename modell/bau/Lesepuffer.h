#pragma once

#include <streambuf>

#include "plattform/Krypto.h"

namespace orvane::modell {

// Bytes in memory read as a stream, without a copy (so key material is not duplicated into a
// buffer nobody wipes).
class Lesepuffer : public std::streambuf {
public:
    explicit Lesepuffer(plattform::ByteSicht bytes) {
        auto* anfang = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
        setg(anfang, anfang, anfang + bytes.size());
    }
};

}  // namespace orvane::modell
