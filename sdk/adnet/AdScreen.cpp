/*
 * Holds one process-wide presenter pointer, not owned, unsynchronised and null until set.
 */
#include "sdk/adnet/AdScreen.hpp"

namespace sdk {
namespace {
AdPresenter* presenter = nullptr;
}  // namespace

void AdScreen::SetPresenter(AdPresenter* p) { presenter = p; }
AdPresenter* AdScreen::Presenter() { return presenter; }

}  // namespace sdk
