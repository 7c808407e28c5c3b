// The C++ tests' main: GoogleTest's own run, which passes when no test is
// selected (a filter that names none, a source left out of the build); here
// such a run fails, so that a stage never passes having run nothing.
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
    std::fprintf(stderr, "%s: no test ran\n", argv[0]);
    return 1;
  }
  return status;
}
