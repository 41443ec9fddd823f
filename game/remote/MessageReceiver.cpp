/*
 * Routes a message made of three strings to a C++ handler. DeliverBridgeMessage resolves the
 * object name, then Deliver looks the method up in handlers_ on that object's receiver. Entries
 * carry their owner's id, and Handles checks it at delivery time, so a component that dies without
 * unregistering is not called.
 */
#include "game/remote/MessageReceiver.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"

namespace Supermarket_Game {

MessageReceiver* MessageReceiver::On(engine::GameObject* object) {
  if (!object) return nullptr;
  if (auto* existing = object->GetComponent<MessageReceiver>()) return existing;
  return object->AddComponent<MessageReceiver>();
}

void MessageReceiver::Register(const std::string& method, const engine::Object* owner, Handler handler) {
  // The id is stored, not the pointer, so nothing dangles once the owner is destroyed. A null
  // owner leaves an empty id, which Handles accepts without a liveness check and
  // Unregister(nullptr) does not remove.
  handlers_[method] = {owner ? owner->id() : engine::ObjectId{}, std::move(handler)};
}

void MessageReceiver::Unregister(const engine::Object* owner) {
  if (!owner) return;
  std::erase_if(handlers_, [id = owner->id()](const auto& item) { return item.second.owner == id; });
}

bool MessageReceiver::Handles(const std::string& method) const {
  const auto it = handlers_.find(method);
  return it != handlers_.end() && (!it->second.owner || engine::ObjectTable::Find(it->second.owner));
}

bool MessageReceiver::Deliver(const std::string& method, const std::string& arg) {
  // Also guarantees that the find() below hits an entry, so its result can be dereferenced
  // unchecked.
  if (!Handles(method)) return false;
  // A copy: the handler may unregister itself or replace the entry.
  const Handler handler = handlers_.find(method)->second.handler;
  handler(arg);
  return true;
}

void DeliverBridgeMessage(const std::string& object, const std::string& method, const std::string& arg) {
  if (!engine::Runtime::HasCurrent()) {
    engine::Log::Warning("bridge message {}.{}: no scene is running; dropped", object, method);
    return;
  }
  auto* target = engine::GameObject::Find(object);
  if (!target) {
    engine::Log::Warning("bridge message {}.{}: no active scene object named \"{}\"; dropped", object, method, object);
    return;
  }
  auto* receiver = target->GetComponent<MessageReceiver>();
  if (!receiver || !receiver->Deliver(method, arg)) {
    engine::Log::Warning("bridge message {}.{}: the object has no method \"{}\"; dropped", object, method, method);
  }
}

}  // namespace Supermarket_Game
