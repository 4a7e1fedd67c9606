// Address helpers: redaction of secrets, the http(s) check and component escaping.
#include "platform/http/url.hpp"

#include <gtest/gtest.h>

namespace tw::platform {
namespace {

// The tests check URL helpers as plain text in, text out, mostly from tables of cases. RedactUrl
// masks secret values inside an address, while UrlSecrets collects such values so that
// ScrubSecrets can remove them from other text, such as an error message. The remaining tests
// cover the check that an address is usable for HTTP and the escaping of a single component.
struct RedactionCase {
  std::string url;
  std::string redacted;
};

class RedactUrlTest : public ::testing::TestWithParam<RedactionCase> {};

TEST_P(RedactUrlTest, HidesSecretValuesAndKeepsTheRest) {
  EXPECT_EQ(RedactUrl(GetParam().url), GetParam().redacted);
}

// Parameter names match without regard to case, and values in the fragment are masked like those
// in the query. An empty secret value becomes *** too, so the output does not reveal that it was
// empty. Of the user information only the password is hidden, and "auth=" within the path is left
// alone because it is no parameter.
INSTANTIATE_TEST_SUITE_P(
    Cases, RedactUrlTest,
    ::testing::Values(RedactionCase{"https://db.example/Config.json?auth=eyJ.abc.def",
                                    "https://db.example/Config.json?auth=***"},
                      RedactionCase{"https://a.example/signup?key=K123&lang=en",
                                    "https://a.example/signup?key=***&lang=en"},
                      RedactionCase{"http://h/p?x=1&access_token=t&idToken=u&API-KEY=v",
                                    "http://h/p?x=1&access_token=***&idToken=***&API-KEY=***"},
                      RedactionCase{"http://user:hunter2@h/p", "http://user:***@h/p"},
                      RedactionCase{"http://h/cb#access_token=t&state=s",
                                    "http://h/cb#access_token=***&state=s"},
                      RedactionCase{"http://h/p?auth=", "http://h/p?auth=***"},
                      RedactionCase{"http://h/path/auth=notaquery", "http://h/path/auth=notaquery"},
                      RedactionCase{"http://h/p?flag&page=2", "http://h/p?flag&page=2"},
                      RedactionCase{"", ""}));

TEST(UrlSecrets, FindsRawAndUnescapedValuesSoErrorTextsCanBeScrubbed) {
  auto secrets = UrlSecrets("http://h/p?auth=a%2Bb&page=2");
  // %2B is an escaped plus sign, so one parameter yields two spellings, raw first. A message may
  // quote either, and both must be replaced; page is not a secret and is not listed.
  EXPECT_EQ(secrets, (std::vector<std::string>{"a%2Bb", "a+b"}));
  EXPECT_EQ(ScrubSecrets("token a+b rejected (a%2Bb)", secrets), "token *** rejected (***)");
}

// An empty secret would match at every position, so it has to be skipped.
TEST(ScrubSecrets, ReplacesEveryOccurrenceAndIgnoresEmptySecrets) {
  EXPECT_EQ(ScrubSecrets("tok tok", {"tok", ""}), "*** ***");
  // A secret that occurs in the replacement text itself must not loop forever.
  EXPECT_EQ(ScrubSecrets("*", {"*"}), "***");
}

struct UrlCheckCase {
  std::string url;
  bool wellFormed;
};

class HttpUrlCheckTest : public ::testing::TestWithParam<UrlCheckCase> {};

TEST_P(HttpUrlCheckTest, AcceptsOnlyAbsoluteHttpAddressesWithAHost) {
  std::string why;
  EXPECT_EQ(IsWellFormedHttpUrl(GetParam().url, &why), GetParam().wellFormed) << GetParam().url;
  // The reason must be filled in exactly when the address is rejected, and stay empty when it is
  // accepted.
  EXPECT_EQ(why.empty(), GetParam().wellFormed) << why;
}

// The scheme is accepted in capitals, and a port, path or query may follow the host. A missing
// scheme, a different scheme, an empty host and a space in the host are each rejected.
INSTANTIATE_TEST_SUITE_P(Cases, HttpUrlCheckTest,
                         ::testing::Values(UrlCheckCase{"https://db.example.com", true},
                                           UrlCheckCase{"http://127.0.0.1:8080/base?ns=x", true},
                                           UrlCheckCase{"HTTPS://Example.com/", true},
                                           UrlCheckCase{"", false},
                                           UrlCheckCase{"ftp://files.example.com", false},
                                           UrlCheckCase{"file:///etc/passwd", false},
                                           UrlCheckCase{"db.example.com/path", false},
                                           UrlCheckCase{"http://", false},
                                           UrlCheckCase{"http://exa mple.com", false}));

TEST(EscapeUrlComponent, EncodesEverythingButUnreservedCharacters) {
  EXPECT_EQ(EscapeUrlComponent("tw1-defs_main.~0"), "tw1-defs_main.~0");
  // A space becomes %20 rather than a plus sign, and the percent sign is escaped itself, so text
  // that already looks escaped survives a round trip.
  EXPECT_EQ(EscapeUrlComponent("a b/c?d&e%"), "a%20b%2Fc%3Fd%26e%25");
  // Escaping works on bytes: this letter takes two in UTF-8, C3 and A9, and each gets its own
  // escape.
  EXPECT_EQ(EscapeUrlComponent("é"), "%C3%A9");
}

}  // namespace
}  // namespace tw::platform
