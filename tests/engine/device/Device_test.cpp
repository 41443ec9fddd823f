/*
 * Checks the device layer without a real device: the language taken from a locale, addresses
 * recorded in headless mode, and notifications raised by hand. The application's state and its
 * listeners are shared by the whole process, so tests reset the one and remove the others.
 */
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
  // The counter's address is the key that Add and Remove share. The second warning comes after
  // removal, so the count stays at 1.
  engine::Device::lowMemory().Remove(&warnings);
  engine::Device::RaiseLowMemory();
  EXPECT_EQ(warnings, 1);
}

TEST(Device, FocusAndMinimisingRaiseEachTripToTheBackgroundOnce) {
  struct Step {
    char what;  // 'f' focus lost, 'F' focus gained, 'm' minimised, 'M' restored
    const char* pauses;  // what pauseChanged raised by then: 'p' paused, 'r' resumed
  };
  // A minimised window usually also loses its focus: one trip, not two.
  const Step steps[] = {{'f', "p"}, {'F', "pr"}, {'F', "pr"}, {'m', "prp"}, {'f', "prp"},
                        {'M', "prp"}, {'F', "prpr"}};
  engine::Application::ResetForTests();
  std::string pauses;
  int key = 0;
  engine::Application::pauseChanged().Add(&key, [&pauses](bool paused) { pauses += paused ? 'p' : 'r'; });
  // The expected text accumulates over the steps. After 'm' and 'f' the application is both
  // minimised and unfocused, so 'M' alone resumes nothing; only the following 'F' adds the "r".
  for (const Step& s : steps) {
    if (s.what == 'f' || s.what == 'F') engine::Application::SetFocused(s.what == 'F');
    if (s.what == 'm' || s.what == 'M') engine::Application::SetMinimised(s.what == 'm');
    EXPECT_EQ(pauses, s.pauses) << "after " << s.what;
  }
  // The listener refers to a local string, so it must be gone before the test ends.
  engine::Application::pauseChanged().Remove(&key);
  engine::Application::ResetForTests();
}
