#include "game/remote/RemoteConfigManager.hpp"

#include <map>
#include <memory>
#include <optional>

#include "engine/log/Log.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/thread/MainThreadQueue.hpp"
#include "game/remote/FirebaseManager.hpp"
#include "game/remote/ServiceHost.hpp"
#include "game/remote/WebLink.hpp"
#include "sdk/firebase/Firebase.hpp"
#include "sdk/web/WebClient.hpp"

namespace Supermarket_Game {

void RemoteConfigManager::Awake() {
  if (!Instance) Instance = this;
}

void RemoteConfigManager::OnEnable() {
  FirebaseManager::OnFirebaseInitialized.Add<&RemoteConfigManager::IniciarRemoteConfig>(this);
  // Made after analytics became ready (a later scene): the event is gone, so
  // start now rather than leave the ads waiting for the whole run.
  if (!started_ && FirebaseManager::Instance && FirebaseManager::Instance->isFirebaseReady_) IniciarRemoteConfig();
}

void RemoteConfigManager::OnDisable() {
  FirebaseManager::OnFirebaseInitialized.Remove<&RemoteConfigManager::IniciarRemoteConfig>(this);
}

void RemoteConfigManager::IniciarRemoteConfig() {
  if (started_) return;
  started_ = true;
  engine::Log::Info("initRemote");
  auto* firebase = sdk::Firebase::Instance();
  if (!firebase) {
    engine::Log::Error("RemoteConfigManager: the remote configuration service is not running");
    return;
  }
  auto& config = firebase->GetRemoteConfig();
  config.SetDefaults({{m_crossPromo_Android.m_image, kDefaultValue},
                      {m_crossPromo_Android.m_link, kDefaultValue},
                      {m_crossPromo_iOS.m_image, kDefaultValue},
                      {m_crossPromo_iOS.m_link, kDefaultValue}});
  engine::Ref<RemoteConfigManager> self(this);
  // Completes on the service's thread; the flag and the sequence are main-thread state.
  config.FetchAndActivate([self](sdk::FetchTask task) {
    engine::MainThreadQueue::Post([self, task = std::move(task)] {
      if (self) self->FetchComplete(task);
    });
  });
}

void RemoteConfigManager::FetchComplete(const sdk::FetchTask& task) {
  if (task.state != sdk::TaskState::Completed) return;
  if (!FirebaseManager::Instance) {
    engine::Log::Warning("RemoteConfigManager: no FirebaseManager to flag the configuration as ready");
    return;
  }
  FirebaseManager::Instance->isRemoteReady_ = true;
  StartCoroutine(CrossPromotion());
}

engine::Coroutine RemoteConfigManager::CrossPromotion() {
  auto* firebase = sdk::Firebase::Instance();
  if (!firebase) co_return;
  m_cross_promo_imgURL = firebase->GetRemoteConfig().GetString(m_crossPromo_Android.m_image);
  if (m_cross_promo_imgURL == kDefaultValue) co_return;
  // The address comes from outside: a file:// or other scheme would let it
  // read this device's files.
  if (!IsWebAddress(m_cross_promo_imgURL)) {
    engine::Log::Warning("RemoteConfigManager: cross-promotion image \"{}\" is not an http or https address; "
                         "the built-in one stays",
                         m_cross_promo_imgURL);
    co_return;
  }
  auto* web = ServiceHost::Web();
  if (!web) {
    engine::Log::Warning("RemoteConfigManager: no download service; the built-in cross-promotion stays");
    co_return;
  }

  // Written only on the main thread; the worker only carries the pointer.
  auto result = std::make_shared<std::optional<sdk::TextureDownload>>();
  web->DownloadTexture(m_cross_promo_imgURL, [result](sdk::TextureDownload download) {
    engine::MainThreadQueue::Post([result, download = std::move(download)] { *result = download; });
  });
  // A named awaitable: g++ 12 destroys a temporary one's captures twice.
  const engine::WaitUntil arrived{[result] { return result->has_value(); }};
  co_await arrived;

  // Anything but a decoded picture keeps the built-in one (the service has
  // already logged why).
  const sdk::TextureDownload& download = **result;
  if (download.result != sdk::WebResult::Success || !download.image) co_return;
  const engine::Sprite* sprite = MakeCrossPromoSprite(*download.image);
  if (!sprite) co_return;
  firebase = sdk::Firebase::Instance();  // the wait spanned frames
  if (!firebase) co_return;

  m_crossPromoSprite = sprite;
  m_cross_promo_linkURL = firebase->GetRemoteConfig().GetString(m_crossPromo_Android.m_link);
  m_crossPromoInfoLoaded = true;
  if (OnRemoteConfigReady.HasHandlers()) OnRemoteConfigReady.Raise();
}

const engine::Sprite* MakeCrossPromoSprite(const sdk::RgbaImage& image) {
  const auto count = static_cast<std::size_t>(image.width > 0 ? image.width : 0) *
                     static_cast<std::size_t>(image.height > 0 ? image.height : 0);
  if (count == 0 || image.rgba.size() != count * 4) {
    engine::Log::Warning("RemoteConfigManager: downloaded image of {}x{} has {} bytes; not shown", image.width,
                         image.height, image.rgba.size());
    return nullptr;
  }
  engine::Image pixels{image.width, image.height, std::vector<std::uint32_t>(count)};
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = &image.rgba[i * 4];
    pixels.pixels[i] = static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
                       static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]);
  }
  return engine::Sprites::Add(RemoteConfigManager::kCrossPromoSpriteName, std::move(pixels), {0.0f, 0.0f});
}

}  // namespace Supermarket_Game
