// Digests as lowercase hexadecimal.
#include "common/backend/hash_util.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace tw::common {
namespace {

TEST(HashUtil, Md5GivesThirtyTwoLowercaseHexDigits) {
  EXPECT_EQ(HashUtil::GenerateHashString("MD5", ""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(HashUtil::GenerateHashString("MD5", "The quick brown fox jumps over the lazy dog"),
            "9e107d9d372bb6826bd81d3542a419d6");
  // The digest is taken over the bytes, so the expected value holds only while this source file
  // stays encoded as UTF-8.
  std::string utf8 = HashUtil::GenerateHashString("MD5", "Grüße, Tilewarden!");
  EXPECT_EQ(utf8, "a504a6d3b122df088b8a94b23da898bc");
  // regex_match must cover the whole string, so this checks the length as well as the lowercase
  // digits.
  EXPECT_TRUE(std::regex_match(utf8, std::regex("[0-9a-f]{32}")));
}

TEST(HashUtil, OtherAlgorithmsAndUnknownOnes) {
  EXPECT_EQ(HashUtil::GenerateHashString("SHA256", "abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // An unknown algorithm name throws, so a caller never gets an empty digest for it.
  EXPECT_THROW(HashUtil::GenerateHashString("NO-SUCH-DIGEST", "abc"), std::invalid_argument);
}

}  // namespace
}  // namespace tw::common
