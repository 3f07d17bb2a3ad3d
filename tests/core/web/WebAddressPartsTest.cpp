#include "core/web/WebAddressParts.h"

#include <gtest/gtest.h>

#include "TestNames.h"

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
        PartsCase{"a query and a fragment sign in it", "https://ann:p?w#d@host:81/x?y#z",
                  "ann|p?w#d|host|81|/x?y", "https://ann:***@host:81/x?y#z"},
        PartsCase{"an escaped at sign", "http://ann:p%40ss@host", "ann|p@ss|host|80|/",
                  "http://ann:***@host"},
        PartsCase{"several at signs", "http://a@b:c@d@[::1]:8/", "a@b|c@d|::1|8|/",
                  "http://a@b:***@[::1]:8/"},
        PartsCase{"an at sign in the path only", "https://social.example/@ann.rss",
                  "||social.example|443|/@ann.rss", "https://social.example/@ann.rss"},
        PartsCase{"a port and an at sign in the path", "http://host:8080/a@b:c",
                  "||host|8080|/a@b:c", "http://host:8080/a@b:c"},
        PartsCase{"not http", "ftp://ann:pw@host/x", "", "ftp://***@host/x"},
        PartsCase{"no port", "http://ann:pw@host:http/x", "", "http://***@host:http/x"}),
    testing_names::FromWhat());

}  // namespace
}  // namespace core
