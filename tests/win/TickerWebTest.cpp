// The web text source in-process: the bar against a scripted server on loopback.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "AddressSpace.h"
#include "HttpTestServer.h"
#include "InProcessBar.h"
#include "ProgramDriver.h"
#include "TlsTestServer.h"
#include "app/Ticker.h"
#include "platform/Handles.h"

using namespace testing_support;
using testing::HasSubstr;

namespace {

constexpr const char* kStartText = "Driftline from Quorvane - right click to see options.  ";
const std::string kMonday = "Last-Modified: Mon, 01 Dec 2026 10:00:00 GMT\r\n";
const std::string kTuesday = "Last-Modified: Tue, 02 Dec 2026 10:00:00 GMT\r\n";

HttpResponse Ok(const std::string& headers, const std::string& body) {
  return {200, headers, body, HttpFault::None};
}

class TickerWeb : public InProcessBar {
 protected:
  void SetUp() override {
    InProcessBar::SetUp();
    bar->LogSink().SetFileLog(true);
    bar->Log("web test");
    Limit({});
  }

  // Checks one after another as fast as the test makes them, unless it says otherwise.
  void Limit(platform::FetchLimits limits, DWORD floorMs = 0) {
    limits.checkFloorMs = floorMs;
    bar->SetWebLimits(limits);
  }
  void ShowUrl(const std::string& url) {
    Change([&](core::TickerSettings& values) {
      values.UseFileUrl = true;
      values.FileUrl = url;
    });
  }
  std::string LogText() const { return ReadWholeFile(bar->LogSink().LogFilePath()); }
  size_t Reports() const { return CountOf(LogText(), "Received Windows message"); }
  // One source check, waited for until the worker has reported; its wParam.
  int Check() {
    const size_t before = Reports();
    bar->TimerGetFileTimer();
    EXPECT_TRUE(PumpUntil([&] { return Reports() > before; }, 20000)) << "no report";
    const std::string log = LogText();
    const size_t at = log.rfind("WParam: ");
    return at == std::string::npos ? 0 : std::atoi(log.c_str() + at + 8);
  }
  bool Shows(const std::string& text) const { return Shown() == text; }
};

enum class Target { Server, RefusedPort, HttpsToPlainServer, ServerWithCredentials };

struct WebCase {
  const char* name;
  HttpTestServer::Script script;
  int checks = 1;  // the figures below are those after the last check
  int wParam = 2;
  const char* shown = kStartText;
  int requests = 1;  // one request per check
  const char* logLine = "";
  platform::FetchLimits limits = {};
  Target target = Target::Server;
  const char* path = "/news.txt";
  const char* notInLog = nullptr;
};

class WebSourceRows : public TickerWeb, public testing::WithParamInterface<WebCase> {};

TEST_P(WebSourceRows, ReportShownTextRequestsAndLog) {
  const WebCase& row = GetParam();
  HttpTestServer server(row.script);
  Limit(row.limits);
  switch (row.target) {
    case Target::Server: ShowUrl(server.Url(row.path)); break;
    case Target::RefusedPort:
      ShowUrl("http://127.0.0.1:" + std::to_string(HttpTestServer::RefusedPort()) + "/news.txt");
      break;
    case Target::HttpsToPlainServer:
      ShowUrl("https://127.0.0.1:" + std::to_string(server.Port()) + "/news.txt");
      break;
    case Target::ServerWithCredentials:
      ShowUrl("http://ann:secret@127.0.0.1:" + std::to_string(server.Port()) + "/news.txt");
      break;
  }
  int wParam = 0;
  for (int i = 0; i < row.checks; ++i) wParam = Check();
  EXPECT_EQ(wParam, row.wParam);
  EXPECT_TRUE(Shows(row.shown)) << "shows: " << Shown().substr(0, 80);
  if (row.requests >= 0) {
    EXPECT_EQ(server.RequestCount(), row.requests);
  }
  EXPECT_THAT(LogText(), HasSubstr(row.logLine));
  if (row.notInLog) {
    EXPECT_THAT(LogText(), testing::Not(HasSubstr(row.notInLog)));
  }
}

HttpTestServer::Script Always(const HttpResponse& response) {
  return [response](const HttpRequest&) { return response; };
}

// The first check's request gets `first`, later ones `later`.
HttpTestServer::Script FirstThen(const HttpResponse& first, const HttpResponse& later) {
  return [=](const HttpRequest& request) { return request.number == 1 ? first : later; };
}

// 401 until the request carries ann's credentials.
HttpResponse AnnOnly(const HttpRequest& request) {
  if (request.text.find("Authorization: Basic YW5uOnNlY3JldA==\r\n") != std::string::npos) {
    return Ok("", "for ann\n");
  }
  return {401, "WWW-Authenticate: Basic realm=\"news\"\r\n", "who?\n", HttpFault::None};
}

platform::FetchLimits Limits(DWORD timeoutMs, size_t maxBody = size_t{64} << 20,
                             DWORD deadlineMs = 120000) {
  platform::FetchLimits limits;
  limits.timeoutMs = timeoutMs;
  limits.maxBodyBytes = maxBody;
  limits.deadlineMs = deadlineMs;
  return limits;
}

HttpResponse Announcing(long long length) {
  HttpResponse response{200, "", "", HttpFault::StallBody};
  response.announcedLength = length;
  return response;
}

// Ended by the close alone: only the bytes read tell the body's size.
HttpResponse Unannounced(const std::string& body) {
  HttpResponse response = Ok("", body);
  response.announceLength = false;
  return response;
}

HttpResponse Trickling(size_t bytes, const std::string& headers = "", size_t piece = 64) {
  HttpResponse response{200, headers, std::string(bytes, 't'), HttpFault::Trickle};
  response.trickleBytes = piece;
  return response;
}

const std::string kLongHeaders = [] {
  std::string headers = kMonday;
  for (int i = 0; i < 40; ++i) {
    headers.append("X-Filler-").push_back(static_cast<char>('A' + i));
    headers.append(": ").append(70, 'f').append("\r\n");
  }
  return headers;
}();

// The server's answers by path: /loop sends the client back to itself, /old has moved for good.
HttpResponse Redirecting(const HttpRequest& request) {
  if (request.path == "/old") return {301, "Location: /new\r\n", "", HttpFault::None};
  if (request.path == "/loop") return {302, "Location: /loop\r\n", "", HttpFault::None};
  return Ok("", "moved here\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, WebSourceRows,
    testing::Values(
        WebCase{.name = "ARedirectLoopIsOneFailedRequest",
                .script = Redirecting,
                .wParam = 3,
                .logLine = "redirect loop from http://127.0.0.1:",
                .path = "/loop"},
        WebCase{.name = "APermanentRedirectIsFollowedAndTold",
                .script = Redirecting,
                .shown = "moved here ",
                .requests = 2,
                .logLine = "/old has moved for good to http://127.0.0.1:",
                .path = "/old"},
        WebCase{.name = "NoLastModifiedDownloadsAtEveryCheck",
                .script = Always(Ok("", "news\n")),
                .checks = 2,
                .shown = "news ",
                .requests = 2,
                .logLine = "Url header:  LastModified:  (http://127.0.0.1:"},
        WebCase{.name = "TheSameValueDownloadsNothingEvenWithANewBody",
                .script = FirstThen(Ok(kMonday, "first\n"), Ok(kMonday, "second\n")),
                .checks = 2,
                .wParam = 1,
                .shown = "first ",
                .requests = 2,
                .logLine = "Url header:  LastModified:  Mon, 01 Dec 2026 10=00=00 GMT (http"},
        WebCase{.name = "ANewValueDownloads",
                .script = FirstThen(Ok(kMonday, "first\n"), Ok(kTuesday, "second\n")),
                .checks = 2,
                .shown = "second ",
                .requests = 2,
                .logLine = "(LastModified:  Tue, 02 Dec 2026 10=00=00 GMT)"},
        WebCase{.name = "LongHeadersAreReadWhole",
                .script = Always(Ok(kLongHeaders, "long\n")),
                .checks = 2,
                .wParam = 1,
                .shown = "long ",
                .requests = 2},
        WebCase{.name = "NotFoundIsAFailureNotText",
                .script = Always({404, "", "<html>missing</html>\n", HttpFault::None}),
                .wParam = 3,
                .logLine = "GetUrlFileThread Exception: GetFileUrlContents: HTTP status 404 "
                           "for http://127.0.0.1:"},
        WebCase{.name = "ServerErrorIsAFailure",
                .script = Always({500, "", "oops\n", HttpFault::None}),
                .wParam = 3,
                .logLine = "GetFileUrlContents: HTTP status 500 for"},
        WebCase{.name = "AStatusLineWithoutHeaderFieldsIsAnAnswer",
                .script = Always({200, "", "HTTP/1.0 200 OK\r\n\r\nhello", HttpFault::NotHttp}),
                .shown = "hello ",
                .requests = -1},
        WebCase{.name = "ANotModifiedToAPlainRequestIsAFailure",
                .script = Always({304, "", "", HttpFault::None}),
                .wParam = 3,
                .logLine = "GetFileUrlContents: HTTP status 304 for http://127.0.0.1:"},
        WebCase{.name = "AnUnknownRedirectionStatusIsAFailure",
                .script = Always({399, "", "odd\n", HttpFault::None}),
                .wParam = 3,
                .logLine = "GetFileUrlContents: HTTP status 399 for http://127.0.0.1:"},
        WebCase{.name = "CredentialsInTheAddressAnswerTheChallengeAndStayOutOfTheLog",
                .script = AnnOnly,
                .shown = "for ann ",
                .requests = -1,
                .logLine = "Read Url http://ann:***@127.0.0.1:",
                .target = Target::ServerWithCredentials,
                .notInLog = "secret"},
        WebCase{.name = "ACloseWithoutAnswerIsAFailure",
                .script = Always({200, "", "", HttpFault::CloseUnanswered}),
                .wParam = 3,
                .requests = -1,
                .logLine = "GetUrlFileThread Exception: "},
        WebCase{.name = "ARedirectIsFollowed",
                .script =
                    [](const HttpRequest& request) {
                      if (request.path == "/news.txt") return Ok("", "moved here\n");
                      return HttpResponse{302, "Location: /news.txt\r\n", "", HttpFault::None};
                    },
                .shown = "moved here ",
                .requests = 2,
                .path = "/moved"},
        WebCase{.name = "ANulEndsTheText",
                .script = Always(Ok("", std::string("ab\0cd\nef\n", 9))),
                .shown = "ab "},
        WebCase{.name = "AUtf8CharsetIsDecoded",
                .script = Always(Ok("Content-Type: text/plain; charset=utf-8\r\n",
                                    "Caf\xC3\xA9 \xCE\xA9\n")),
                .shown = "Caf\xC3\xA9 \xCE\xA9 "},
        WebCase{.name = "ALatin1CharsetDecidesOverTheBytes",
                .script = Always(Ok("Content-Type: text/plain; charset=iso-8859-1\r\n",
                                    "Caf\xC3\xA9\n")),
                .shown = "Caf\xC3\x83\xC2\xA9 "},
        WebCase{.name = "ABodyOverTheCapIsAFailure",
                .script = Always(Ok("", std::string(5000, 'x'))),
                .wParam = 3,
                .logLine = "GetFileUrlContents: response too large for http://127.0.0.1:",
                .limits = Limits(30000, 1000)},
        WebCase{.name = "AnUnannouncedBodyOneByteOverTheCapIsAFailure",
                .script = Always(Unannounced("1234567\n")),
                .wParam = 3,
                .logLine = "GetFileUrlContents: response too large for http://127.0.0.1:",
                .limits = Limits(30000, 7)},
        WebCase{.name = "AnUnannouncedBodyAtTheCapIsRead",
                .script = Always(Unannounced("123456\n")),
                .shown = "123456 ",
                .limits = Limits(30000, 7)},
        WebCase{.name = "AnAnnouncedOversizedBodyFailsBeforeAnyByteIsRead",
                .script = Always(Announcing(100000000)),
                .wParam = 3,
                .logLine = "/news.txt: 100000000 bytes announced",
                .limits = Limits(5000)},
        WebCase{.name = "ATricklingBodyEndsAtTheDeadline",
                .script = Always(Trickling(100000)),
                .wParam = 3,
                .logLine = "/news.txt: the fetch took longer than 1 s",
                .limits = Limits(30000, size_t{64} << 20, 1000)},
        WebCase{.name = "AResetMidBodyIsAFailure",
                .script = Always({200, "", std::string(200000, 'r'), HttpFault::ResetMidBody}),
                .wParam = 3,
                .requests = -1,
                .logLine = "GetFileUrlContents: Cannot read URL http://127.0.0.1:"},
        WebCase{.name = "ARefusedPortIsAFailure",
                .wParam = 3,
                .requests = 0,
                .logLine = "FileUrlLastModifiedChanged: Cannot open URL http://127.0.0.1:",
                .target = Target::RefusedPort},
        WebCase{.name = "StalledHeadersTimeOut",
                .script = Always({200, "", "x\n", HttpFault::StallHeaders}),
                .wParam = 3,
                .requests = 1,
                .logLine = "FileUrlLastModifiedChanged: Cannot open URL http://127.0.0.1:",
                .limits = Limits(500)},
        WebCase{.name = "AStalledBodyTimesOut",
                .script = Always({200, "", std::string(200000, 's'), HttpFault::StallBody}),
                .wParam = 3,
                .logLine = "GetFileUrlContents: Cannot read URL http://127.0.0.1:",
                .limits = Limits(500)},
        WebCase{.name = "HttpsToAPlainServerIsAFailure",
                .script = Always(Ok("", "plain\n")),
                .wParam = 3,
                .requests = -1,
                .logLine = "FileUrlLastModifiedChanged: Cannot open URL https://127.0.0.1:",
                .target = Target::HttpsToPlainServer}),
    [](const testing::TestParamInfo<WebCase>& info) { return std::string(info.param.name); });

const std::string kTagged = kMonday + "ETag: \"v1\"\r\n";

TEST_F(TickerWeb, EachCheckIsOneConditionalRequestAndA304SendsNoBody) {
  const std::string body(100000, 'n');
  HttpTestServer server([&](const HttpRequest& request) {
    if (request.text.find("If-None-Match: \"v1\"\r\n") != std::string::npos) {
      return HttpResponse{304, kTagged, "", HttpFault::None};
    }
    return Ok(kTagged, body + "\n");
  });
  ShowUrl(server.Url());
  EXPECT_EQ(Check(), 2);
  EXPECT_EQ(Check(), 1);
  ASSERT_EQ(server.RequestCount(), 2);
  ASSERT_TRUE(WaitUntil([&] { return server.AnswersEnded() == 2; }));
  EXPECT_EQ(server.BodyBytesSent(), static_cast<long long>(body.size() + 1)) << "the 304 has none";
  const std::vector<HttpRequest> seen = server.Requests();
  EXPECT_THAT(seen[0].text, testing::Not(HasSubstr("If-")));
  EXPECT_THAT(seen[1].text, HasSubstr("If-Modified-Since: Mon, 01 Dec 2026 10:00:00 GMT\r\n"));
  EXPECT_THAT(seen[1].text, HasSubstr("If-None-Match: \"v1\"\r\n"));
  server.Respond(Ok(kTuesday, "changed\n"));
  EXPECT_EQ(Check(), 2);
  EXPECT_EQ(server.RequestCount(), 3) << "a change is one request";
  EXPECT_TRUE(Shows("changed "));
  EXPECT_EQ(CountOf(LogText(), "Url header:  LastModified: "), 3u);
  EXPECT_EQ(CountOf(LogText(), "Read Url "), 2u);
}

TEST_F(TickerWeb, AServerThatIgnoresConditionsIsNeverReadPastItsHeaders) {
  const size_t size = 200000;
  HttpTestServer server(Always(Trickling(size, kTagged, 4096)));
  ShowUrl(server.Url());
  EXPECT_EQ(Check(), 2);
  EXPECT_EQ(Check(), 1);
  EXPECT_EQ(Check(), 1);
  EXPECT_EQ(server.RequestCount(), 3);
  ASSERT_TRUE(WaitUntil([&] { return server.AnswersEnded() == 3; }));
  EXPECT_LT(server.BodyBytesSent() - static_cast<long long>(size), static_cast<long long>(size / 4))
      << "both unchanged answers were closed unread";
}

class RetryAfterStatuses : public TickerWeb, public testing::WithParamInterface<int> {};

TEST_P(RetryAfterStatuses, DelayTheNextCheckByThatLong) {
  const int status = GetParam();
  Change([](core::TickerSettings& values) {
    values.UseAutoReload = true;
    values.GetFileDelay = 200;
  });
  HttpTestServer server([status](const HttpRequest& request) {
    if (request.number == 1) return HttpResponse{status, "Retry-After: 2\r\n", "busy\n"};
    return Ok(kMonday, "back\n");
  });
  ShowUrl(server.Url());
  EXPECT_EQ(Check(), 3);
  EXPECT_THAT(LogText(), HasSubstr("Web source: next check in 2 s"));
  ASSERT_TRUE(PumpUntil([&] { return Shows("back "); }, 10000));
  const std::vector<HttpRequest> seen = server.Requests();
  EXPECT_GE(seen[1].arrivedAt - seen[0].arrivedAt, 1900u) << "not at GetFileDelay";
  EXPECT_LT(seen[1].arrivedAt - seen[0].arrivedAt, 6000u) << "nor after a longer backoff";
}

INSTANTIATE_TEST_SUITE_P(TooManyRequestsAndUnavailable, RetryAfterStatuses,
                         testing::Values(429, 503));

TEST_F(TickerWeb, AFailedDownloadOfANewValueIsTriedAgainAtTheNextCheck) {
  HttpTestServer server([](const HttpRequest& request) {
    if (request.number == 1) {
      return HttpResponse{200, kMonday, std::string(200000, 'r'), HttpFault::ResetMidBody};
    }
    return Ok(kMonday, "news\n");
  });
  ShowUrl(server.Url());
  EXPECT_EQ(Check(), 3);
  EXPECT_EQ(Check(), 2);
  EXPECT_TRUE(Shows("news "));
  EXPECT_EQ(Check(), 1) << "downloaded once, the value is kept";
}

TEST_F(TickerWeb, TheDeadlineCoversHeadersSentAByteAtATimeAndTheNextCheckStartsAWorker) {
  Limit(Limits(30000, size_t{64} << 20, 1000));
  HttpTestServer server(FirstThen(Trickling(10, kLongHeaders + kLongHeaders, 1), Ok("", "news\n")));
  ShowUrl(server.Url());
  bar->TimerGetFileTimer();
  const std::string failure = "Exception: GetUrlFileThread: Cannot fetch URL " + server.Url() +
                              ": the fetch took longer than 1 s";
  ASSERT_TRUE(PumpUntil([&] { return CountOf(LogText(), failure) == 1; }));
  EXPECT_EQ(Check(), 2);
  EXPECT_TRUE(Shows("news "));
}

TEST_F(TickerWeb, AReportWhileTheOptionsAreOpenArmsNeitherReloadNorHiding) {
  Change([](core::TickerSettings& values) {
    values.UseAutoReload = true;
    values.GetFileDelay = 100;
    values.HideOnTimer = true;
    values.HideTimeDelay = 100;
  });
  HttpTestServer server(Always(Ok("", "news\n")));
  ShowUrl(server.Url());
  bar->TimerGetFileTimer();
  std::thread user([&] {
    WaitUntil([&] { return Reports() == 1; });
    // Ten times the delays: a timer that the report armed would have fired.
    WaitUntil([&] { return CountOf(LogText(), "TimerGetFileTimer") > 1; }, 1000);
    ::PostMessageA(::FindWindowA("TOptionsForm", nullptr), WM_CLOSE, 0, 0);
  });
  bar->aOptionsExecute();
  user.join();
  EXPECT_EQ(CountOf(LogText(), "TimerGetFileTimer"), 2u) << "the first and the closing's";
  EXPECT_FALSE(bar->Minimized());
}

TEST_F(TickerWeb, ACheckDuringAFetchStartsNoSecondWorker) {
  HttpTestServer server(Always({200, "", "held\n", HttpFault::Hold}));
  ShowUrl(server.Url());
  bar->TimerGetFileTimer();
  ASSERT_TRUE(WaitUntil([&] { return server.RequestCount() == 1; }));
  bar->TimerGetFileTimer();
  server.Release();
  ASSERT_TRUE(PumpUntil([&] { return Reports() == 1u; }));
  const std::string log = LogText();
  EXPECT_EQ(log.find("Creating GetUrlFileThread"), log.rfind("Creating GetUrlFileThread"));
  EXPECT_NE(log.find("StartGetUrlFileThread"), log.rfind("StartGetUrlFileThread"));
  EXPECT_TRUE(Shows("held "));
}

TEST_F(TickerWeb, ALocalFileDroppedDuringAFetchStaysShown) {
  HttpTestServer server(Always({200, "", "web text\n", HttpFault::Hold}));
  ShowUrl(server.Url());
  bar->TimerGetFileTimer();
  ASSERT_TRUE(WaitUntil([&] { return server.RequestCount() == 1; }));
  const std::string local = TempFilePath("driftline-web-local.txt");
  WriteWholeFile(local, "local text\n");
  ::SendMessageA(bar->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({local})), 0);
  server.Release();
  ASSERT_TRUE(PumpUntil([&] { return Reports() == 1u; }));
  EXPECT_TRUE(Shows("local text "));
  EXPECT_THAT(LogText(), HasSubstr("Dropped the result for " + server.Url()));
  ::DeleteFileA(local.c_str());
}

TEST_F(TickerWeb, AnAddressGivenDuringAFetchIsCheckedOnceTheFetchEnds) {
  HttpTestServer old(Always({200, "", "old text\n", HttpFault::Hold}));
  HttpTestServer current(Always(Ok("", "new text\n")));
  ShowUrl(old.Url());
  bar->TimerGetFileTimer();
  ASSERT_TRUE(WaitUntil([&] { return old.RequestCount() == 1; }));
  ShowUrl(current.Url());
  bar->TimerGetFileTimer();  // the options dialog's check after Ok
  old.Release();
  EXPECT_TRUE(PumpUntil([&] { return Shows("new text "); }));
}

// The exit handles a report dropped for an address change: it starts no worker to abort.
TEST_F(TickerWeb, AnExitDuringAnAddressChangeStartsNoWorker) {
  HttpTestServer old(Always(Ok("", "old text\n")));
  ShowUrl(old.Url());
  bar->TimerGetFileTimer();
  MSG report{};
  ASSERT_TRUE(WaitUntil([&] {
    return ::PeekMessageA(&report, bar->Handle(), WM_GETURLFILE_DONE, WM_GETURLFILE_DONE,
                          PM_NOREMOVE) != FALSE;
  }));
  ShowUrl(old.Url("/elsewhere.txt"));
  const std::string logFile = bar->LogSink().LogFilePath();
  bar.reset();
  const std::string log = ReadWholeFile(logFile);
  EXPECT_THAT(log, HasSubstr("Dropped the result for " + old.Url()));
  EXPECT_EQ(CountOf(log, "Creating GetUrlFileThread"), 1u);
}

TEST_F(TickerWeb, AForcedReadDownloadsAnUnchangedFileOnce) {
  HttpTestServer server(FirstThen(Ok(kMonday, "first\n"), Ok(kMonday, "second\n")));
  ShowUrl(server.Url());
  EXPECT_EQ(Check(), 2);
  EXPECT_EQ(Check(), 1);
  bar->ForceRead();
  EXPECT_EQ(Check(), 2);
  EXPECT_TRUE(Shows("second "));
  EXPECT_EQ(Check(), 1) << "the read after a forced one is an ordinary one";
}

TEST_F(TickerWeb, ATextThatCouldNotBeShownIsDownloadedAgainAtTheNextCheck) {
  HttpTestServer server(Always(Ok(kMonday, std::string(40u << 20, 'w') + "\n")));
  ShowUrl(server.Url());
  bar->TimerGetFileTimer();
  MSG report{};
  ASSERT_TRUE(WaitUntil(
      [&] {
        return ::PeekMessageA(&report, bar->Handle(), WM_GETURLFILE_DONE, WM_GETURLFILE_DONE,
                              PM_NOREMOVE) != FALSE;
      },
      30000));
  {
    AddressSpaceHog hog(24u << 20);
    ASSERT_TRUE(PumpUntil([&] { return Reports() == 1u; }));
    EXPECT_TRUE(Shows(kStartText)) << "memory ran out while showing it";
  }
  EXPECT_EQ(Check(), 2);
  EXPECT_EQ(Shown().size(), (40u << 20) + 1);
}

// GetFileDelay=1, as an ini file may say: the server is asked once a second, and the log says so.
TEST_F(TickerWeb, AServerIsAskedOnceASecondAtMost) {
  HttpTestServer server(Always(Ok("", "news\n")));
  Limit({}, 1000);
  Change([](core::TickerSettings& values) {
    values.UseAutoReload = true;
    values.GetFileDelay = 1;
  });
  ShowUrl(server.Url());
  ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() >= 3; }));
  EXPECT_GE(server.Requests()[2].arrivedAt - server.Requests()[1].arrivedAt, 950u);
  EXPECT_THAT(LogText(), HasSubstr("GetFileDelay 1 ms is below the floor"));
}

TEST_F(TickerWeb, RedirectsToAnotherHostAreFollowed) {
  HttpTestServer elsewhere(Always(Ok("", "elsewhere\n")));
  HttpTestServer origin([&](const HttpRequest&) {
    const std::string to = "http://localhost:" + std::to_string(elsewhere.Port()) + "/news.txt";
    return HttpResponse{302, "Location: " + to + "\r\n", "", HttpFault::None};
  });
  ShowUrl(origin.Url("/moved"));
  EXPECT_EQ(Check(), 2);
  EXPECT_TRUE(Shows("elsewhere "));
  EXPECT_EQ(elsewhere.RequestCount(), 1);
}

// Certificates are checked wherever the address leads: a server that the system does not trust
// is a failure with the system's reason, never text.
TEST_F(TickerWeb, ASelfSignedCertificateIsAFailureAlsoAfterARedirectFromHttp) {
  TlsTestServer secure;
  const std::string reason = platform::InternetMessage(ERROR_INTERNET_INVALID_CA);
  ShowUrl(secure.Url());
  EXPECT_EQ(Check(), 3);
  EXPECT_THAT(LogText(), HasSubstr("Cannot open URL " + secure.Url() + ": " + reason));
  HttpTestServer origin(Always({302, "Location: " + secure.Url() + "\r\n", "", HttpFault::None}));
  ShowUrl(origin.Url("/moved"));
  EXPECT_EQ(Check(), 3);
  EXPECT_THAT(LogText(), HasSubstr("Cannot open URL " + origin.Url("/moved") + ": " + reason));
  EXPECT_TRUE(Shows(kStartText));
}

TEST_F(TickerWeb, AStrayCompletionMessageIsIgnoredAndTheWorkerStillReports) {
  HttpTestServer server(Always({200, "", "held\n", HttpFault::Hold}));
  ShowUrl(server.Url());
  bar->TimerGetFileTimer();
  ASSERT_TRUE(WaitUntil([&] { return server.RequestCount() == 1; }));
  ::SendMessageA(bar->Handle(), WM_GETURLFILE_DONE, 2, static_cast<LPARAM>(::GetCurrentThreadId()));
  server.Release();
  ASSERT_TRUE(PumpUntil([&] { return Reports() == 2u; }));
  EXPECT_TRUE(Shows("held "));
  EXPECT_THAT(LogText(), HasSubstr("Ignored WM_GETURLFILE_DONE from thread " +
                                   std::to_string(::GetCurrentThreadId())));
}

// Handles messages until the bar has handled a worker's report; the worker's thread id.
DWORD DispatchUntilReport(HWND bar) {
  const DWORD deadline = ::GetTickCount() + 20000;
  while (::GetTickCount() < deadline) {
    MSG message{};
    if (!::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      continue;
    }
    ::DispatchMessageA(&message);
    if (message.hwnd == bar && message.message == WM_GETURLFILE_DONE) {
      return static_cast<DWORD>(message.lParam);
    }
  }
  return 0;
}

// A worker that has reported is still ending when the bar goes: it must not write to the log
// the bar has freed. The race is narrow, hence the runs.
TEST_F(TickerWeb, AnExitRightAfterAReportLeavesTheFreedLogAlone) {
  HttpTestServer server(Always(Ok("", "news\n")));
  Change([](core::TickerSettings& values) { values.HideTrayicon = true; });
  for (int run = 0; run < 50; ++run) {
    ShowUrl(server.Url());
    bar->TimerGetFileTimer();
    const DWORD worker = DispatchUntilReport(bar->Handle());
    ASSERT_NE(worker, 0u) << "run " << run;
    const platform::UniqueHandle thread(::OpenThread(SYNCHRONIZE, FALSE, worker));
    const std::string logFile = bar->LogSink().LogFilePath();
    bar.reset();
    if (thread) ::WaitForSingleObject(thread.get(), 10000);
    const std::string log = ReadWholeFile(logFile);
    ASSERT_EQ(CountOf(log.substr(log.rfind("Driftline closing")), "\n"), 1u)
        << "run " << run << ": a line after the exit";
    bar = std::make_unique<TForm1>(*application);
    bar->LogSink().SetFileLog(true);
  }
}

}  // namespace
