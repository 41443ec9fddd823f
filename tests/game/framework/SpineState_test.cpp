/*
 * Checks the state that lives on the persistent root: a single set of managers, the music rules
 * and the fruit counts. MakeRoot builds the root directly, or through the builder of scene b,
 * which is how a second one appears during a load. The tests then step frames and read the
 * managers through their static current pointers, so a root must exist before those are used.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/audio/SoundBank.hpp"
#include "engine/core/Runtime.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/DDOL.hpp"
#include "game/framework/GameManager.hpp"

using namespace Supermarket_Game;

namespace {

engine::GameObject* MakeRoot() {
  auto* root = engine::GameObject::Create("DDOL");
  root->AddComponent<DDOL>();
  root->AddComponent<GameManager>();
  root->AddComponent<AudioManager>()->UseBuiltInClips();
  return root;
}

}  // namespace

class SpineState : public ::testing::Test {
 protected:
  // Audio is opened without a real device before any root is made, so AudioManager finds a backend
  // that also records what was played.
  void SetUp() override {
    engine::Audio::Open(engine::AudioBackend::Headless);
    engine::SceneManager::AddToBuild("a", [](engine::Scene&) {});
    engine::SceneManager::AddToBuild("b", [](engine::Scene&) { MakeRoot(); });
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) runtime.Step(1 / 60.0f);
  }
  engine::Runtime runtime;
};

TEST_F(SpineState, SecondPersistentRootDestroysItselfAndTheFirstStaysInUse) {
  engine::GameObject* first = MakeRoot();
  GameManager::current->currentPriceToPay = 17;
  // The reference turns false once its object is destroyed, which a raw pointer could not show.
  // The raw pointer first serves for comparing identity.
  engine::Ref<engine::GameObject> firstRef = first;
  engine::SceneManager::LoadScene("b");  // its builder makes a second root
  Frame();
  EXPECT_TRUE(firstRef);
  EXPECT_EQ(GameManager::current->gameObject(), first);
  EXPECT_EQ(AudioManager::current->gameObject(), first);
  // The value was set before the load, so 17 shows that the old manager's data survived and was
  // not replaced by a fresh one.
  EXPECT_EQ(GameManager::current->currentPriceToPay, 17);
  int roots = 0;
  for (auto* go : engine::FindObjectsOfType<DDOL>()) roots += go ? 1 : 0;
  EXPECT_EQ(roots, 1);
}

TEST_F(SpineState, MusicRules) {
  MakeRoot();
  auto& am = *AudioManager::current;
  auto& device = engine::Audio::Device();
  am.PlayMusic(am.music_supermarket);
  // 30 frames of 1/60 s are 0.5 s of playback, so the position must be past 0.4 and a restart is
  // easy to tell apart.
  Frame(30);
  const double before = am.musicSource_->time();
  EXPECT_GT(before, 0.4);
  // Starting the same clip again restarts it.
  am.PlayMusic(am.music_supermarket);
  EXPECT_LT(am.musicSource_->time(), before);
  // Sounds overlap and never cut the music.
  am.PlaySound(am.click);
  am.PlaySound(am.correct, 0.5f);
  EXPECT_TRUE(am.musicSource_->isPlaying());
  // Stopping keeps the clip.
  am.PlayMusic(false);
  // Stopping is checked separately from the clip: the source is silent but still holds
  // music_supermarket, so the next PlayMusic has to change the clip itself.
  EXPECT_FALSE(am.musicSource_->isPlaying());
  EXPECT_EQ(am.musicSource_->clip(), am.music_supermarket);
  // The parameterless form plays the menu music.
  am.PlayMusic();
  EXPECT_EQ(am.musicSource_->clip(), am.music);
  // The last recorded entry is the menu clip, so the device really received it and not just the
  // source's field.
  EXPECT_EQ(device.Recorded().back().clip, "music");
}

TEST_F(SpineState, FruitCountsInsertOnFirstUse) {
  MakeRoot();
  auto& gm = *GameManager::current;
  // Made-up addresses do as keys because the counts are kept by pointer and the test never reads
  // through them.
  const auto* apple = reinterpret_cast<const SO_ColorableSprites*>(0x10);
  const auto* pear = reinterpret_cast<const SO_ColorableSprites*>(0x20);
  gm.AddFruitToBasket(apple);
  gm.AddFruitToBasket(pear);
  gm.AddFruitToBasket(apple);
  // Find returns a pointer to the count. Apple went in twice, so the first call inserts 1 and the
  // third raises it to 2, while pear stays at 1.
  EXPECT_EQ(*gm.fruitsPicked.Find(apple), 2);
  EXPECT_EQ(*gm.fruitsPicked.Find(pear), 1);
  EXPECT_EQ(gm.fruitsPicked.begin()->first, apple);
  EXPECT_EQ(gm.currentCharacter, Characters::dizaz);
}
