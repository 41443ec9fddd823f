/*
 * Fits a root canvas to the screen, lays out the elements below it and draws their graphics.
 * Refresh places the root, then sizes elements bottom-up and arranges them top-down, but skips
 * that pass while its inputs are unchanged and no placed rectangle has moved. A nested canvas
 * hands the work to the outermost one. Drawing walks a cached list of graphics, each paired with
 * the group state it inherits, which is rebuilt when the object tree or a group changes.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/LayoutInputs.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SafeArea.hpp"

namespace engine::ui {

Canvas::~Canvas() { LeaveRegistry(); }

void Canvas::Awake() {
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  // Elements placed before the first frame already need the screen's frame.
  if (isRootCanvas()) PlaceRoot();
}

void Canvas::OnEnable() { JoinRegistry(); }

void Canvas::OnDisable() { LeaveRegistry(); }

void Canvas::SetReferenceResolution(Vec2 size) {
  // Written as a negated test so that NaN is refused along with zero and negatives; scaleFactor
  // divides by both sides.
  if (!(size.x > 0 && size.y > 0)) {
    Log::Warning("Canvas '{}': ignoring reference resolution {}x{}", name(), size.x, size.y);
    return;
  }
  reference_ = size;
}

void Canvas::SetMatchWidthOrHeight(float match) { match_ = std::clamp(match, 0.0f, 1.0f); }

void Canvas::SetConstantScaleFactor(float factor) {
  // NaN fails this test too. PlaceRoot divides the screen size by the factor, so zero must not get
  // in.
  if (!(factor > 0)) {
    Log::Warning("Canvas '{}': ignoring scale factor {}", name(), factor);
    return;
  }
  constantFactor_ = factor;
}

float Canvas::scaleFactor() const {
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantFactor_;
  // Blended in log space, so that halving one side and doubling the other
  // cancel out.
  const float w = std::log2(static_cast<float>(Screen::width()) / reference_.x);
  const float h = std::log2(static_cast<float>(Screen::height()) / reference_.y);
  // With a reference of 800x600 and a 1600x600 screen, w is 1 and h is 0: match 0 gives 2, match 1
  // gives 1, and 0.5 gives about 1.41.
  return std::exp2(w + (h - w) * match_);
}

bool Canvas::isRootCanvas() const {
  const GameObject* p = gameObject()->parentObject();
  return !p || !p->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::RootOf(const GameObject* object) {
  Canvas* root = nullptr;
  // Climbs to the top without stopping at the first canvas, so the outermost one wins; null if
  // there is none.
  for (const GameObject* go = object; go; go = go->parentObject())
    if (auto* c = go->GetComponent<Canvas>()) root = c;
  return root;
}

void Canvas::PlaceRoot() {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) rt = gameObject()->AddComponent<RectTransform>();
  const float s = scaleFactor();
  // The size is in canvas units and the local scale brings it back to pixels: 1600 pixels at scale
  // 2 make 800 units.
  const Vec2 size{static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
  LayoutInputs::Set(rt->driven_, true);
  LayoutInputs::Set(rt->anchorMin_, {0.5f, 0.5f});
  LayoutInputs::Set(rt->anchorMax_, {0.5f, 0.5f});
  LayoutInputs::Set(rt->pivot_, {0.5f, 0.5f});
  LayoutInputs::Set(rt->anchoredPosition_, {});
  LayoutInputs::Set(rt->sizeDelta_, size);
  Transform* t = transform();
  t->SetLocalRotation(0);
  t->SetLocalScale({s, s, 1});
  t->SetPosition({static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, t->position().z});
}

namespace {

// The enabled components of `go` that are a T, in order. What they do in a
// layout pass adds and removes no components, so no copy of the list is
// needed.
template <class T, class F>
void ForEachEnabled(const GameObject* go, F&& f) {
  for (const auto& c : go->components())
    if (c && !c->IsDestroying())
      if (T* t = ComponentCast<T>(c.get()); t && t->enabled()) f(*t);
}

void FitSizes(const GameObject* go) {
  if (!go->activeInHierarchy()) return;
  // Children first, so that a parent's fitter runs after the sizes below it have been fitted.
  for (const auto& child : go->children()) FitSizes(child.get());
  ForEachEnabled<ContentSizeFitter>(go, [](ContentSizeFitter& fitter) { fitter.Fit(); });
}

void Arrange(const GameObject* go, std::vector<RectTransform*>& placed) {
  if (!go->activeInHierarchy()) return;
  if (auto* rt = go->GetComponent<RectTransform>()) {
    // The rectangle is applied before the fitters and groups on the same object run, and children
    // come last, so they see what was written above them.
    rt->Apply();
    placed.push_back(rt);
  }
  ForEachEnabled<SafeAreaFitter>(go, [](SafeAreaFitter& fitter) { fitter.Fit(); });
  ForEachEnabled<LayoutGroup>(go, [](LayoutGroup& group) { group.Arrange(); });
  for (const auto& child : go->children()) Arrange(child.get(), placed);
}

}  // namespace

void Canvas::Refresh() {
  // Set before the root check, so a nested canvas also counts as refreshed for this frame.
  refreshedFrame_ = Time::frameCount();
  if (!isRootCanvas()) {
    if (Canvas* root = RootOf(gameObject())) root->Refresh();
    return;
  }
  PlaceRoot();
  // Taken after PlaceRoot, so that writes made in placing the root do not count as changes made by
  // the pass.
  const Stamp before = Now();
  if (settled_ && *settled_ == before && !MovedSinceLayout()) return;
  placed_.clear();
  FitSizes(gameObject());
  for (const auto& child : gameObject()->children()) Arrange(child.get(), placed_);
  const Stamp after = Now();
  // If the pass changed its own inputs, the result may not be final; clearing the stamp makes the
  // next Refresh run the pass again.
  if (after == before)
    settled_ = after;
  else
    settled_.reset();
}

Canvas::Stamp Canvas::Now() {
  return {GameObject::treeVersion(), LayoutInputs::version(), Screen::width(), Screen::height(), SafeArea::generation()};
}

// Only asked while the tree is as the last pass saw it, so every rectangle
// listed is still alive.
bool Canvas::MovedSinceLayout() const {
  return std::any_of(placed_.begin(), placed_.end(), [](const RectTransform* rt) { return rt->MovedSinceWritten(); });
}

void Canvas::RefreshIfStale() {
  if (refreshedFrame_ != Time::frameCount()) Refresh();
}

void Canvas::CollectGraphics(const GameObject* root, std::vector<Graphic*>& out) {
  if (!root->activeInHierarchy()) return;
  for (Graphic* g : root->GetComponents<Graphic>()) out.push_back(g);
  for (const auto& child : root->children()) CollectGraphics(child.get(), out);
}

namespace {

void CollectWithGroups(const GameObject* go, const CanvasGroup::State& above, std::vector<Canvas::GroupedGraphic>& out) {
  if (!go->activeInHierarchy()) return;
  // The state passes down by value, so a group affects its own subtree and not its siblings.
  const CanvasGroup::State here = CanvasGroup::Below(above, go);
  for (const auto& c : go->components())
    if (c && !c->IsDestroying())
      if (Graphic* g = ComponentCast<Graphic>(c.get())) out.push_back({g, here});
  for (const auto& child : go->children()) CollectWithGroups(child.get(), here, out);
}

}  // namespace

void Canvas::CollectGraphics(const GameObject* root, std::vector<GroupedGraphic>& out) {
  const GameObject* parent = root->parentObject();
  // Starts from the groups above root, so collecting a subtree still honours its ancestors.
  CollectWithGroups(root, parent ? CanvasGroup::Effective(parent) : CanvasGroup::State{}, out);
}

const std::vector<Canvas::GroupedGraphic>& Canvas::graphics() {
  const std::uint64_t tree = GameObject::treeVersion(), groups = CanvasGroup::version();
  // The returned list stays valid only until a later call finds either version changed and refills
  // it.
  if (tree != graphicsTree_ || groups != graphicsGroups_) {
    graphics_.clear();
    CollectGraphics(gameObject(), graphics_);
    graphicsTree_ = tree;
    graphicsGroups_ = groups;
  }
  return graphics_;
}

void Canvas::Draw(RenderQueue& queue) {
  for (const GroupedGraphic& e : graphics()) {
    // The cached list also holds disabled graphics, so this is checked at each draw.
    if (!e.graphic->isActiveAndEnabled()) continue;
    // Lent to the graphic for this one Draw call and put back to -1 afterwards.
    e.graphic->drawnGroupAlpha_ = e.groups.alpha;
    e.graphic->Draw(queue);
    e.graphic->drawnGroupAlpha_ = -1;
  }
}

}  // namespace engine::ui
