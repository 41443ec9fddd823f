#pragma once
// The remote configuration keys of one platform's cross-promotion: where its
// image is and which link its button opens.
//
//   config.GetString(m_crossPromo_Android.m_image);
//
// A plain value.

#include <string>

namespace Supermarket_Game {

struct CrossPromoData {
  std::string m_image;
  std::string m_link;
};

}  // namespace Supermarket_Game
