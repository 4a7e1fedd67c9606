// Libraries opened when first needed: found functions work, and a missing library or function is
// named in the error.
#include "engine/runtime_library.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace tw::engine {
namespace {

// Opens real and made-up libraries by name and looks up functions through Find, which fills a
// typed function pointer or leaves it null. Failures are not thrown: they collect in error(),
// which stays empty while lookups succeed.
TEST(RuntimeLibraryTest, FindsTheFunctionsOfAnOpenedLibrary) {
  RuntimeLibrary library("libc.so.6", "the C library could not be loaded");
  size_t (*length)(const char*) = nullptr;
  library.Find(length, "strlen");
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("four"), 4u);
  EXPECT_EQ(library.error(), "");
}

TEST(RuntimeLibraryTest, NamesTheFirstMissingFunction) {
  RuntimeLibrary library("libc.so.6", "the C library could not be loaded");
  void (*missing)() = nullptr;
  void (*other)() = nullptr;
  library.Find(missing, "tw_no_such_function");
  // A second failure, to show that error() keeps naming the first.
  library.Find(other, "tw_no_other_function");
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(library.error(),
            "the C library could not be loaded: libc.so.6 has no tw_no_such_function");
}

TEST(RuntimeLibraryTest, ALibraryThatDoesNotOpenFindsNothingAndSaysWhy) {
  RuntimeLibrary library("libtw-no-such-library.so.9", "the sound library could not be loaded");
  // Starts non-null, so the null check below proves that Find itself cleared the pointer.
  void (*function)() = reinterpret_cast<void (*)()>(&std::strlen);
  library.Find(function, "strlen");
  EXPECT_EQ(function, nullptr);
  // rfind with position 0 matches only at the start, so this tests the prefix; the rest of the
  // message is checked just for the library's name.
  EXPECT_EQ(library.error().rfind("the sound library could not be loaded: ", 0), 0u)
      << library.error();
  EXPECT_NE(library.error().find("libtw-no-such-library.so.9"), std::string::npos);
}

}  // namespace
}  // namespace tw::engine
