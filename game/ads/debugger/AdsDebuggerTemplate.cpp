// The overlay's layout: a log on a dark, see-through card along the left of
// the safe area and three buttons under it.
#include "engine/core/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/debugger/AdsDebugger.hpp"
#include "game/ads/debugger/SafeAreaResizer.hpp"
#include "game/framework/SceneKit.hpp"

namespace Zelquin {
namespace {

namespace kit = Supermarket_Game::kit;

// Over the game and its ads: a developer reads the log while an ad is up.
constexpr int kDebuggerOrder = 6000;

// Places a button by its left edge x. With a width of 170, the callers' 8, 186 and 364 leave gaps
// of 8 (8 + 170 + 8 = 186). No handler is attached here; AdsDebugger::Awake does that for each
// copy.
engine::ui::Button* MakeDebugButton(engine::Transform* parent, const char* name, const char* label, float x,
                                    engine::Color color) {
  auto* image = kit::MakeImage(parent, name, "", kit::kBottomLeft, {x, 12}, {170, 56});
  image->SetColor(color);
  kit::MakeText(image->transform(), std::string(name) + "Label", label, kit::kCenter, {0, 0}, {170, 56}, 24,
                engine::Color::White());
  return image->gameObject()->AddComponent<engine::ui::Button>();
}

}  // namespace

void BuildAdsDebuggerTemplate(engine::GameObject& root) {
  auto* canvas = root.AddComponent<engine::ui::Canvas>();
  canvas->SetReferenceResolution({1280, 720});
  canvas->SetMatchWidthOrHeight(0.5f);
  canvas->SetSortingOrder(kDebuggerOrder);
  root.AddComponent<engine::ui::GraphicRaycaster>();

  engine::GameObject* panel = engine::ui::CreateElement("SafeArea", root.transform());
  auto* rect = panel->GetComponent<engine::ui::RectTransform>();
  // Corner anchors with a zero size delta make the panel exactly its anchor rectangle, so
  // SafeAreaResizer can fit it by moving the anchors alone. Set these before the resizer has
  // applied an area: it would not put its own anchors back until the area changes.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  panel->AddComponent<SafeAreaResizer>();

  // The card lets taps through to the game; only the buttons take them.
  auto* card = kit::MakeImage(panel->transform(), "LogCard", "", kit::kTopLeft, {8, -8}, {600, 560});
  card->SetColor(engine::Color::FromBytes(20, 16, 40, 190));
  card->SetRaycastTarget(false);
  engine::GameObject* log = engine::ui::CreateElement("Log", card->transform());
  auto* logRect = log->GetComponent<engine::ui::RectTransform>();
  logRect->SetAnchors({0, 0}, {1, 1});
  // Stretches with the card but stays smaller by these amounts: 580x544 inside 600x560.
  logRect->SetSizeDelta({-20, -16});
  auto* text = log->AddComponent<engine::ui::RichText>();
  text->SetFontSize(17);
  // DebugPrint appends at the end, so aligning to the bottom keeps the newest lines in view when
  // the log outgrows the card.
  text->SetAlignment(engine::ui::TextAnchor::LowerLeft);
  text->SetFont(engine::FontFace::Fallback);
  text->SetRaycastTarget(false);

  // Sits on the root, so the DontDestroyOnLoad in its Start keeps the whole overlay, canvas and
  // buttons included.
  auto* debugger = root.AddComponent<AdsDebugger>();
  debugger->m_debugTexts = text;
  debugger->clearButton = MakeDebugButton(panel->transform(), "ClearButton", "Clear", 8, engine::Color::FromBytes(90, 96, 120));
  debugger->lowMemoryButton =
      MakeDebugButton(panel->transform(), "LowMemoryButton", "Low memory", 186, engine::Color::FromBytes(40, 120, 200));
  debugger->ANRButton = MakeDebugButton(panel->transform(), "ANRButton", "ANR", 364, engine::Color::FromBytes(210, 60, 70));
}

// Passes the builder function, not a finished object.
void RegisterAdsDebuggerTemplate() { engine::Templates::Register(AdsDebugger::kTemplate, BuildAdsDebuggerTemplate); }

}  // namespace Zelquin
