/*
 * Passes a component's calls on to the World of its object, and keeps its parts in a list linked
 * through the parts themselves, so attaching one allocates nothing.
 */
#include "host/component.h"

#include "host/scene_object.h"
#include "host/world.h"

namespace host {

ObjectHandle Component::objectHandle() const { return owner_ ? owner_->handle() : ObjectHandle(); }

ComponentRef Component::ref() const { return generation_ ? ComponentRef(slot_, generation_) : ComponentRef(); }

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (owner_) owner_->world().componentEnabledChanged(*this);
}

void Component::startRoutine(Routine r) { owner_->world().startRoutine(*this, std::move(r)); }

void Component::stopAllRoutines() { owner_->world().stopRoutines(*this); }

void Component::invoke(std::string_view operation, double seconds) {
  // The name is copied because the view may be dead by the time the delayed call runs.
  std::string name(operation);
  owner_->world().invoke(
      *this,
      [this, name] {
        bool known = callOperation(name);
        assert(known && "invoke of an operation the behaviour does not list");
        (void)known;
      },
      seconds);
}

void Component::invokeCall(std::function<void()> f, double seconds) {
  owner_->world().invoke(*this, std::move(f), seconds);
}

void Component::attachPart(ComponentPart& part) {
  assert(!part.owner_ && "a part belongs to one component, attached once");
  part.owner_ = this;
  // end points at the link to fill, the head or the last part's next_, so an empty list needs no
  // case of its own.
  ComponentPart** end = &parts_;
  while (*end) end = &(*end)->next_;
  *end = &part;
  if (live_) part.switchOn();
}

void Component::detachPart(ComponentPart& part) {
  for (ComponentPart** p = &parts_; *p; p = &(*p)->next_)
    if (*p == &part) {
      *p = part.next_;
      break;
    }
  part.owner_ = nullptr;
  part.next_ = nullptr;
}

void Component::switchParts(bool on) {
  for (ComponentPart* p = parts_; p; p = p->next_) {
    if (on) p->switchOn();
    else p->switchOff();
  }
}

ComponentPart::~ComponentPart() {
  // A part that goes before its component takes itself out, or the list would point at dead
  // memory.
  if (owner_) owner_->detachPart(*this);
}

}  // namespace host
