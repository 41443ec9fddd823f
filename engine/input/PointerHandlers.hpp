#pragma once
// Interfaces through which components receive pointer events. A component
// implements the ones it needs next to engine::Component:
//
//   class Stand : public engine::Component, public engine::IPointerClickHandler {
//     void OnPointerClick(const engine::PointerEventData& e) override;
//   };
//
// Routing (see InputSystem): press, click and the choice of the drag target
// bubble from the object under the pointer to the nearest object, itself or
// a parent, with an enabled component implementing the interface. Up goes to
// the nearest up handler of the object the press began on; begin drag, drag
// and end drag go to the drag target chosen at the press; enter and exit go to
// every object of the hovered chain that is entered or left. Every enabled
// component of the receiving object that implements the interface is called.

#include "engine/input/PointerEventData.hpp"

namespace engine {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// A press and a release on the same object without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& e) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& e) = 0;
};

// Every movement of the pointer over the object (pressed or not).
class IPointerMoveHandler {
 public:
  virtual ~IPointerMoveHandler() = default;
  virtual void OnPointerMove(const PointerEventData& e) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

// Implementing this one makes an object a drag target.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace engine
