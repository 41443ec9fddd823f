#pragma once
// Whether a text from outside (remote configuration) may be used as a web
// address: http or https, something after the scheme, and no spaces or
// control characters that a browser or the system's opener could misread.
// A link a button opens may also be a store page ("market://details?id=…"):
// every other scheme (file, javascript, intent, content, …) could reach
// more of the device than a page, and is refused.
//
//   if (IsWebAddress(url)) engine::Application::OpenURL(url);
//   if (IsStoreOrWebLink(link)) engine::Application::OpenURL(link);

#include <string_view>

namespace Supermarket_Game {

bool IsWebAddress(std::string_view text);
bool IsStoreOrWebLink(std::string_view text);

}  // namespace Supermarket_Game
