#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

// Records its hooks into a shared journal.
class Recorder : public Component {
  LM_COMPONENT(Recorder, Component)

 public:
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  std::string label = "r";
  Ref<GameObject> partner;
  Ref<Recorder> partnerRecorder;
  std::vector<Ref<GameObject>> others;

 protected:
  void Awake() override { Journal().push_back(label + ".Awake"); }
  void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
  void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
  void Start() override { Journal().push_back(label + ".Start"); }
  void Update() override { Journal().push_back(label + ".Update"); }
  void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};

class ObjectModelTest : public test::EngineTest {
 protected:
  ObjectModelTest() { Recorder::Journal().clear(); }
  std::vector<std::string>& journal() { return Recorder::Journal(); }
};

TEST_F(ObjectModelTest, HooksRunInTheirMoments) {
  GameObject* o = CreateGameObject("o");
  Recorder* r = o->AddComponent<Recorder>();
  EXPECT_EQ(journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Step();
  EXPECT_EQ(journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
  journal().clear();
  r->SetEnabled(false);
  Step();
  EXPECT_EQ(journal(), (std::vector<std::string>{"r.OnDisable"}));
  journal().clear();
  Destroy(o);
  EXPECT_TRUE(journal().empty()) << "destruction waits for the end of the frame";
  Step();
  EXPECT_EQ(journal(), (std::vector<std::string>{"r.OnDestroy"}));
}

TEST_F(ObjectModelTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* parent = CreateGameObject("parent");
  parent->SetActive(false);
  GameObject* child = CreateGameObject("child", &parent->transform());
  child->AddComponent<Recorder>();
  Step();
  EXPECT_TRUE(journal().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Step();
  EXPECT_EQ(journal().back(), "r.Update");
}

TEST_F(ObjectModelTest, DestroyedReferencesReadAsNoneAfterTheFrameOnly) {
  GameObject* o = CreateGameObject("victim");
  Ref<GameObject> ref = o;
  Ref<Recorder> comp = o->AddComponent<Recorder>();
  Destroy(o);
  EXPECT_TRUE(ref) << "still readable in the frame of the Destroy call";
  EXPECT_TRUE(comp);
  EXPECT_TRUE(o->IsDestroyRequested());
  Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  EXPECT_EQ(ref, nullptr);
  // Destroying again, through a stale reference or twice, is harmless.
  Destroy(ref.Get());
  Step();
}

TEST_F(ObjectModelTest, DestroyingTwiceInOneFrameRunsOnDestroyOnce) {
  GameObject* o = CreateGameObject("twice");
  o->AddComponent<Recorder>();
  Destroy(o);
  Destroy(o);
  Step();
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "r.OnDestroy"), 1);
}

TEST_F(ObjectModelTest, DestroyingAParentTakesItsChildren) {
  GameObject* parent = CreateGameObject("parent");
  GameObject* child = CreateGameObject("child", &parent->transform());
  Ref<GameObject> childRef = child;
  Destroy(parent);
  Step();
  EXPECT_FALSE(childRef);
  EXPECT_EQ(CurrentObjects().objectCount(), 0u);
}

TEST_F(ObjectModelTest, DestroyingOneComponentKeepsTheObject) {
  GameObject* o = CreateGameObject("o");
  Recorder* r = o->AddComponent<Recorder>();
  Destroy(r);
  Step();
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(o->GetComponent<Transform>(), nullptr);
  EXPECT_EQ(log_.Count(LogType::Error), 0);
  Destroy(&o->transform());
  EXPECT_EQ(log_.Count(LogType::Error, "Transform"), 1);
}

TEST_F(ObjectModelTest, InstantiateCopiesTheTreeAndRemapsInternalReferences) {
  GameObject* tmpl = CreateTemplate("Piece");
  GameObject* child = CreateGameObject("Child", &tmpl->transform());
  GameObject* outside = CreateGameObject("Outside");
  child->transform().SetLocalPosition({1, 2, 0});
  Recorder* r = tmpl->AddComponent<Recorder>();
  Recorder* childRec = child->AddComponent<Recorder>();
  r->partner = child;
  r->partnerRecorder = childRec;
  r->others = {child, outside, tmpl};
  EXPECT_TRUE(journal().empty()) << "templates run no hooks";

  GameObject* copy = Instantiate(*tmpl, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(copy, tmpl);
  auto* rc = copy->GetComponent<Recorder>();
  ASSERT_NE(rc, nullptr);
  ASSERT_EQ(copy->transform().childCount(), 1);
  GameObject& copiedChild = copy->transform().GetChild(0)->gameObject();
  EXPECT_EQ(rc->partner.Get(), &copiedChild);
  EXPECT_EQ(rc->partnerRecorder.Get(), copiedChild.GetComponent<Recorder>());
  ASSERT_EQ(rc->others.size(), 3u);
  EXPECT_EQ(rc->others[0].Get(), &copiedChild);
  EXPECT_EQ(rc->others[1].Get(), outside) << "references out of the tree stay as they are";
  EXPECT_EQ(rc->others[2].Get(), copy);
  EXPECT_EQ(r->partner.Get(), child) << "the template is untouched";
  EXPECT_FALSE(copy->isTemplate());
  EXPECT_TRUE(copiedChild.activeInHierarchy());
  EXPECT_EQ(copiedChild.transform().position(), glm::vec3(11, 2, 0));
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Awake", "r.OnEnable"}));
}

TEST_F(ObjectModelTest, InstantiatingAComponentReturnsItsCopy) {
  GameObject* tmpl = CreateTemplate("T");
  Recorder* r = tmpl->AddComponent<Recorder>();
  r->label = "copy";
  Recorder* copy = Instantiate(*r);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, r);
  EXPECT_EQ(copy->label, "copy");
  EXPECT_EQ(&copy->gameObject().transform(), &copy->transform());
}

TEST_F(ObjectModelTest, FindObjectOfTypeSeesActiveLivingObjectsOnly) {
  GameObject* a = CreateGameObject("a");
  a->AddComponent<Recorder>()->label = "a";
  GameObject* b = CreateGameObject("b");
  b->AddComponent<Recorder>()->label = "b";
  CreateTemplate("t")->AddComponent<Recorder>()->label = "template";
  EXPECT_EQ(FindObjectOfType<Recorder>()->label, "a");
  a->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Recorder>()->label, "b");
  Destroy(b);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 0u);
}

class Checker : public Component {
  LM_COMPONENT(Checker, Component)

 public:
  Ref<GameObject> target;
  bool sawTarget = false;

 protected:
  void Awake() override { sawTarget = static_cast<bool>(target); }
};

// Wakes the objects it is given when it starts.
class Waker : public Recorder {
  LM_COMPONENT(Waker, Recorder)

 protected:
  void Start() override {
    Recorder::Start();
    for (const Ref<GameObject>& o : others)
      o->SetActive(true);
  }
};

TEST_F(ObjectModelTest, StartsFollowTheOrderTheComponentsWereAddedIn) {
  // Made in the order a, b, c, d: b wakes a (made before it) and d (made after it).
  auto make = [](const std::string& label, bool active) {
    GameObject* o = CreateGameObject(label);
    o->SetActive(active);
    return o;
  };
  GameObject* a = make("a", false);
  a->AddComponent<Recorder>()->label = "a";
  auto* b = make("b", true)->AddComponent<Waker>();
  b->label = "b";
  make("c", true)->AddComponent<Recorder>()->label = "c";
  GameObject* d = make("d", false);
  d->AddComponent<Recorder>()->label = "d";
  b->others = {a, d};
  journal().clear();
  Step();
  const std::vector<std::string> starts = [&] {
    std::vector<std::string> s;
    for (const std::string& line : journal())
      if (line.ends_with(".Start")) s.push_back(line);
    return s;
  }();
  EXPECT_EQ(starts, (std::vector<std::string>{"b.Start", "c.Start", "d.Start"}))
      << "one woken further along starts in the same frame";
  journal().clear();
  Step();
  EXPECT_EQ(journal().front(), "a.Start") << "one woken behind waits for the next frame";
}

// Has no per-frame hook of its own; the type below it has one.
class Quiet : public Component {
  LM_COMPONENT(Quiet, Component)
};

class LoudAfterQuiet : public Quiet {
  LM_COMPONENT(LoudAfterQuiet, Quiet)

 protected:
  void Update() override { Recorder::Journal().push_back("loud.Update"); }
};

// Adds a recorder to its own object in its first Update.
class Adder : public Component {
  LM_COMPONENT(Adder, Component)

 protected:
  void Update() override {
    if (added_) return;
    added_ = true;
    gameObject().AddComponent<Recorder>()->label = "added";
  }

 private:
  bool added_ = false;
};

TEST_F(ObjectModelTest, UpdatesReachTheComponentsThatAreOnAsTheyAreSwitchedAddedAndDestroyed) {
  auto make = [](const std::string& label, bool active) {
    GameObject* o = CreateGameObject(label);
    o->SetActive(active);
    Recorder* r = o->AddComponent<Recorder>();
    r->label = label;
    return r;
  };
  Recorder* a = make("a", true);
  Recorder* b = make("b", true);
  Recorder* c = make("c", false);
  const auto updated = [&] {
    journal().clear();
    Step();
    std::vector<std::string> labels;
    for (const std::string& line : journal()) {
      if (line.ends_with(".Update")) labels.push_back(line.substr(0, line.size() - 7));
    }
    return labels;
  };
  using Labels = std::vector<std::string>;
  EXPECT_EQ(updated(), (Labels{"a", "b"}));
  a->SetEnabled(false);
  EXPECT_EQ(updated(), (Labels{"b"})) << "a disabled";
  a->SetEnabled(true);
  EXPECT_EQ(updated(), (Labels{"a", "b"})) << "a enabled again";
  b->gameObject().SetActive(false);
  EXPECT_EQ(updated(), (Labels{"a"})) << "b's object deactivated";
  c->gameObject().SetActive(true);
  EXPECT_EQ(updated(), (Labels{"a", "c"})) << "c woken late";
  b->gameObject().SetActive(true);
  EXPECT_EQ(updated(), (Labels{"a", "b", "c"})) << "b's object active again";
  Destroy(&a->gameObject());
  EXPECT_EQ(updated(), (Labels{"a", "b", "c"})) << "destruction takes effect after the frame";
  EXPECT_EQ(updated(), (Labels{"b", "c"}));
  Destroy(c);
  c->gameObject().AddComponent<Adder>();
  EXPECT_EQ(updated(), (Labels{"b", "c"})) << "a recorder is added during the Updates";
  EXPECT_EQ(updated(), (Labels{"b", "added"}));
}

TEST_F(ObjectModelTest, ATypeWithoutUpdateLeavesTheUpdatesOfTheTypesBelowItAlone) {
  CreateGameObject("quiet")->AddComponent<Quiet>();
  Step(2);  // the quiet type is found without an Update
  CreateGameObject("loud")->AddComponent<LoudAfterQuiet>();
  Step();
  EXPECT_EQ(journal(), (std::vector<std::string>{"loud.Update"}));
}

TEST_F(ObjectModelTest, DisablingInsideASpawnBatchIsHeardAtOnce) {
  Recorder* r = CreateGameObject("r")->AddComponent<Recorder>();
  Step();
  journal().clear();
  {
    SpawnBatch batch;
    r->SetEnabled(false);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.OnDisable"}));
    r->SetEnabled(true);
    EXPECT_EQ(journal().size(), 1u) << "waking waits for the end of the batch";
  }
  EXPECT_EQ(journal(), (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
  journal().clear();
  {
    SpawnBatch batch;
    r->SetEnabled(false);
  }
  Step();
  EXPECT_EQ(journal(), (std::vector<std::string>{"r.OnDisable"})) << "and no Update after it";
}

TEST_F(ObjectModelTest, WorldMatricesFollowEveryChangeOfTheObjectAndItsParents) {
  GameObject* grand = CreateGameObject("grand");
  GameObject* parent = CreateGameObject("parent", &grand->transform());
  GameObject* child = CreateGameObject("child", &parent->transform());
  GameObject* other = CreateGameObject("other");
  other->transform().SetPosition({100, 0, 0});
  Transform& t = child->transform();
  t.SetLocalPosition({1, 0, 0});
  const auto at = [&] { return t.TransformPoint({0, 0, 0}); };
  const auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; };
  EXPECT_TRUE(near(at(), {1, 0, 0}));
  EXPECT_TRUE(near(at(), {1, 0, 0})) << "asked again, unmoved";
  grand->transform().SetPosition({0, 5, 0});
  EXPECT_TRUE(near(at(), {1, 5, 0})) << "the grandparent moved";
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_TRUE(near(at(), {0, 6, 0})) << "the parent turned";
  grand->transform().SetLocalScale({2, 2, 2});
  EXPECT_TRUE(near(at(), {0, 7, 0})) << "the grandparent grew";
  t.SetParent(&other->transform(), false);
  EXPECT_TRUE(near(at(), {101, 0, 0})) << "a new parent";
  t.SetParent(&parent->transform(), true);
  EXPECT_TRUE(near(at(), {101, 0, 0})) << "back, keeping its place";
  grand->transform().SetPosition({0, 0, 0});
  EXPECT_TRUE(near(at(), {101, -5, 0}));
  GameObject* copy = Instantiate(*child, &other->transform());
  EXPECT_TRUE(near(copy->transform().TransformPoint({0, 0, 0}),
                   other->transform().TransformPoint(copy->transform().localPosition())))
      << "a copy stands under its own parent";
}

TEST_F(ObjectModelTest, SpawnBatchWakesAfterTheSetUp) {
  // Awake sees fields set after AddComponent when the set-up runs in a batch (as scenes do).
  Checker* c = nullptr;
  {
    SpawnBatch batch;
    GameObject* o = CreateGameObject("o");
    c = o->AddComponent<Checker>();
    c->target = CreateGameObject("target");
  }
  EXPECT_TRUE(c->sawTarget);
}

}  // namespace
}  // namespace lm
