#include "core/sources/ListedSources.h"

#include <gtest/gtest.h>

#include "TestNames.h"
#include "core/sources/SourceAddress.h"

namespace core {
namespace {

struct ListCase {
  const char* what;
  bool fromWeb;
  std::vector<std::string> addresses;  // named "A", "B", ... in order
  std::string kept;                    // the names kept
  std::vector<std::string> log;
};
class ListedSourcesRules : public testing::TestWithParam<ListCase> {};

TEST_P(ListedSourcesRules, DropAndFold) {
  std::vector<SourceEntry> entries;
  for (const std::string& address : GetParam().addresses)
    entries.push_back({std::string(1, static_cast<char>('A' + entries.size())), address});
  const ListedSources listed = SourcesOfList(entries, GetParam().fromWeb);
  std::string kept;
  for (const SourceEntry& source : listed.sources) kept += source.name;
  EXPECT_EQ(kept, GetParam().kept);
  EXPECT_EQ(listed.log, GetParam().log);
}

std::string Dropped(const std::string& shown) {
  return "Sources: dropped " + shown + " from a list on the web: only web addresses are followed";
}
std::string Once(const std::string& shown) {
  return "Sources: " + shown + " is listed more than once; checked once as A";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ListedSourcesRules, testing::Values(
    ListCase{"A web list drops a path", true, {"C:\\n.txt"}, "", {Dropped("C:\\n.txt")}},
    ListCase{"A web list drops a share", true, {"\\\\h\\s\\n"}, "", {Dropped("\\\\h\\s\\n")}},
    ListCase{"A web list drops a file address", true, {"file:///n"}, "", {Dropped("file:///n")}},
    ListCase{"A web list drops javascript", true, {"javascript:x"}, "", {Dropped("javascript:x")}},
    ListCase{"A web list drops ftp masked", true, {"ftp://u:p@h/"}, "", {Dropped("ftp://***@h/")}},
    ListCase{"A web list drops an empty address", true, {""}, "", {Dropped("")}},
    ListCase{"An address of 100 KB is dropped", true, {"http://h/" + std::string(102391, 'a')}, "",
             {"Sources: dropped an address of 102400 bytes: too long"}},
    ListCase{"The longest address stays", false, {"http://h/" + std::string(2074, 'a')}, "A", {}},
    ListCase{"A local list keeps a path", false, {"C:\\n.txt"}, "A", {}},
    ListCase{"Host case folds", true, {"http://u:p@Host/a", "http://u:p@host/a"}, "A",
             {Once("http://u:***@Host/a")}},
    ListCase{"Scheme case folds", true, {"http://h/a", "HTTP://h/a"}, "A", {Once("http://h/a")}},
    ListCase{"Path case tells sources apart", true, {"http://h/A", "http://h/a"}, "AB", {}},
    ListCase{"Three copies log once", false, {"C:\\n", "C:\\n", "C:\\n"}, "A", {Once("C:\\n")}}),
    testing_names::FromWhat());

TEST(SourceNameOf, IsTheHostOrFileNeverAPassword) {
  const std::pair<std::string_view, std::string_view> rows[] = {
      {"https://u:p@news.example/a", "news.example"}, {"http://h:8080/a", "h:8080"},
      {"http://h:80/a", "h:80"}, {"http://h:pa/8@h/a", "h"}, {"http://[::1]:81/a", "[::1]:81"},
      {"file:///C:/f/n.xml", "n.xml"}, {"C:\\f\\", "C:\\f\\"}, {"ftp://u:p@h", "***@h"}};
  for (const auto& [address, name] : rows) EXPECT_EQ(SourceNameOf(address), name) << address;
}
// clang-format on

}  // namespace
}  // namespace core

namespace core {
namespace {

// What the Sources dialog takes from its address field; "!" and the start of the refusal.
TEST(SourceAddressTyped, TakesAddressesAndFilesAndRefusesTheRest) {
  const auto exists = [](const std::string& path) { return path == "C:\\news.txt"; };
  const std::pair<std::string_view, std::string_view> rows[] = {
      {" 127.0.0.1:8765/feed.xml ", "http://127.0.0.1:8765/feed.xml"},
      {"HTTPS://h/a", "HTTPS://h/a"},
      {"C:\\news.txt", "C:\\news.txt"},
      {"C:\\none.txt", "!\"C:\\none.txt\" is neither"},
      {"D:/none.txt", "!\"D:/none.txt\" is neither"},
      {"this is not an address", "!\"this is not an address\" is neither"},
      {"h:http/x", "!\"h:http/x\" is neither"},
      {"", "!Type the address"}};
  for (const auto& [typed, expected] : rows) {
    const TypedAddress got = SourceAddressTyped(typed, exists);
    const std::string shown = got.refusal.empty() ? got.address : "!" + got.refusal;
    EXPECT_EQ(shown.substr(0, expected.size()), expected) << typed;
  }
  const std::vector<SourceEntry> list{{"A", "http://Host/a"}, {"B", "C:\\b"}};
  EXPECT_EQ(SameSourceAt(list, "http://host/a"), 0u);
  EXPECT_EQ(SameSourceAt(list, "http://host/a", 0), std::nullopt) << "the entry edited";
  EXPECT_EQ(SameSourceAt(list, "http://host/A"), std::nullopt);
}

}  // namespace
}  // namespace core
