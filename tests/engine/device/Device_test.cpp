#include <gtest/gtest.h>

#include "engine/device/Device.hpp"

TEST(Device, LanguageFromLocale) {
  struct Case {
    const char* locale;
    const char* language;
  } cases[] = {{"es_ES.UTF-8", "Spanish"}, {"en_GB", "English"}, {"pt_BR.UTF-8@euro", "Portuguese"},
               {"C", "English"},           {"", "English"},      {"xx_YY", "Unknown"}};
  for (const auto& c : cases) EXPECT_EQ(engine::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(Device, HeadlessRecordsAddressesInsteadOfOpeningThem) {
  engine::Application::ResetForTests();
  engine::Application::SetHeadless(true);
  engine::Application::OpenURL("https://example.invalid/a b; rm -rf ~");
  ASSERT_EQ(engine::Application::openedUrls().size(), 1u);
  EXPECT_EQ(engine::Application::openedUrls()[0], "https://example.invalid/a b; rm -rf ~");
  EXPECT_GT(engine::Device::systemMemorySize(), 0);
}

TEST(Device, LowMemoryReachesSubscribers) {
  int warnings = 0;
  engine::Device::lowMemory().Add(&warnings, [&] { ++warnings; });
  engine::Device::RaiseLowMemory();
  engine::Device::lowMemory().Remove(&warnings);
  engine::Device::RaiseLowMemory();
  EXPECT_EQ(warnings, 1);
}
