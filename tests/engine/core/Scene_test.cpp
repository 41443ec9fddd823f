/*
 * Checks how scenes are registered, loaded and replaced, and which objects outlive a load. SetUp
 * registers two builders, each creating one object with a Probe. A load request only takes effect
 * in a following frame, so tests call LoadScene, step a frame, then look objects up by name or ask
 * a Ref whether they survived.
 */
#include <gtest/gtest.h>

#include "Probe.hpp"

using engine::GameObject;
using engine::Ref;
using engine::SceneManager;

class SceneTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // Registration order sets the build index: "first" is 0 and "second" is 1, which LoadScene(1)
    // relies on.
    SceneManager::AddToBuild("first", [](engine::Scene&) {
      GameObject::Create("first-object")->AddComponent<test::Probe>()->tag = "first";
    });
    SceneManager::AddToBuild("second", [this](engine::Scene&) {
      auto* p = GameObject::Create("second-object")->AddComponent<test::Probe>();
      p->tag = "second";
      // Fields set by the builder are in place before Awake.
      awokeWithTag = "";
      p->onAwake = [this](test::Probe& self) { awokeWithTag = self.tag; };
    });
  }
  std::string awokeWithTag = "unset";
};

TEST_F(SceneTest, LoadHappensNextFrameAndReplacesTheScene) {
  SceneManager::LoadScene("first");
  EXPECT_EQ(GameObject::Find("first-object"), nullptr);
  Frame();
  ASSERT_NE(GameObject::Find("first-object"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "first");
  // Held as a Ref because the load destroys the object, and only a handle can be asked about that
  // afterwards.
  Ref<GameObject> old = GameObject::Find("first-object");
  SceneManager::LoadScene(1);
  Frame();
  EXPECT_FALSE(old);
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
  EXPECT_EQ(awokeWithTag, "second");
}

TEST_F(SceneTest, SurvivorsAndTheirAdoptedChildrenStay) {
  SceneManager::LoadScene("first");
  Frame();
  GameObject* keep = GameObject::Create("DDOL");
  SceneManager::DontDestroyOnLoad(keep);
  GameObject* item = GameObject::Create("bought");
  // The item is not marked itself; it survives because its root is.
  item->transform()->SetParent(keep->transform());
  Ref<GameObject> itemRef = item;
  int loads = 0;
  SceneManager::sceneLoaded().Add(this, [&](engine::Scene*) { ++loads; });
  SceneManager::LoadScene("second");
  Frame();
  EXPECT_TRUE(itemRef);
  EXPECT_EQ(GameObject::Find("DDOL"), keep);
  EXPECT_EQ(loads, 1);
  // Moved back into a scene object, it dies with that scene.
  item->transform()->SetParent(GameObject::Find("second-object")->transform());
  SceneManager::LoadScene("first");
  Frame();
  EXPECT_FALSE(itemRef);
}

TEST_F(SceneTest, UnknownSceneLogsAndChangesNothing) {
  SceneManager::LoadScene("first");
  Frame();
  engine::LogCapture log;
  SceneManager::LoadScene("MainMenu");
  SceneManager::LoadScene(42);
  EXPECT_EQ(SceneManager::LoadSceneAsync("nope"), nullptr);
  Frame();
  // One error for each of the three requests: an unknown name, an index out of range and an
  // unknown name loaded in the background. The frame before this gives a wrongly queued load the
  // chance to show.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "first");
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercent) {
  auto op = SceneManager::LoadSceneAsync("second");
  ASSERT_NE(op, nullptr);
  // Holds the finished load back: progress stops at 0.9 and the scene's objects do not exist until
  // this is set to true and a frame has passed.
  op->allowSceneActivation = false;
  Frame(20);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(GameObject::Find("second-object"), nullptr);
  op->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(GameObject::Find("second-object"), nullptr);
}

TEST_F(SceneTest, MarkingAChildKeepsNothingElseAlive) {
  SceneManager::LoadScene("first");
  Frame();
  GameObject* basket = GameObject::Create("basket");
  GameObject* toy = GameObject::Create("toy", basket->transform());
  Ref<GameObject> basketRef = basket, toyRef = toy;
  engine::LogCapture log;
  // Only a root object can be kept. Marking a child logs a warning and changes nothing, so the toy
  // goes with its basket.
  SceneManager::DontDestroyOnLoad(toy);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  SceneManager::LoadScene("second");
  Frame();
  EXPECT_FALSE(basketRef);
  EXPECT_FALSE(toyRef);
}

TEST_F(SceneTest, ObjectsMarkedWhileTheirSceneIsBuiltWakeAndSurvive) {
  SceneManager::AddToBuild("with-survivor", [](engine::Scene&) {
    GameObject* keep = GameObject::Create("keeper");
    // Marked before the component is added and while the scene is still being built, so the object
    // must not miss its wake-up by leaving that scene.
    SceneManager::DontDestroyOnLoad(keep);
    keep->AddComponent<test::Probe>()->tag = "keeper";
  });
  SceneManager::LoadScene("with-survivor");
  Frame();
  GameObject* keeper = GameObject::Find("keeper");
  ASSERT_NE(keeper, nullptr);
  EXPECT_TRUE(keeper->activeInHierarchy());
  // A Start entry shows that the keeper took part in the frame and was not merely left in
  // existence.
  EXPECT_NE(std::find(test::Journal().begin(), test::Journal().end(), "keeper:Start"), test::Journal().end());
  SceneManager::LoadScene("first");
  Frame();
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
}
