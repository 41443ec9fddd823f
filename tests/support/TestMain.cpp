// The main of every test binary: the tests read the source tree's assets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/resources/AssetsDir.hpp"

int main(int argc, char** argv) {
  engine::AssetsDir::SetApp("SUPERMARKET_ASSETS_DIR", SM_ASSETS_DIR);
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
