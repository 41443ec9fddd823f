/*
 * Both public checks hand their own scheme list to Passes. It takes the matched prefix length from
 * SchemeOf, using it both as the found flag and as the minimum length to exceed. The test is
 * purely textual; the host is not parsed.
 */
#include "game/remote/WebLink.hpp"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace Supermarket_Game {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The size test comes first because std::equal would otherwise read past the end of a shorter
  // text.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool HasNoBlanks(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // Without the unsigned cast, bytes from 0x80 up could be negative and count as blanks; as
    // written, they pass.
    return u <= 0x20 || u == 0x7f;
  });
}

// The length of the allowed scheme `text` starts with, 0 for none.
std::size_t SchemeOf(std::string_view text, std::initializer_list<std::string_view> allowed) {
  for (std::string_view scheme : allowed)
    if (StartsWithNoCase(text, scheme)) return scheme.size();
  return 0;
}

bool Passes(std::string_view text, std::initializer_list<std::string_view> allowed) {
  const std::size_t scheme = SchemeOf(text, allowed);
  return scheme != 0 && text.size() > scheme && HasNoBlanks(text);
}

}  // namespace

bool IsWebAddress(std::string_view text) { return Passes(text, {"http://", "https://"}); }

bool IsStoreOrWebLink(std::string_view text) { return Passes(text, {"http://", "https://", "market://"}); }

}  // namespace Supermarket_Game
