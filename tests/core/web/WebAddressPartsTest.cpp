#include "core/web/WebAddressParts.h"

#include <gtest/gtest.h>

#include "TestNames.h"
#include "core/feed/FeedEncoding.h"
#include "core/web/PlainUri.h"

namespace core {
namespace {

struct PartsCase {
  const char* what;
  const char* address;
  const char* parts;  // user|password|host|port|object, or "" when it does not split
  const char* shown;
};

class AwkwardAddress : public testing::TestWithParam<PartsCase> {};

TEST_P(AwkwardAddress, SendsItsPartsAndLogsNoPassword) {
  const std::optional<WebAddressParts> parts = SplitWebAddress(GetParam().address);
  const std::string described = parts ? parts->user + "|" + parts->password + "|" + parts->host +
                                            "|" + std::to_string(parts->port) + "|" + parts->object
                                      : "";
  EXPECT_EQ(described, GetParam().parts);
  EXPECT_EQ(AddressForLog(GetParam().address), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AwkwardAddress,
    testing::Values(
        PartsCase{"an at sign in the password", "http://ann:p@ss@host/a", "ann|p@ss|host|80|/a",
                  "http://ann:***@host/a"},
        PartsCase{"a slash in the password", "http://ann:pa/ss@host/news.txt",
                  "ann|pa/ss|host|80|/news.txt", "http://ann:***@host/news.txt"},
        PartsCase{"a query a fragment and an at sign in it", "https://ann:p?w#d@x@host:81/x?y#z",
                  "ann|p?w#d@x|host|81|/x?y", "https://ann:***@host:81/x?y#z"},
        PartsCase{"an escaped at sign", "http://ann:p%40ss@host", "ann|p@ss|host|80|/",
                  "http://ann:***@host"},
        PartsCase{"several at signs", "http://a@b:c@d@[::1]:8/", "a@b|c@d|::1|8|/",
                  "http://a@b:***@[::1]:8/"},
        PartsCase{"a port and an at sign in the path", "http://host:8080/a@b:c",
                  "||host|8080|/a@b:c", "http://host:8080/a@b:c"},
        PartsCase{"no port", "http://ann:pw@host:http/x", "", "http://***@host:http/x"},
        PartsCase{"a scheme in capitals", "HTTPS://ann:pw@Host/x", "ann|pw|Host|443|/x",
                  "HTTPS://ann:***@Host/x"}),
    testing_names::FromWhat());

struct UriCase {
  const char* what;
  const char* link;
  const char* uri;
};

class LinkForTheShell : public testing::TestWithParam<UriCase> {};

TEST_P(LinkForTheShell, IsAPlainUri) {
  EXPECT_EQ(PlainUri(GetParam().link), GetParam().uri);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkForTheShell,
    testing::Values(
        UriCase{"a quote and blanks", "http://a.example/\" --new-window \"x",
                "http://a.example/%22%20--new-window%20%22x"},
        UriCase{"utf-8 beyond ascii", "http://a.example/K\xC3\xB6ln", "http://a.example/K%C3%B6ln"},
        UriCase{"escapes stay but not a lone percent", "http://a.example/%2F%c3?100%&%4g",
                "http://a.example/%2F%c3?100%25&%254g"},
        UriCase{"the other unsafe characters", "http://a.example/<>\\^`{|}\t\x7F",
                "http://a.example/%3C%3E%5C%5E%60%7B%7C%7D%09%7F"}),
    testing_names::FromWhat());

}  // namespace
}  // namespace core
