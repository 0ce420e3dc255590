#pragma once
// The pointer events a component can receive from the event system, one interface per event, so a
// component takes exactly the events it declares. The event system hands each event to the first
// active, enabled component that declares it on the hit entity or its ancestors.
#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Sent to the component that took the pointer's press, wherever the pointer is released.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Sent when a pointer is released over the same handler it was pressed on.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Drags. The drag target is the first DragHandler above the pressed point, chosen at the press and
// kept for the whole press, wherever the pointer goes. Its drag starts with the pointer's first
// move: OnBeginDrag (when the same component declares BeginDragHandler), then OnDrag for that move
// and every later one, then OnEndDrag (when declared) once the pointer is released.
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
