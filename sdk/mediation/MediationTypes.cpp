/*
 * Defines the predefined banner sizes as single objects, SMART with zeros that loadBanner
 * replaces, and the text form of an error.
 */
#include "sdk/mediation/MediationTypes.hpp"

#include <fmt/format.h>

namespace sdk::mediation {

const BannerSize BannerSize::BANNER{320, 50, "BANNER"};
const BannerSize BannerSize::LARGE{320, 90, "LARGE"};
const BannerSize BannerSize::RECTANGLE{300, 250, "RECTANGLE"};
const BannerSize BannerSize::SMART{0, 0, "SMART"};

std::string MediationError::ToString() const { return fmt::format("code: {}, description: {}", code, description); }

}  // namespace sdk::mediation
