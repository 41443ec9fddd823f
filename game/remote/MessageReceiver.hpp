#pragma once
// Where native messages (sdk::Bridge::SendMessage) land: the bridge names a
// scene object and a method; the object's MessageReceiver holds a handler per
// method name, registered by the components that answer it.
//
//   auto* rx = MessageReceiver::On(gameObject());
//   rx->Register("ANRDetected", this, [self = engine::Ref(this)](const std::string& info) { ... });
//   rx->Unregister(this);   // in OnDestroy
//
// One per object, added on first use; it dies with its object. Handlers of a
// destroyed owner are skipped. Main thread only.

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace Supermarket_Game {

class MessageReceiver : public engine::Component {
 public:
  using Handler = std::function<void(const std::string&)>;

  MessageReceiver() = default;
  // Left out of template copies: the handlers belong to the original's
  // components, and a copy's components register on their own.
  MessageReceiver(const MessageReceiver&) = delete;

  // The object's receiver, added when it has none.
  static MessageReceiver* On(engine::GameObject* object);

  // Replaces the method's handler, whoever owned it.
  void Register(const std::string& method, const engine::Object* owner, Handler handler);
  // Removes every handler that `owner` registered.
  void Unregister(const engine::Object* owner);
  bool Handles(const std::string& method) const;

  // False (and nothing called) when no live handler has that name.
  bool Deliver(const std::string& method, const std::string& arg);

 private:
  struct Entry {
    engine::ObjectId owner;
    Handler handler;
  };
  std::map<std::string, Entry, std::less<>> handlers_;
};

// The bridge's message sink: finds the active scene object by name and calls
// the method on its receiver. An unknown object or method is one warning.
void DeliverBridgeMessage(const std::string& object, const std::string& method, const std::string& arg);

}  // namespace Supermarket_Game
