// Linked into every test program: the program checks that it is the build it
// was made for and, when the test run names a pointer size in
// NORVANE_EXPECT_POINTER_BYTES, that it has that size. A 32-bit test run
// handed 64-bit programs by mistake then fails instead of passing quietly.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

TEST(TestProgram, PointerSizeIsTheOneExpected) {
  EXPECT_EQ(sizeof(void*), static_cast<size_t>(NORVANE_BUILD_POINTER_BYTES));
  const char* expected = std::getenv("NORVANE_EXPECT_POINTER_BYTES");
  if (expected && *expected)
    EXPECT_EQ(std::to_string(sizeof(void*)), expected) << "this test run expects other programs";
  std::printf("Pointer size: %u bytes\n", static_cast<unsigned>(sizeof(void*)));
}
