#pragma once
// The web text source's rules: the Last-Modified value out of a raw header block, whether a
// check downloads, and what the user-interface thread keeps between checks. The worker that
// fetches only returns values; this side owns the state.

#include <optional>
#include <string>
#include <string_view>

#include "core/TextLines.h"

namespace core {

// The value of the first "Last-Modified" line (name compared without regard to case) of a raw
// header block, in the form the log shows: every ":" of the block turned into "=", and the value
// keeps its leading blank ("Last-Modified: Mon, 01 Dec 2026 10:00:00 GMT" gives
// " Mon, 01 Dec 2026 10=00=00 GMT"). Empty when there is no such line.
std::string LastModifiedOf(std::string_view rawHeaders);

// The address as the log shows it: a password in it reads "***"
// ("http://ann:secret@host/a" gives "http://ann:***@host/a").
std::string AddressForLog(std::string_view url);

// The status of a raw header block that begins with a real HTTP status line ("HTTP/1.1 200 OK")
// followed by a header field; nullopt for anything else, such as a reply that is not HTTP.
std::optional<int> StatusOf(std::string_view rawHeaders);

// What one check asks of the worker.
struct WebRequest {
  std::string address;       // FileUrl
  std::string lastModified;  // `UrlLastModified` for this address
  bool forced = false;       // download whatever Last-Modified says
};

// True when the check downloads: forced, the header block could not be read (nullopt), the
// server sends no Last-Modified, or its value differs from the one kept.
bool ShouldDownload(const WebRequest& request, const std::optional<std::string>& seen);

// The WM_GETURLFILE_DONE wParam values.
enum class WebStatus { Unchanged = 1, NewLines = 2, Failed = 3 };

struct WebResult {
  WebStatus status = WebStatus::Failed;
  std::string address;       // the address that was fetched
  TextLines lines;           // NewLines: the downloaded text
  std::string error;         // Failed: `UrlThreadError`
  std::string lastModified;  // NewLines: the value to keep from now on
  bool forced = false;       // the request was a forced read
};

// `UrlLastModified` and the forced-read request, kept by the user-interface thread.
class WebSourceState {
 public:
  // The request for a check of `address`. A new address starts without a kept value, and a
  // forced read is used up by the request that carries it.
  WebRequest NextRequest(const std::string& address);
  // A later check downloads whatever Last-Modified says (a "read again").
  void ForceDownload() { forced_ = true; }
  // Keeps a downloaded result's value; a failed or unchanged check keeps the old one, so a
  // failed download is tried again at the next check, forced again if it was forced.
  void Finished(const WebResult& result);
  const std::string& LastModified() const { return lastModified_; }

 private:
  std::string address_;
  std::string lastModified_;
  bool forced_ = false;
};

// Whether a finished check still belongs on the screen: the bar still shows a web file, and
// the same address.
bool ResultStillWanted(const WebResult& result, bool useFileUrl, const std::string& fileUrl);

}  // namespace core
