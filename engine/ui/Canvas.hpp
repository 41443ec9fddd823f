#pragma once
// The root of a UI tree, drawn over the world in screen space. Its rectangle
// covers the logical screen, scaled from a reference resolution so that a
// layout made for 1280x720 fits any screen: the scale blends the width and
// height ratios by `matchWidthOrHeight` (0 follows the width, 1 the height).
// Canvases draw by `sortingOrder` (higher on top; equal ones in the order
// they were enabled); elements inside one draw in hierarchy order, children
// over their parent.
//
//   GameObject* ui = GameObject::Create("Canvas");
//   auto* canvas = ui->AddComponent<engine::ui::Canvas>();
//   ui->AddComponent<engine::ui::GraphicRaycaster>();   // makes it clickable
//
// A canvas under another canvas is part of that one (its sorting order is
// not used). Owned by its game object; the UI system draws enabled root
// canvases every frame.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Vector.hpp"
#include "engine/render/Registry.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace engine {
class RenderQueue;
}

namespace engine::ui {

class Graphic;
class RectTransform;

enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public Component, public Registered<Canvas> {
 public:
  ~Canvas() override;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  ScaleMode scaleMode() const { return scaleMode_; }
  void SetScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  Vec2 referenceResolution() const { return reference_; }
  // Sizes not above zero are refused with a warning.
  void SetReferenceResolution(Vec2 size);
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  // The fixed factor of ConstantPixelSize.
  void SetConstantScaleFactor(float factor);
  // Screen pixels per canvas unit.
  float scaleFactor() const;

  bool isRootCanvas() const;
  // The root canvas above (or at) `object`, or null.
  static Canvas* RootOf(const GameObject* object);

  // Lays the tree out now: the canvas's own rectangle, content size fitters
  // (children first), then safe-area fitters, layout groups and rectangles
  // from the top down. The pass is skipped while nothing it reads has
  // changed since a pass that changed nothing itself; a pass that moved
  // something leads to another, so a layout settles as it always did.
  void Refresh();
  // Refresh unless it already ran in this frame.
  void RefreshIfStale();

  // Graphics under `root`, in draw order (back to front), active only.
  static void CollectGraphics(const GameObject* root, std::vector<Graphic*>& out);
  // The same with what the canvas groups over each amount to.
  struct GroupedGraphic {
    Graphic* graphic;
    CanvasGroup::State groups;
  };
  static void CollectGraphics(const GameObject* root, std::vector<GroupedGraphic>& out);
  // Those of this canvas, kept while the tree and the canvas groups hold.
  const std::vector<GroupedGraphic>& graphics();
  void Draw(RenderQueue& queue);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlaceRoot();

  // What the layout inputs stood at, as far as counters and the screen tell.
  struct Stamp {
    std::uint64_t tree = 0, inputs = 0;
    int width = 0, height = 0;
    std::uint32_t safeArea = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp Now();
  bool MovedSinceLayout() const;

  int sortingOrder_ = 0;
  ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vec2 reference_{1280, 720};
  float match_ = 0;
  float constantFactor_ = 1;
  std::uint64_t refreshedFrame_ = ~std::uint64_t{0};
  // Set when the last pass changed nothing: the inputs it left.
  std::optional<Stamp> settled_;
  // The rectangles the last pass placed; a direct move of one of their
  // Transforms is the one input no counter sees.
  std::vector<RectTransform*> placed_;
  std::vector<GroupedGraphic> graphics_;
  std::uint64_t graphicsTree_ = ~std::uint64_t{0}, graphicsGroups_ = ~std::uint64_t{0};
};

}  // namespace engine::ui
