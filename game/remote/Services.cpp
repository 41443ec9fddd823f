/*
 * Finds or builds the pair of service components, with FirebaseManager::Instance deciding which. A
 * new pair shares one persistent object, and the built-in cross-promotion is copied from the
 * options onto the remote configuration component.
 */
#include "game/remote/Services.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Sprites.hpp"
#include "game/remote/FirebaseManager.hpp"
#include "game/remote/RemoteConfigManager.hpp"

namespace Supermarket_Game {

ServiceObjects Services(const ServiceOptions& options) {
  // The options are ignored on this path: a later call with another image or link changes nothing.
  if (FirebaseManager::Instance) return {FirebaseManager::Instance, RemoteConfigManager::Instance};
  auto* object = engine::GameObject::Create(kServicesObjectName);
  engine::SceneManager::DontDestroyOnLoad(object);
  ServiceObjects made;
  made.firebase = object->AddComponent<FirebaseManager>();
  auto* remote = object->AddComponent<RemoteConfigManager>();
  if (!options.crossPromoImage.empty()) remote->m_defaultCrossPromoImage_Android = engine::Sprites::Find(options.crossPromoImage);
  remote->m_defaultCrossPromoLink_Android = options.crossPromoLink;
  made.remoteConfig = remote;
  return made;
}

}  // namespace Supermarket_Game
