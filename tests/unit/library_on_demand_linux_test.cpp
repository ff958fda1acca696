// Libraries opened on first use: a missing library or function is an error that names it, for the
// feature to pass on, never a crash at the first call.

#include "platform/library_on_demand.h"

#include <gtest/gtest.h>

#include <cstring>

namespace balcora::platform {
namespace {

TEST(LibraryOnDemand, FindsAFunctionOfAPresentLibrary) {
  LibraryOnDemand library("libc.so.6");
  const auto length = BALCORA_LIBRARY_FUNCTION(library, strlen);
  ASSERT_TRUE(library.ok()) << library.error();
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("balcão"), std::strlen("balcão"));
}

TEST(LibraryOnDemand, AMissingLibraryOrFunctionIsAnErrorNamingIt) {
  LibraryOnDemand absent("libbalcora-absent.so.1");
  EXPECT_EQ(absent.symbol("anything"), nullptr);
  EXPECT_FALSE(absent.ok());
  EXPECT_EQ(absent.error().rfind("libbalcora-absent.so.1 could not be loaded: ", 0), 0u) << absent.error();

  LibraryOnDemand present("libc.so.6");
  EXPECT_EQ(present.symbol("balcora_no_such_function"), nullptr);
  EXPECT_NE(present.symbol("strlen"), nullptr);
  EXPECT_EQ(present.error(), "libc.so.6 has no balcora_no_such_function");
}

}  // namespace
}  // namespace balcora::platform
