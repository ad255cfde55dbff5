#pragma once

// Plumbing around cpp-httplib for the tests' stand-in central service, which is built on httplib
// directly (the loopback server `HttpDienst` has an accept loop of its own). Not part of the
// public surface; it includes no httplib header itself, so that only the .cpp files that serve
// HTTP pay for it.

#include "plattform/HttpDienst.h"

#include <optional>

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace orvane::plattform::intern {

// httplib hands every connection to a task queue. Its own pool has a fixed number of threads,
// and a client that keeps an idle connection open (as our pooled HTTP client does) holds one of
// them until the keep-alive time runs out, so a handful of such clients would stall everyone
// else. This gives each connection of `server` a thread of its own instead; the loopback
// interface has few peers. Called before the server listens.
void RichteFadenJeVerbindungEin(httplib::Server& server);

// Shuts down the connected loopback sockets of this process whose own port is `lokalerPort`
// (and whose peer's port is `entfernterPort`, when given). httplib does not tell us its
// connections' sockets, and it checks for a stop only between requests, so a client that keeps
// an idle connection open would hold up the stop until the keep-alive time (5 s) runs out; a
// shutdown wakes the thread that waits on it.
void BeendeVerbindungen(int lokalerPort, std::optional<int> entfernterPort = std::nullopt);

// The request as our handlers see it; path values stay empty.
HttpDienstAnfrage WandleAnfrage(const httplib::Request& anfrage);

}  // namespace orvane::plattform::intern
