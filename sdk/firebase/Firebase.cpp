/*
 * Owns the three services of a run and publishes the first live instance through an atomic
 * pointer.
 */
#include "sdk/firebase/Firebase.hpp"

namespace sdk {

std::atomic<Firebase*> Firebase::instance_{nullptr};

Firebase::Firebase(const FirebaseProfile& profile, const std::filesystem::path& dataDir)
    : analytics_(dataDir), remoteConfig_(profile), app_(profile) {
  Firebase* none = nullptr;
  instance_.compare_exchange_strong(none, this);
}

Firebase::~Firebase() {
  // Only the registered object clears the pointer.
  Firebase* self = this;
  instance_.compare_exchange_strong(self, nullptr);
}

Firebase* Firebase::Instance() { return instance_.load(); }

}  // namespace sdk
