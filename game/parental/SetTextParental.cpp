/*
 * Start picks the one text element to write to and makes a first attempt. Update then tries again
 * until a container has been found, which sets textChanged, and afterwards writes again when the
 * container's language differs from the one last applied.
 */
#include "game/parental/SetTextParental.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/log/Log.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Text.hpp"
#include "game/parental/GameTextsContainerParental.hpp"
#include "game/parental/WorldRichText.hpp"

namespace Supermarket_Game {

void SetTextParental::Start() {
  text = gameObject()->GetComponent<engine::ui::Text>();
  rich = gameObject()->GetComponent<engine::ui::RichText>();
  world = gameObject()->GetComponent<WorldRichText>();
  Write("");
  if (textCode.empty()) {
    Write("Missing");
    textChanged = true;
    return;
  }
  Apply();
}

void SetTextParental::Update() {
  if (textCode.empty()) return;
  const auto container = GameTextsContainerParental::Instance;
  if (!textChanged || (container && container->language_ != language_)) Apply();
}

void SetTextParental::Apply() {
  const auto container = GameTextsContainerParental::Instance;
  if (!container) return;
  engine::Log::Info("{}", textCode);
  // Update compares against this copy; if it were left stale, a changed language would be written
  // and logged again every frame.
  language_ = container->language_;
  text_ = container->GetText(textCode);
  Write(text_);
  textChanged = true;
}

void SetTextParental::Write(const std::string& value) {
  if (text) {
    text->SetText(value);
  } else if (rich) {
    rich->SetText(value);
  } else if (world) {
    world->SetText(value);
  }
}

}  // namespace Supermarket_Game
