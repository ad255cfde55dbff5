#pragma once

// The network namespace of a container, for tests and benchmarks that run as root in a network
// namespace of their own: a thread that moved into a new one, a veth pair from the caller's
// namespace (10.23.0.1, interface v0) into it (10.23.0.2), and a server listening there on
// 10.23.0.2:11434 as the caller's account (a `FremderLauscher` with the answer of `Art`).

#include "tests/attrappen/FremderLauscher.h"

#include <memory>
#include <string>

namespace orvane::attrappen {

class Behaelter {
public:
    // The server's answer and manner; its account and address are the container's.
    explicit Behaelter(FremderLauscher::Art art);
    ~Behaelter();
    Behaelter(const Behaelter&) = delete;
    Behaelter& operator=(const Behaelter&) = delete;

    // False when the namespace, the veth pair or the server could not be set up.
    bool Bereit() const { return bereit_; }
    FremderLauscher& Server() { return *server_; }

private:
    std::unique_ptr<FremderLauscher> server_;
    bool bereit_ = false;
};

}  // namespace orvane::attrappen
