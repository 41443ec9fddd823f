/*
 * Drives the consent calls through an update, a form load and a form show, with answers taken from
 * a profile built per test. A local Consent object stands behind the static ConsentInformation and
 * ConsentForm calls, so it must be alive while they are made. Await turns each callback into a
 * return value by passing it through the main thread's queue.
 */
#include "sdk/consent/Consent.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/log/Log.hpp"
#include "tests/sdk/support/Support.hpp"

using namespace sdk::consent;

namespace {

sdk::AdsProfile Profile(const char* status, int formError = 0) {
  sdk::AdsProfile p;
  p.consentLatencyMs = 0;
  p.consentStatus = status;
  p.consentFormErrorCode = formError;
  p.consentFormErrorText = "No form.";
  return p;
}

// Runs one completion to the main thread and returns its error.
template <class Call>
std::optional<FormError> Await(Call call) {
  // Two levels of optional tell "no answer yet" (outer empty) from "answered without an error"
  // (inner empty).
  std::optional<std::optional<FormError>> result;
  call([&](std::optional<FormError> e) { engine::MainThreadQueue::Post([&, e] { result = e; }); });
  EXPECT_TRUE(sdk::test::PumpUntil([&] { return result.has_value(); }));
  // On a timeout this gives the same value as a success, so the expectation above is what reports
  // the missing answer.
  return result.value_or(std::nullopt);
}

TEST(ConsentTest, AnUpdateFindsTheProfilesStatusAndAShownFormObtainsConsent) {
  struct Case {
    const char* status;
    ConsentStatus expected;
    bool canRequestAds;
  } cases[] = {{"Required", ConsentStatus::Required, false},
               {"NotRequired", ConsentStatus::NotRequired, true},
               {"Obtained", ConsentStatus::Obtained, true},
               {"Unknown", ConsentStatus::Unknown, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    Consent sdk(Profile(c.status));
    // The profile's status stays hidden until the first update: even the "Obtained" case starts as
    // Unknown.
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(Await([](Completion done) { ConsentInformation::Update({.tagForUnderAgeOfConsent = true}, done); }));
    EXPECT_TRUE(sdk.lastParameters().tagForUnderAgeOfConsent);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), c.expected);
    EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequestAds);

    std::shared_ptr<ConsentForm> form;
    EXPECT_FALSE(Await([&](Completion done) {
      ConsentForm::Load([&, done](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
        form = f;
        done(e);
      });
    }));
    ASSERT_TRUE(form);
    EXPECT_FALSE(Await([&](Completion done) { form->Show(done); }));
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    // A later update does not take consent back.
    Await([](Completion done) { ConsentInformation::Update({}, done); });
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    // Tasks still queued must not run in the next round, after the locals they may refer to are
    // gone.
    engine::MainThreadQueue::Clear();
  }
}

TEST(ConsentTest, TheProfilesFormErrorAndAnUnknownStatusName) {
  engine::LogCapture log;
  Consent sdk(Profile("Maybe", 3));
  EXPECT_TRUE(log.Contains("\"Maybe\" is not known"));
  const auto error = Await([](Completion done) {
    ConsentForm::Load([done](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
      EXPECT_FALSE(f);
      done(e);
    });
  });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->errorCode, 3);
  EXPECT_EQ(error->message, "No form.");
  Await([](Completion done) { ConsentInformation::Update({}, done); });
  // An unknown name falls back to Unknown, so the update leaves the status where it began.
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
}

}  // namespace
