#include "core/WebSource.h"

#include <gtest/gtest.h>

namespace core {
namespace {

struct HeaderCase {
  const char* headers;
  const char* lastModified;
};

class LastModifiedParse : public testing::TestWithParam<HeaderCase> {};

TEST_P(LastModifiedParse, TakesTheFirstMatchingLineInTheLoggedForm) {
  EXPECT_EQ(LastModifiedOf(GetParam().headers), GetParam().lastModified);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LastModifiedParse,
    testing::Values(
        HeaderCase{"HTTP/1.1 200 OK\r\nLast-Modified: Mon, 01 Dec 2026 10:00:00 GMT\r\n\r\n",
                   " Mon, 01 Dec 2026 10=00=00 GMT"},
        HeaderCase{"HTTP/1.1 200 OK\r\nlast-MODIFIED:x\r\nLast-Modified: y\r\n", "x"},
        HeaderCase{"HTTP/1.1 200 OK\r\nX-Last-Modified: no\r\nContent-Length: 3\r\n", ""},
        HeaderCase{"HTTP/1.1 200 OK\nLast-Modified:  a:b \n", "  a=b "},
        HeaderCase{"Last-Modified", ""}, HeaderCase{"", ""}));

struct AddressCase {
  const char* url;
  const char* shown;
};

class AddressInTheLog : public testing::TestWithParam<AddressCase> {};

TEST_P(AddressInTheLog, ShowsNoPassword) {
  EXPECT_EQ(AddressForLog(GetParam().url), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddressInTheLog,
    testing::Values(AddressCase{"http://ann:secret@host/a.txt", "http://ann:***@host/a.txt"},
                    AddressCase{"https://ann:p@ss:w@host:81/a", "https://ann:***@host:81/a"},
                    AddressCase{"http://ann:secret@host", "http://ann:***@host"},
                    AddressCase{"http://ann@host/a", "http://ann@host/a"},
                    AddressCase{"http://host/a?to=x:y@z", "http://host/a?to=x:y@z"},
                    AddressCase{"http://host:8080/a", "http://host:8080/a"},
                    AddressCase{"not an address", "not an address"}));

struct StatusLineCase {
  const char* headers;
  std::optional<int> status;
};

class StatusLine : public testing::TestWithParam<StatusLineCase> {};

TEST_P(StatusLine, OnlyARealStatusLineHasAStatus) {
  EXPECT_EQ(StatusOf(GetParam().headers), GetParam().status) << GetParam().headers;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StatusLine,
    testing::Values(StatusLineCase{"HTTP/1.1 200 OK\r\nA: b\r\n", 200},
                    StatusLineCase{"HTTP/1.0 304 Not Modified\r\nA: b\r\n\r\n", 304},
                    StatusLineCase{"HTTP/2 204\r\nA: b\r\n", 204},
                    StatusLineCase{"HTTP/1.1 399\nA: b", 399},
                    StatusLineCase{"HTTP/1.0 200 OK\r\n\r\n", std::nullopt},
                    StatusLineCase{"HTTP/1.0 200 OK", std::nullopt},
                    StatusLineCase{"HTTP/0.9 200 OK\r\nA: b\r\n", std::nullopt},
                    StatusLineCase{"news\r\nHTTP/1.1 200 OK\r\nA: b\r\n", std::nullopt},
                    StatusLineCase{"HTTP/1.1 2000 OK\r\nA: b\r\n", std::nullopt},
                    StatusLineCase{"HTTP/1.1 20 OK\r\nA: b\r\n", std::nullopt},
                    StatusLineCase{"HTTP/x 200 OK\r\nA: b\r\n", std::nullopt},
                    StatusLineCase{"http/1.1 200 OK\r\nA: b\r\n", std::nullopt},
                    StatusLineCase{"", std::nullopt}));

struct DecisionCase {
  const char* what;
  WebRequest request;
  std::optional<std::string> seen;
  bool download;
};

class DownloadDecision : public testing::TestWithParam<DecisionCase> {};

TEST_P(DownloadDecision, DownloadsOnlyWhatMayHaveChanged) {
  EXPECT_EQ(ShouldDownload(GetParam().request, GetParam().seen), GetParam().download)
      << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DownloadDecision,
    testing::Values(DecisionCase{"the same value", {"u", " a", false}, " a", false},
                    DecisionCase{"a new value", {"u", " a", false}, " b", true},
                    DecisionCase{"the first check", {"u", "", false}, " a", true},
                    DecisionCase{"no Last-Modified", {"u", "", false}, "", true},
                    DecisionCase{"headers unreadable", {"u", " a", false}, std::nullopt, true},
                    DecisionCase{"a forced read", {"u", " a", true}, " a", true}));

WebResult Result(WebStatus status, const std::string& address, const std::string& lastModified,
                 bool forced = false) {
  WebResult result;
  result.status = status;
  result.address = address;
  result.lastModified = lastModified;
  result.forced = forced;
  return result;
}

TEST(WebSourceState, KeepsANewValueOnlyOnceItsDownloadSucceeded) {
  WebSourceState state;
  EXPECT_EQ(state.NextRequest("u").lastModified, "");
  state.Finished(Result(WebStatus::Failed, "u", " a"));
  EXPECT_EQ(state.NextRequest("u").lastModified, "") << "a failed download is tried again";
  state.Finished(Result(WebStatus::NewLines, "u", " a"));
  EXPECT_EQ(state.NextRequest("u").lastModified, " a");
  state.Finished(Result(WebStatus::Unchanged, "u", ""));
  EXPECT_EQ(state.NextRequest("u").lastModified, " a");
}

TEST(WebSourceState, ANewAddressForgetsTheValueAndALateResultOfTheOldOneIsNotKept) {
  WebSourceState state;
  state.NextRequest("u");
  state.Finished(Result(WebStatus::NewLines, "u", " a"));
  EXPECT_EQ(state.NextRequest("v").lastModified, "");
  state.Finished(Result(WebStatus::NewLines, "u", " late"));
  EXPECT_EQ(state.NextRequest("v").lastModified, "");
  EXPECT_FALSE(ResultStillWanted(Result(WebStatus::NewLines, "u", ""), true, "v"));
  EXPECT_FALSE(ResultStillWanted(Result(WebStatus::NewLines, "v", ""), false, "v"));
  EXPECT_TRUE(ResultStillWanted(Result(WebStatus::NewLines, "v", ""), true, "v"));
}

TEST(WebSourceState, AForcedReadIsUsedOnceAndAgainAfterItFailed) {
  WebSourceState state;
  state.ForceDownload();
  EXPECT_TRUE(state.NextRequest("u").forced);
  EXPECT_FALSE(state.NextRequest("u").forced);
  state.ForceDownload();
  const WebRequest forced = state.NextRequest("u");
  state.Finished(Result(WebStatus::Failed, "u", "", forced.forced));
  EXPECT_TRUE(state.NextRequest("u").forced);
}

}  // namespace
}  // namespace core
