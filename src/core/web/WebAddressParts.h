#pragma once
// An http or https address split into what a request is made of: the user and password that
// answer the server's challenge, the host, the port and the object asked for. The log masks the
// address from the same split, so that whatever password is sent is never shown.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

struct WebAddressParts {
  bool secure = false;     // https
  std::string user;        // percent escapes decoded; empty when none
  std::string password;    // percent escapes decoded; empty when none
  std::string host;        // an IPv6 literal without its brackets
  std::uint16_t port = 0;  // as given, or the scheme's
  std::string object;      // path and query, at least "/"; the fragment is never sent
};

// The parts of `address` as RFC 3986 reads them: the user's part ends at the authority's last
// "@", the user at its first ":". A password holding "/", "?" or "#" (ann:pa/ss@host) would end
// the authority early and leave a port that is no number: then the user's part runs on to the
// last "@" before the "/", "?" or "#" that follows the next "@". nullopt for anything but http
// or https with a host and a valid port.
std::optional<WebAddressParts> SplitWebAddress(std::string_view address);

// The address as the log shows it: the password the split yields reads "***"
// ("http://ann:secret@host/a" gives "http://ann:***@host/a"). An address that does not split
// shows nothing before its last "@" but its scheme.
std::string AddressForLog(std::string_view url);

}  // namespace core
