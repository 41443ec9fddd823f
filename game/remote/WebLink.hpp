#pragma once
// Whether a text from outside (remote configuration) may be used as a web
// address: http or https, something after the scheme, and no spaces or
// control characters that a browser or the system's opener could misread.
//
//   if (IsWebAddress(url)) engine::Application::OpenURL(url);

#include <string_view>

namespace Supermarket_Game {

bool IsWebAddress(std::string_view text);

}  // namespace Supermarket_Game
