/*
 * Puts a stored prefix before each note on standard error; one mutex guards both.
 */
#include "plattform/Hinweiszeile.h"

#include <iostream>
#include <mutex>

namespace orvane::plattform {

namespace {

// Created on first call, so usable even during static initialisation.
std::mutex& sperre() {
    static std::mutex m;
    return m;
}

std::string& vorsatz() {
    static std::string v;
    return v;
}

}  // namespace

void Hinweiszeile::SetzeVorsatz(std::string neu) {
    std::lock_guard halt(sperre());
    vorsatz() = std::move(neu);
}

void Hinweiszeile::Schreibe(std::string_view text) {
    // Held while printing because vorsatz() returns a reference, not a copy.
    std::lock_guard halt(sperre());
    std::cerr << vorsatz() << text << std::endl;
}

}  // namespace orvane::plattform
