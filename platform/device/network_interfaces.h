#pragma once

namespace engine {

// True when a network interface other than loopback is up and running
// (IFF_UP and IFF_RUNNING) and has an IPv4 or IPv6 address.
bool HasActiveNetworkInterface();

}  // namespace engine
