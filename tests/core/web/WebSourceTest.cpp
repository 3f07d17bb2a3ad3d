#include "core/web/WebSource.h"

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
                    StatusLineCase{"HTTP/1.0 200 OK\r\n\r\n", 200},
                    StatusLineCase{"HTTP/1.0 200 OK", std::nullopt},
                    StatusLineCase{"HTTP/0.9 200 OK\r\nA: b\r\n", std::nullopt},
                    StatusLineCase{"news\r\nHTTP/1.1 200 OK\r\nA: b\r\n", std::nullopt},
                    StatusLineCase{"HTTP/1.1 2000 OK\r\nA: b\r\n", std::nullopt},
                    StatusLineCase{"HTTP/1.1 20 OK\r\nA: b\r\n", std::nullopt},
                    StatusLineCase{"HTTP/x 200 OK\r\nA: b\r\n", std::nullopt},
                    StatusLineCase{"http/1.1 200 OK\r\nA: b\r\n", std::nullopt},
                    StatusLineCase{"", std::nullopt}));

const Validators kMonday{"Mon, 01 Dec 2026 10:00:00 GMT", ""};
const Validators kTuesday{"Tue, 02 Dec 2026 10:00:00 GMT", ""};
const Validators kTagA{"Mon, 01 Dec 2026 10:00:00 GMT", "\"a\""};
const Validators kTagB{"Mon, 01 Dec 2026 10:00:00 GMT", "\"b\""};

struct AnswerCase {
  const char* what;
  WebRequest request;
  std::optional<int> status;
  Validators seen;
  WebAnswer answer;
};

class ConditionalAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(ConditionalAnswer, DownloadsOnlyWhatMayHaveChanged) {
  const AnswerCase& row = GetParam();
  EXPECT_EQ(AnswerTo(row.request, row.status, row.seen), row.answer) << row.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConditionalAnswer,
    testing::Values(
        AnswerCase{"304 to a conditional request", {"u", kMonday}, 304, {}, WebAnswer::Unchanged},
        AnswerCase{"304 to an unconditional request", {"u", {}}, 304, {}, WebAnswer::Failed},
        AnswerCase{"304 to a forced read", {"u", kMonday, true}, 304, {}, WebAnswer::Failed},
        AnswerCase{"200, the same value", {"u", kMonday}, 200, kMonday, WebAnswer::Unchanged},
        AnswerCase{"200, a new value", {"u", kMonday}, 200, kTuesday, WebAnswer::NewText},
        AnswerCase{"200, the first check", {"u", {}}, 200, kMonday, WebAnswer::NewText},
        AnswerCase{"200, no validators at all", {"u", {}}, 200, {}, WebAnswer::NewText},
        AnswerCase{"200, the same ETag", {"u", kTagA}, 200, {"", "\"a\""}, WebAnswer::Unchanged},
        AnswerCase{"200, a new ETag decides", {"u", kTagA}, 200, kTagB, WebAnswer::NewText},
        AnswerCase{"204, the same value", {"u", kMonday}, 204, kMonday, WebAnswer::Unchanged},
        AnswerCase{"200, forced", {"u", kMonday, true}, 200, kMonday, WebAnswer::NewText},
        AnswerCase{"no status line", {"u", kMonday}, std::nullopt, kTuesday, WebAnswer::Failed},
        AnswerCase{"404", {"u", kMonday}, 404, kTuesday, WebAnswer::Failed},
        AnswerCase{"302 not followed", {"u", {}}, 302, {}, WebAnswer::Failed}));

struct ConditionsCase {
  WebRequest request;
  const char* headers;
};

class Conditions : public testing::TestWithParam<ConditionsCase> {};

TEST_P(Conditions, AskOnlyForWhatIsKept) {
  EXPECT_EQ(ConditionalHeaders(GetParam().request), GetParam().headers);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Conditions,
    testing::Values(ConditionsCase{{"u", kTagA},
                                   "If-Modified-Since: Mon, 01 Dec 2026 10:00:00 GMT\r\n"
                                   "If-None-Match: \"a\"\r\n"},
                    ConditionsCase{{"u", kMonday},
                                   "If-Modified-Since: Mon, 01 Dec 2026 10:00:00 GMT\r\n"},
                    ConditionsCase{{"u", {"", "W/\"x\""}}, "If-None-Match: W/\"x\"\r\n"},
                    ConditionsCase{{"u", {}}, ""}, ConditionsCase{{"u", kTagA, true}, ""}));

TEST(Validators, AreTheFirstValuesWithoutBlanks) {
  EXPECT_EQ(ValidatorsOf("HTTP/1.1 200 OK\r\nETag:  \"x\" \r\nlast-modified: Mon\r\nETag: y\r\n"),
            (Validators{"Mon", "\"x\""}));
}

WebResult Result(WebStatus status, const std::string& address, const std::string& lastModified,
                 bool forced = false) {
  WebResult result;
  result.status = status;
  result.address = address;
  result.validators.lastModified = lastModified;
  result.forced = forced;
  return result;
}

TEST(WebSourceState, KeepsANewValueOnlyOnceItsDownloadSucceeded) {
  WebSourceState state;
  EXPECT_EQ(state.NextRequest("u").validators.lastModified, "");
  state.Finished(Result(WebStatus::Failed, "u", " a"));
  EXPECT_EQ(state.NextRequest("u").validators.lastModified, "")
      << "a failed download is tried again";
  state.Finished(Result(WebStatus::NewLines, "u", " a"));
  EXPECT_EQ(state.NextRequest("u").validators.lastModified, " a");
  state.Finished(Result(WebStatus::Unchanged, "u", ""));
  EXPECT_EQ(state.NextRequest("u").validators.lastModified, " a");
}

TEST(WebSourceState, ANewAddressForgetsTheValueAndALateResultOfTheOldOneIsNotKept) {
  WebSourceState state;
  state.NextRequest("u");
  state.Finished(Result(WebStatus::NewLines, "u", " a"));
  EXPECT_EQ(state.NextRequest("v").validators.lastModified, "");
  state.Finished(Result(WebStatus::NewLines, "u", " late"));
  EXPECT_EQ(state.NextRequest("v").validators.lastModified, "");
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
