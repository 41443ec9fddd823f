/*
 * Turns queued raw input into calls on the pointer handlers of scene objects. ProcessQueued resets
 * the per-frame flags and dispatches the events in order; a pointer event then goes through
 * MoveTo, which updates the position, raycasts and adjusts hover before press, drag or release
 * logic runs. OnDown fixes the objects that will get the release, click and drag, and EndPress
 * clears them. The handlers all receive the shared data_, so its fields must be set before a
 * handler is called. The static Input functions forward to the current system.
 */
#include "engine/input/InputSystem.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/input/Collider2D.hpp"
#include "engine/input/PointerHandlers.hpp"
#include "engine/input/PointerRaycaster.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/SortingLayers.hpp"

namespace engine {
namespace {

InputSystem*& currentSystem() {
  static InputSystem* system = nullptr;
  return system;
}

// Two presses on the same object closer than this count as a double tap.
constexpr double kMultiClickSeconds = 0.3;

template <class I>
bool HasHandler(const GameObject* go) {
  for (const auto& c : go->components())
    if (c && !c->IsDestroying() && c->isActiveAndEnabled() && ComponentCast<I>(c.get())) return true;
  return false;
}

// The object itself or its nearest parent with an enabled handler.
template <class I>
GameObject* FindHandler(GameObject* go) {
  for (; go; go = go->parentObject())
    if (HasHandler<I>(go)) return go;
  return nullptr;
}

// Calls every enabled handler on `go`. Handlers may destroy or deactivate
// anything, so each is looked up again before it is called.
template <class I, class Call>
void Execute(const Ref<GameObject>& target, Call call) {
  GameObject* go = target.get();
  if (!go) return;
  std::vector<Ref<Component>> handlers;
  // Collects first and calls later, since a handler may change the component list being walked.
  // Enabled state is left to the second loop, so a handler switched on or off by an earlier one is
  // treated by its state at that moment.
  for (const auto& c : go->components())
    if (c && !c->IsDestroying() && ComponentCast<I>(c.get())) handlers.emplace_back(c.get());
  for (const Ref<Component>& ref : handlers) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (I* h = ComponentCast<I>(c)) call(*h);
  }
}

// Hit areas whose picture sorts on the overlay layers, which the draw list
// puts over the UI.
bool DrawnOverUi(const Collider2D& c) {
  // A negative start means there are no overlay layers. Without that test, an area without a
  // renderer, whose layer is -1, could pass as drawn over the UI.
  const int from = SortingLayers::overlayStart();
  return from >= 0 && c.sortKey().layer >= from;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* go) {
  return std::any_of(chain.begin(), chain.end(), [&](const Ref<GameObject>& r) { return r.get() == go; });
}

}  // namespace

// Remembers the system that was current, so that destroying this one while it is current brings
// the earlier one back.
InputSystem::InputSystem() : runtime_(&Runtime::Current()), previous_(currentSystem()) {
  currentSystem() = this;
  hook_ = runtime_->AddHook(FramePhase::Input, [this] { ProcessQueued(); });
}

InputSystem::~InputSystem() {
  runtime_->RemoveHook(hook_);
  if (currentSystem() == this) currentSystem() = previous_;
}

InputSystem* InputSystem::current() { return currentSystem(); }

void InputSystem::Queue(const InputEvent& event) { queue_.push_back(event); }

void InputSystem::ProcessQueued() {
  // Cleared before dispatch, so a key or press stays readable from its Input phase until the next
  // one. There is no key-up event; this reset is what ends a key.
  keysDown_.fill(false);
  pressedThisFrame_ = releasedThisFrame_ = false;
  // Events pushed by handlers wait for the next frame.
  std::vector<InputEvent> events;
  events.swap(queue_);
  for (const InputEvent& e : events) Dispatch(e);
}

void InputSystem::Dispatch(const InputEvent& event) {
  if (const auto* down = std::get_if<PointerDown>(&event)) {
    OnDown(down->position);
  } else if (const auto* move = std::get_if<PointerMove>(&event)) {
    OnMove(move->position);
  } else if (const auto* up = std::get_if<PointerUp>(&event)) {
    OnUp(up->position);
  } else if (const auto* key = std::get_if<KeyDown>(&event)) {
    const auto index = static_cast<std::size_t>(key->key);
    if (index < keysDown_.size()) keysDown_[index] = true;
  }
}

std::vector<RaycastResult> InputSystem::RaycastAll(Vec2 screen) const {
  std::vector<RaycastResult> hits;
  Camera* cam = Camera::main();
  // Without a main camera there are no world hits, but the UI raycasters are still asked.
  const Vec3 w = cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vec3{};
  const std::vector<Collider2D*> world = cam ? Collider2D::AllAt(w.xy()) : std::vector<Collider2D*>{};
  auto add = [&](Collider2D* c) { hits.push_back({Ref<GameObject>(c->gameObject()), screen, {w.x, w.y, 0}, Ref<Camera>(cam), false}); };
  // Frontmost first, as drawn: overlay hit areas, the UI, the rest of the world.
  auto rest = world.begin();
  // The list is sorted with the highest layer first, so the overlay areas form its beginning. With
  // an overlay start of 10, layers 12, 9 and 3 split after the 12, and `rest` carries on from the
  // 9 once the UI has been added.
  for (; rest != world.end() && DrawnOverUi(**rest); ++rest) add(*rest);
  for (IPointerRaycaster* r : IPointerRaycaster::Sorted()) r->Raycast(screen, hits);
  for (; rest != world.end(); ++rest) add(*rest);
  return hits;
}

RaycastResult InputSystem::RaycastTop(Vec2 screen) const {
  Camera* cam = Camera::main();
  Collider2D* top = nullptr;
  Vec3 w;
  if (cam) {
    w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    top = Collider2D::TopAt(w.xy());
  }
  auto worldHit = [&] { return RaycastResult{Ref<GameObject>(top->gameObject()), screen, {w.x, w.y, 0}, Ref<Camera>(cam), false}; };
  // A transition or celebration drawn over the UI covers its buttons too.
  if (top && DrawnOverUi(*top)) return worldHit();
  // Stops at the first raycaster that hits: only the world needs sorting.
  std::vector<RaycastResult> hits;
  for (IPointerRaycaster* r : IPointerRaycaster::Sorted()) {
    r->Raycast(screen, hits);
    if (!hits.empty()) return hits.front();
  }
  if (top) return worldHit();
  // A miss has no object but still carries the screen position.
  RaycastResult none;
  none.screenPosition = screen;
  return none;
}

bool InputSystem::IsPointerOverUI() const { return data_.pointerCurrentRaycast.ui && data_.pointerCurrentRaycast.gameObject; }

void InputSystem::MoveTo(Vec2 p) {
  // Must be taken before the position is overwritten: from (100, 50) to (103, 54) gives (3, 4).
  data_.delta = p - data_.position;
  data_.position = p;
  data_.pointerCurrentRaycast = RaycastTop(p);
  UpdateHover(data_.pointerCurrentRaycast.gameObject.get());
}

void InputSystem::UpdateHover(GameObject* target) {
  // A null target equals a null pointerEnter even when hovered_ still holds entries, as when the
  // hovered object is gone but its parents remain. The second test lets that case through so that
  // they get their exit.
  if (target == data_.pointerEnter.get() && !hovered_.empty() == (target != nullptr)) return;
  std::vector<Ref<GameObject>> chain;
  for (GameObject* go = target; go; go = go->parentObject()) chain.emplace_back(go);
  const std::vector<Ref<GameObject>> old = std::move(hovered_);
  // The new hover state is stored before any handler runs, and the loops below use local lists, so
  // a handler that changes the hover again does not disturb them.
  hovered_ = chain;
  data_.pointerEnter = Ref<GameObject>(target);
  // Leaving a child for its parent keeps the parent hovered: only the part
  // of each chain that is not shared is told.
  for (const Ref<GameObject>& go : old)
    if (go && !Contains(chain, go.get())) Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
  for (const Ref<GameObject>& go : chain)
    if (go && !Contains(old, go.get())) Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void InputSystem::OnDown(Vec2 p) {
  // Finishes the open press at its last known position, so its handlers get their release before
  // the new press replaces the targets.
  if (pressed_) OnUp(data_.position);
  MoveTo(p);
  // The jump to the press point is not a movement, so down handlers see a zero delta.
  data_.delta = {};
  pressed_ = true;
  pressedThisFrame_ = true;
  data_.pressPosition = p;
  data_.pointerPressRaycast = data_.pointerCurrentRaycast;
  data_.pressEventCamera = Ref<Camera>(Camera::main());
  data_.eligibleForClick = true;
  data_.dragging = false;

  GameObject* target = data_.pointerCurrentRaycast.gameObject.get();
  GameObject* downHandler = FindHandler<IPointerDownHandler>(target);
  GameObject* clickHandler = FindHandler<IPointerClickHandler>(target);
  // The object that counts as pressed is the nearest with a down handler, else the nearest with a
  // click handler. The click itself is tracked apart, in clickCandidate_, as the two may differ.
  GameObject* press = downHandler ? downHandler : clickHandler;

  const double now = Time::unscaledTime();
  // Time is measured from the previous press, not the first: presses on one object at 1.0, 1.2 and
  // 1.6 s count 1, 2, 1. A press that finds no handler restarts at 1.
  if (press && lastPress_.get() == press && now - data_.clickTime < kMultiClickSeconds)
    ++data_.clickCount;
  else
    data_.clickCount = 1;
  data_.clickTime = now;

  data_.rawPointerPress = Ref<GameObject>(target);
  data_.pointerPress = Ref<GameObject>(press);
  data_.pointerDrag = Ref<GameObject>(FindHandler<IDragHandler>(target));
  lastPress_ = data_.pointerPress;
  clickCandidate_ = Ref<GameObject>(clickHandler);
  // Chosen at the press, so the release reaches this object even when the pointer has left it by
  // then.
  upTarget_ = Ref<GameObject>(FindHandler<IPointerUpHandler>(target));

  if (downHandler) Execute<IPointerDownHandler>(Ref<GameObject>(downHandler), [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void InputSystem::OnMove(Vec2 p) {
  MoveTo(p);
  if (GameObject* target = FindHandler<IPointerMoveHandler>(data_.pointerEnter.get()))
    Execute<IPointerMoveHandler>(Ref<GameObject>(target), [&](IPointerMoveHandler& h) { h.OnPointerMove(data_); });
  if (pressed_) ProcessDrag();
}

void InputSystem::ProcessDrag() {
  // Without a drag handler the press stays eligible for a click however far the pointer moves, as
  // long as it is released over the same click handler.
  if (!data_.pointerDrag) return;
  // With a threshold of 10, a move of (6, 8) is exactly 10 pixels and begins the drag; the same
  // move then also sends the first OnDrag. At a threshold of 0 any move event begins it.
  if (!data_.dragging && Vec2::Distance(data_.pressPosition, data_.position) >= dragThreshold_) {
    data_.dragging = true;
    data_.eligibleForClick = false;
    Execute<IBeginDragHandler>(data_.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
  }
  if (data_.dragging) Execute<IDragHandler>(data_.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void InputSystem::OnUp(Vec2 p) {
  if (!pressed_) {
    MoveTo(p);
    return;
  }
  // The last stretch of movement still reaches the drag.
  if (!(p == data_.position)) OnMove(p);
  releasedThisFrame_ = true;
  const Ref<GameObject> released = data_.pointerCurrentRaycast.gameObject;

  Execute<IPointerUpHandler>(upTarget_, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  // Compares click handlers rather than the objects hit, so pressing one child of a button and
  // releasing over another still clicks the button.
  if (data_.eligibleForClick && clickCandidate_ && FindHandler<IPointerClickHandler>(released.get()) == clickCandidate_.get())
    Execute<IPointerClickHandler>(clickCandidate_, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  if (data_.dragging) Execute<IEndDragHandler>(data_.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  // Comes last because the up, click and end-drag handlers still read the press fields of data_.
  EndPress();
}

// lastPress_ and clickTime are left alone, since the next press needs them to count a double tap.
void InputSystem::EndPress() {
  pressed_ = false;
  data_.dragging = false;
  data_.eligibleForClick = false;
  data_.pointerPress = nullptr;
  data_.rawPointerPress = nullptr;
  data_.pointerDrag = nullptr;
  clickCandidate_ = nullptr;
  upTarget_ = nullptr;
}

void Input::Push(const InputEvent& event) {
  if (InputSystem* s = InputSystem::current()) {
    s->Queue(event);
    return;
  }
  // Shared by all calls, so the warning appears once per process, not once per dropped event.
  static bool warned = false;
  if (!warned) Log::Warning("Input: no input system; input events are dropped");
  warned = true;
}

bool Input::GetKeyDown(Key key) {
  const InputSystem* s = InputSystem::current();
  return s && s->KeyDownThisFrame(key);
}

bool Input::pointerDown() {
  const InputSystem* s = InputSystem::current();
  return s && s->pointerHeld();
}

// A press and its release handled in the same Input phase set both per-frame flags, while
// pointerDown() already reads false.
bool Input::pointerPressedThisFrame() {
  const InputSystem* s = InputSystem::current();
  return s && s->pressedThisFrame();
}

bool Input::pointerReleasedThisFrame() {
  const InputSystem* s = InputSystem::current();
  return s && s->releasedThisFrame();
}

Vec2 Input::pointerPosition() {
  const InputSystem* s = InputSystem::current();
  return s ? s->pointer().position : Vec2{};
}

}  // namespace engine
