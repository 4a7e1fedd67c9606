// Decoding store files that are not what they claim: each is refused with a reason, never a
// crash.
#include "common/backend/local_store_file.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace tw::common {
namespace {

std::string RefusalOf(const std::string& bytes, DataFormat format) {
  try {
    DecodeLocalStore(bytes, format);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "accepted";
}

TEST(LocalStoreFile, RefusesNestingThatWouldExhaustTheStack) {
  std::string deepCbor(200000, '\x81');  // arrays of one array of one array ...
  deepCbor += '\x01';
  EXPECT_EQ(RefusalOf(deepCbor, DataFormat::Binary), "not a binary store file: nested too deeply");
  std::string deepJson = R"({"version":1,"entries":{"x":)" + std::string(200000, '[') +
                         std::string(200000, ']') + "}}";
  EXPECT_EQ(RefusalOf(deepJson, DataFormat::JSON), "not a JSON store file: nested too deeply");
}

TEST(LocalStoreFile, RefusesWhatIsNotAStore) {
  EXPECT_EQ(RefusalOf(R"({"version":1})", DataFormat::JSON),
            "not a JSON store file: no \"entries\" object");
  EXPECT_NE(RefusalOf("", DataFormat::JSON).find("not a JSON store file: "), std::string::npos);
  // An array header claiming more elements than memory could hold.
  EXPECT_NE(RefusalOf("\x9b\xff\xff\xff\xff\xff\xff\xff\xff", DataFormat::Binary)
                .find("not a binary store file: "),
            std::string::npos);
}

TEST(LocalStoreFile, AnEmptyStoreRoundTripsInBothForms) {
  for (auto format : {DataFormat::JSON, DataFormat::Binary}) {
    EXPECT_TRUE(DecodeLocalStore(EncodeLocalStore({}, format), format).empty());
  }
  EXPECT_EQ(EncodeLocalStore({}, DataFormat::JSON), R"({"version":1,"entries":{}})");
}

// Found by fuzzing: a binary store whose texts are not UTF-8 could be read but, rewritten as
// JSON, every save threw.
TEST(LocalStoreFile, ABinaryStoreWithTextsThatAreNotUtf8IsWrittenAsJson) {
  nlohmann::ordered_json root = {
      {"version", 1},
      {"entries", {{"bad\xff", {{"class", "no::Such\xfe"}, {"fields", {{"a", "\xff"}}}}}}}};
  std::vector<std::uint8_t> cbor = nlohmann::ordered_json::to_cbor(root);
  LocalDatabase store = DecodeLocalStore(std::string(cbor.begin(), cbor.end()), DataFormat::Binary);
  std::string json;
  ASSERT_NO_THROW(json = EncodeLocalStore(store, DataFormat::JSON));
  LocalDatabase reread = DecodeLocalStore(json, DataFormat::JSON);
  ASSERT_EQ(reread.size(), 1u);
  EXPECT_EQ(reread.begin()->first, "bad\xef\xbf\xbd");
  EXPECT_EQ(EncodeLocalStore(reread, DataFormat::JSON), json);
}

}  // namespace
}  // namespace tw::common
