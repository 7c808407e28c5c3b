// The C++ tests' main: GoogleTest's own run, which passes when no test is
// selected (a filter that names none, a source left out of the build) or
// when every test selected skips itself; here such a run fails, so that a
// stage never passes having run nothing.
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Why a run checked nothing, or null when some test ran.
const char* nothingRan(const testing::UnitTest& run) {
  if (run.test_to_run_count() == 0) return "no test ran";
  if (run.skipped_test_count() == run.test_to_run_count()) return "every test selected skipped";
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  if (const char* why = nothingRan(*testing::UnitTest::GetInstance())) {
    std::fprintf(stderr, "%s: %s\n", argv[0], why);
    return 1;
  }
  return status;
}
