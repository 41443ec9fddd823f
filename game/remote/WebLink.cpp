#include "game/remote/WebLink.hpp"

#include <algorithm>
#include <cctype>

namespace Supermarket_Game {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool IsWebAddress(std::string_view text) {
  std::size_t scheme = 0;
  if (StartsWithNoCase(text, "http://")) scheme = 7;
  else if (StartsWithNoCase(text, "https://")) scheme = 8;
  if (scheme == 0 || text.size() == scheme) return false;
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

}  // namespace Supermarket_Game
