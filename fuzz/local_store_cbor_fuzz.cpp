// Fuzz target for the local store file in its binary (CBOR) form.
#include "local_store_fuzzing.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::DecodeAndReencodeStore(data, size, tw::common::DataFormat::Binary);
  return 0;
}
