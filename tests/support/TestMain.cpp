#include <gtest/gtest.h>

#include "engine/core/Debug.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Log lines are checked through listeners; echoing them would bury the test output.
  lm::Debug::SetEcho(false);
  return RUN_ALL_TESTS();
}
