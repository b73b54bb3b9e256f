/*
 * Runs whole Worlds in memory: scenes are registered as builder functions, loaded and stepped with
 * Frame, while behaviours write their lifecycle calls into one trace that is compared in exact
 * order. The fixture owns the trace and opens a Scope on its World, and Instance() answers for the
 * World whose Scope is innermost. Loading, singletons, time, pausing, posted work and the Start
 * and Update passes are covered this way. The last tests check views, the animator and random
 * numbers on their own, without a World.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Singleton.h"
#include "engine/World.h"

namespace qv {
namespace {

// Set by the WorldTest fixture for one test and null otherwise; the behaviours below write through
// it unchecked, so they need that fixture.
std::vector<std::string>* g_trace = nullptr;

// Records its lifecycle calls into the trace of the running test.
class Tracer : public Behaviour {
public:
    explicit Tracer(std::string name) : m_name(std::move(name)) {}
    void Awake() override { g_trace->push_back(m_name + ".Awake"); }
    void Start() override { g_trace->push_back(m_name + ".Start"); }
    void Update() override { g_trace->push_back(m_name + ".Update"); }
    void OnApplicationPause(bool paused) override {
        g_trace->push_back(m_name + (paused ? ".Pause" : ".Resume"));
    }
    void OnApplicationQuit() override { g_trace->push_back(m_name + ".Quit"); }
    void OnDestroy() override { g_trace->push_back(m_name + ".Destroy"); }

private:
    std::string m_name;
};

class ManagerA;
class ManagerB;

class ManagerA : public Singleton<ManagerA> {
public:
    int initCount = 0;
    // The singleton test looks in the log for the message about the second ManagerA.
    static constexpr bool kLogsDuplicate = true;

protected:
    // Only declared here, because the body calls ManagerB::Instance() and needs that class to be
    // complete.
    void Initialize() override;
};

class ManagerB : public Singleton<ManagerB> {
public:
    int initCount = 0;

protected:
    void Initialize() override {
        ++initCount;
        g_trace->push_back("B.Initialize");
    }
};

void ManagerA::Initialize() {
    ++initCount;
    // Written before ManagerB is asked for, so A comes first in the trace although B finishes its
    // initialisation first.
    g_trace->push_back("A.Initialize");
    // A manager asking for another one initialises it inside its own initialisation.
    ASSERT_NE(ManagerB::Instance(), nullptr);
    // Reading our own Instance again does not start a second initialisation.
    ASSERT_EQ(ManagerA::Instance(), this);
}

class WorldTest : public ::testing::Test {
protected:
    WorldTest() : scope(world) { g_trace = &trace; }
    ~WorldTest() override { g_trace = nullptr; }
    // Members are built in this order and destroyed in reverse: the trace outlives the World, and
    // the Scope closes before its World goes.
    std::vector<std::string> trace;
    World world{PlatformServices::WithMemoryStore()};
    World::Scope scope;
};

TEST_F(WorldTest, SceneLoadsOnALaterFrameAndWakesEveryObjectBeforeStart) {
    world.RegisterScene("S", [](Scene& s) {
        s.CreateObject("one").AddComponent<Tracer>("one");
        s.CreateObject("two").AddComponent<Tracer>("two");
    });
    // This only queues the load: the operation is not done and the scene cannot be found until the
    // next Frame.
    auto op = world.LoadSceneAsync("S");
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(world.GetScene("S"), nullptr);
    world.Frame(0.1f);
    EXPECT_TRUE(op->isDone);
    ASSERT_NE(world.GetScene("S"), nullptr);
    // One frame loads the scene and runs three full passes: every Awake, then every Start, then
    // every Update.
    std::vector<std::string> expected = {"one.Awake", "two.Awake",  "one.Start",
                                         "two.Start", "one.Update", "two.Update"};
    EXPECT_EQ(trace, expected);
    trace.clear();
    world.Frame(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"one.Update", "two.Update"}));
}

TEST_F(WorldTest, InactiveObjectWakesWhenSwitchedOnAndDisabledBehaviourWaitsToStart) {
    SceneObject* group = nullptr;
    Tracer* child = nullptr;
    world.RegisterScene("S", [&](Scene& s) {
        group = &s.CreateObject("group");
        // Switched off before the child is made, so the child is under a hidden parent from the
        // beginning and loading does not wake it.
        group->SetActive(false);
        child = &s.CreateObject("child", group).AddComponent<Tracer>("child");
    });
    world.LoadSceneNow("S");
    world.Frame(0.1f);
    EXPECT_TRUE(trace.empty());
    // Awake runs inside SetActive; Start still waits for a frame.
    group->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"child.Awake"}));
    // Disabling after Awake holds back both Start and Update, so the trace keeps its single entry
    // through the next frame.
    child->enabled = false;
    world.Frame(0.1f);
    EXPECT_EQ(trace.size(), 1u);
    child->enabled = true;
    world.Frame(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"child.Awake", "child.Start", "child.Update"}));
}

TEST_F(WorldTest, SingletonInitialisesOnFirstUseInOrderOfUseAndDuplicatesDestroyThemselves) {
    world.RegisterScene("S", [](Scene& s) {
        s.CreateObject("A").AddComponent<ManagerA>();
        s.CreateObject("B").AddComponent<ManagerB>();
        s.CreateObject("A2").AddComponent<ManagerA>();
    });
    EXPECT_EQ(ManagerA::Instance(), nullptr);  // no scene yet: an empty Instance, nothing initialised
    world.LoadSceneNow("S");
    // B is initialised from inside A's initialisation, and its own turn in the load does not
    // initialise it again, as the counts below confirm.
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Initialize", "B.Initialize"}));
    ASSERT_NE(ManagerA::Instance(), nullptr);
    EXPECT_EQ(ManagerA::Instance()->initCount, 1);
    EXPECT_EQ(ManagerB::Instance()->initCount, 1);
    EXPECT_EQ(ManagerA::Instance()->gameObject()->Name(), "A");
    // The first ManagerA keeps the place; the object of the second is already gone when the load
    // returns, with no frame run.
    EXPECT_TRUE(world.GetScene("S")->FindObject("A2") == nullptr);
    EXPECT_TRUE(world.GetLog().Contains("Destroying A2, caused by one singleton instance"));
}

// A chain of managers, each waking the next in its initialisation: the first use of each one grows the
// World's list of manager slots while the managers before it are still initialising.
template <int N>
class ChainManager : public Singleton<ChainManager<N>> {
public:
    ChainManager<N + 1>* next = nullptr;

protected:
    // Asking for the next manager initialises it before this call returns, so the calls nest from
    // 0 up to 24.
    void Initialize() override { next = ChainManager<N + 1>::Instance(); }
};
// Ends the chain: without this specialisation each ChainManager<N> would need ChainManager<N + 1>
// without end.
template <>
class ChainManager<24> : public Singleton<ChainManager<24>> {};

// N... is deduced from the sequence, and the comma fold creates the objects from left to right,
// chain0 first.
template <int... N>
void AddChain(Scene& s, std::integer_sequence<int, N...>) {
    (s.CreateObject("chain" + std::to_string(N)).template AddComponent<ChainManager<N>>(), ...);
}

TEST_F(WorldTest, AManagerWakingManyOthersInItsInitialisationIsStillFoundItself) {
    // A sequence of 25 gives 0 to 24, so the last object holds the specialisation that ends the
    // chain.
    world.RegisterScene("S", [](Scene& s) { AddChain(s, std::make_integer_sequence<int, 25>{}); });
    world.LoadSceneNow("S");  // the first one's Awake wakes the whole chain
    ChainManager<0>* first = ChainManager<0>::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->Name(), "chain0");
    ASSERT_NE(first->next, nullptr);
    EXPECT_EQ(first->next->gameObject()->Name(), "chain1");
    EXPECT_EQ(ChainManager<12>::Instance()->gameObject()->Name(), "chain12");
    EXPECT_EQ(ChainManager<23>::Instance()->next, ChainManager<24>::Instance());
}

TEST_F(WorldTest, TwoWorldsNeverShareAManager) {
    auto build = [](Scene& s) { s.CreateObject("B").AddComponent<ManagerB>(); };
    world.RegisterScene("S", build);
    world.LoadSceneNow("S");
    ManagerB* first = ManagerB::Instance();
    // Declared outside the block so that it is still alive at the last check, when only its Scope
    // has closed.
    World other(PlatformServices::WithMemoryStore());
    {
        // While this inner Scope is open, Instance() looks in the other World, which has no
        // manager until its own scene is loaded. Closing it brings the first World back.
        World::Scope inner(other);
        other.RegisterScene("S", build);
        EXPECT_EQ(ManagerB::Instance(), nullptr);
        other.LoadSceneNow("S");
        EXPECT_NE(ManagerB::Instance(), first);
    }
    EXPECT_EQ(ManagerB::Instance(), first);
}

TEST_F(WorldTest, UnloadKeepsObjectsMarkedToLiveOnAndChangesTheActiveScene) {
    world.RegisterScene("Loading", [&](Scene& s) {
        SceneObject& keep = s.CreateObject("keep");
        keep.AddComponent<Tracer>("keep");
        // Marks only this object; its neighbour "gone" stays tied to the scene and leaves with it.
        s.GetWorld().DontDestroyOnLoad(keep);
        s.CreateObject("gone").AddComponent<Tracer>("gone");
    });
    world.RegisterScene("Game", [](Scene& s) { s.CreateObject("game").AddComponent<Tracer>("game"); });
    world.LoadSceneNow("Loading");
    EXPECT_EQ(world.ActiveScene()->Name(), "Loading");
    // Both scenes are loaded for a while: Game comes in during the next frame, is made active, and
    // only then is Loading unloaded.
    world.LoadSceneAsync("Game");
    world.Frame(0.1f);
    EXPECT_TRUE(world.SetActiveScene("Game"));
    world.UnloadSceneAsync("Loading");
    world.Frame(0.1f);
    EXPECT_EQ(world.GetScene("Loading"), nullptr);
    EXPECT_EQ(world.ActiveScene()->Name(), "Game");
    trace.clear();
    world.Frame(0.1f);
    // The kept object goes on updating after its scene is gone, and still before the objects made
    // later.
    EXPECT_EQ(trace, (std::vector<std::string>{"keep.Update", "game.Update"}));
}

TEST_F(WorldTest, TimeScaleZeroFreezesScaledTimeButNotWallTime) {
    world.Frame(0.5f);
    // With the scale at 0 the second half second counts only as unscaled time: time stays 0.5
    // while unscaledTime reaches 1.0. Back at scale 1, a quarter second gives 0.75.
    world.Time().timeScale = 0.0f;
    world.Frame(0.5f);
    EXPECT_FLOAT_EQ(world.Time().deltaTime, 0.0f);
    EXPECT_DOUBLE_EQ(world.Time().time, 0.5);
    EXPECT_DOUBLE_EQ(world.Time().unscaledTime, 1.0);
    world.Time().timeScale = 1.0f;
    world.Frame(0.25f);
    EXPECT_DOUBLE_EQ(world.Time().time, 0.75);
}

TEST_F(WorldTest, PauseAndQuitReachEveryAwakeBehaviour) {
    world.RegisterScene("S", [](Scene& s) { s.CreateObject("x").AddComponent<Tracer>("x"); });
    world.LoadSceneNow("S");
    world.Pause(true);
    world.Pause(false);
    world.Quit();
    // No Frame was run, so there is no Start here: being awake is enough to receive pause and
    // quit.
    EXPECT_EQ(trace, (std::vector<std::string>{"x.Awake", "x.Pause", "x.Resume", "x.Quit"}));
}

TEST_F(WorldTest, DispatcherRunsWorkFromOtherThreadsAtTheStartOfTheNextFrame) {
    world.RegisterScene("S", [](Scene& s) { s.CreateObject("x").AddComponent<Tracer>("x"); });
    world.LoadSceneNow("S");
    world.Frame(0.1f);
    // Drops Awake, Start and the first Update, so the later trace shows just the frame under test.
    trace.clear();
    std::atomic<int> ran{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) {
                // The work captures locals by reference, which holds because the threads are
                // joined and the queue is run before the test ends.
                world.Dispatcher().Post([&] { ran.fetch_add(1); });
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    // Posting only queues: after 4 × 1000 posts nothing has run until Frame is called.
    EXPECT_EQ(ran.load(), 0);
    world.Dispatcher().Post([&] { trace.push_back("posted"); });
    world.Frame(0.1f);
    EXPECT_EQ(ran.load(), 4000);
    EXPECT_EQ(trace, (std::vector<std::string>{"posted", "x.Update"}));
}

// A waiting front end is woken by the first work of each batch, from the thread that posted it; work
// posted while the batch waits for its frame wakes nothing more, and the next batch wakes again.
TEST_F(WorldTest, DispatcherWakesTheWaitingFrontEndOncePerBatchFromThePostingThread) {
    // Atomic because the waker runs on whichever thread posts, here first the worker and later the
    // main thread.
    std::atomic<int> wakes{0};
    std::atomic<bool> wokeOnWorker{false};
    const std::thread::id mainThread = std::this_thread::get_id();
    world.Dispatcher().SetWaker([&] {
        wakes.fetch_add(1);
        if (std::this_thread::get_id() != mainThread) {
            wokeOnWorker = true;
        }
    });
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) {
            world.Dispatcher().Post([] {});
        }
    });
    worker.join();
    // Fifty posts with no frame between them form one batch, so there is one wake.
    EXPECT_EQ(wakes.load(), 1);
    EXPECT_TRUE(wokeOnWorker.load());
    // Running the frame empties the queue, which is what lets the next Post wake again.
    world.Frame(0.1f);
    EXPECT_EQ(world.Dispatcher().Pending(), 0u);
    world.Dispatcher().Post([] {});
    EXPECT_EQ(wakes.load(), 2);
}

// Makes a Tracer on its own object when it starts, and destroys another behaviour's object in its Update.
class Spawner : public Behaviour {
public:
    // Takes the address of the pointer, because the builder creates the victim after the spawner;
    // the value is first read in Update.
    Spawner(Scene& scene, SceneObject** victim) : m_scene(scene), m_victim(victim) {}
    void Start() override {
        g_trace->push_back("spawner.Start");
        m_scene.CreateObject("spawned").AddComponent<Tracer>("spawned");
    }
    void Update() override {
        // The pointer is cleared after the destruction, so later frames find null and do nothing.
        if (*m_victim) {
            (*m_victim)->Destroy();
            *m_victim = nullptr;
        }
    }

private:
    Scene& m_scene;
    SceneObject** m_victim;
};

TEST_F(WorldTest, StartRunsOnceInCreationOrderAndNeverForTheDestroyedOrTheSwitchedOff) {
    SceneObject* victim = nullptr;
    Tracer* late = nullptr;
    world.RegisterScene("S", [&](Scene& s) {
        s.CreateObject("a").AddComponent<Tracer>("a");
        s.CreateObject("spawner").AddComponent<Spawner>(s, &victim);
        late = &s.CreateObject("late").AddComponent<Tracer>("late");
        late->enabled = false;
        victim = &s.CreateObject("victim");
        // Disabled from the start, so it wakes with the scene but is destroyed in the first frame
        // without ever starting.
        victim->AddComponent<Tracer>("victim").enabled = false;
        s.CreateObject("b").AddComponent<Tracer>("b");
    });
    world.LoadSceneNow("S");
    trace.clear();
    world.Frame(0.1f);
    // The new object's Awake sits right after the spawner's Start, and victim.Destroy lies between
    // two Updates: both happen inside the call that causes them.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Start", "spawner.Start", "spawned.Awake", "b.Start",
                                               "a.Update", "victim.Destroy", "b.Update"}))
        << "made during a Start: awake at once, started next frame";
    trace.clear();
    world.Frame(0.1f);
    // The spawned object starts in its second frame and updates last, since it was created last.
    EXPECT_EQ(trace, (std::vector<std::string>{"spawned.Start", "a.Update", "b.Update", "spawned.Update"}));
    for (int i = 0; i < 3; ++i) {
        world.Frame(0.1f);
    }
    trace.clear();
    late->enabled = true;
    world.Frame(0.1f);
    // Enabling it late does not move it to the end: it updates between a and b, where it was
    // created.
    EXPECT_EQ(trace, (std::vector<std::string>{"late.Start", "a.Update", "late.Update", "b.Update",
                                               "spawned.Update"}))
        << "enabled after many frames, it starts then, once";
}

// Has a Start and no Update of its own.
class StartOnly : public Behaviour {
public:
    void Start() override { g_trace->push_back("quiet.Start"); }
};

// A behaviour whose Update is the base's empty one leaves the Update pass; the others keep their order,
// switched off and on again, and one made later joins at the end.
TEST_F(WorldTest, BehavioursWithoutAnUpdateOfTheirOwnLeaveTheOthersInOrder) {
    Scene* scene = nullptr;
    Tracer* b = nullptr;
    world.RegisterScene("S", [&](Scene& s) {
        // Kept so that another object can be added to the scene after it has loaded.
        scene = &s;
        s.CreateObject("a").AddComponent<Tracer>("a");
        s.CreateObject("quiet").AddComponent<StartOnly>();
        b = &s.CreateObject("b").AddComponent<Tracer>("b");
        s.CreateObject("quiet2").AddComponent<StartOnly>();
        s.CreateObject("c").AddComponent<Tracer>("c");
    });
    world.LoadSceneNow("S");
    trace.clear();
    world.Frame(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Start", "quiet.Start", "b.Start", "quiet.Start", "c.Start",
                                               "a.Update", "b.Update", "c.Update"}));
    b->enabled = false;
    trace.clear();
    world.Frame(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Update", "c.Update"}));
    b->enabled = true;
    // Made between frames, so it wakes at once, and the clear below drops that entry. It starts in
    // the next frame, before any Update, and updates in that same frame.
    scene->CreateObject("d").AddComponent<Tracer>("d");
    trace.clear();
    world.Frame(0.1f);
    world.Frame(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"d.Start", "a.Update", "b.Update", "c.Update", "d.Update",
                                               "a.Update", "b.Update", "c.Update", "d.Update"}));
}

TEST(ViewTest, StatesTriggersAndListeners) {
    View view("Owner/button");
    int clicks = 0;
    view.AddListener([&] { ++clicks; });
    view.SetBool("IsShow", true);
    // The second call overwrites the first: the value is false, but the name still counts as set
    // and is stored once.
    view.SetBool("IsShow", false);
    view.SetTrigger("IsPlay");
    // Triggers are counted, not merged, so two calls give 2.
    view.SetTrigger("IsPlay");
    EXPECT_FALSE(view.GetBool("IsShow"));
    EXPECT_TRUE(view.HasBool("IsShow"));
    EXPECT_EQ(view.Bools().size(), 1u);
    EXPECT_EQ(view.TriggerCount("IsPlay"), 2);
    EXPECT_TRUE(view.Click());
    view.interactable = false;
    // A button that is not interactable, or not active, refuses the click: it returns false and
    // the listener is not called, so clicks stays at 1.
    EXPECT_FALSE(view.Click());
    view.interactable = true;
    view.SetActive(false);
    EXPECT_FALSE(view.Click());
    EXPECT_EQ(clicks, 1);
    view.SetActive(true);
    view.RemoveAllListeners();
    view.Click();
    EXPECT_EQ(clicks, 1);
}

TEST(ViewTest, RegistryKeepsAddressesAndListsByPrefix) {
    ViewRegistry views;
    // The parts are joined with slashes, so this is the same view as Get("UI/price/3").
    View& a = views.Get("UI", "price", 3);
    EXPECT_EQ(a.Path(), "UI/price/3");
    // Adds enough views to make the registry grow; the reference taken above has to stay valid.
    for (int i = 0; i < 100; ++i) {
        views.Get("Other/" + std::to_string(i));
    }
    EXPECT_EQ(&views.Get("UI/price/3"), &a);
    // Find returns null for an unknown path, whereas Get creates the view.
    EXPECT_EQ(views.Find("UI/none"), nullptr);
    int underUi = 0;
    views.ForEach("UI/", [&](const View&) { ++underUi; });
    EXPECT_EQ(underUi, 1);
}

TEST(AnimatorTest, CrossFadeAndNormalizedTime) {
    Animator animator("Woman");
    animator.AddState("Idle", 2.0f);
    animator.Play("Idle");
    animator.Update(1.0f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
    // Walk was never declared with AddState, and the fade towards it still runs.
    animator.CrossFade("Walk", 0.5f);
    EXPECT_EQ(animator.PreviousState(), "Idle");
    EXPECT_TRUE(animator.IsInTransition());
    animator.Update(0.25f);
    EXPECT_FLOAT_EQ(animator.TransitionProgress(), 0.5f);
    // 0.25 + 0.5 = 0.75 goes beyond the fade of 0.5, so the transition is over.
    animator.Update(0.5f);
    EXPECT_FALSE(animator.IsInTransition());
    animator.SetFloat("BellySize", 0.7f);
    animator.SetInteger("Phase", 3);
    EXPECT_FLOAT_EQ(animator.GetFloat("BellySize"), 0.7f);
    EXPECT_EQ(animator.GetInteger("Phase"), 3);
    // A parameter that was never set reads as 0.
    EXPECT_FLOAT_EQ(animator.GetFloat("missing"), 0.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // Single draws of different seeds may agree by chance, so the difference is gathered over
        // all hundred rounds.
        differs |= x != c.Range(0, 1000);
        float f = a.Value();
        EXPECT_FLOAT_EQ(f, b.Value());
        // The value is thrown away; the draw keeps c at the same point of its sequence as a and b.
        c.Value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(differs);
    // An empty range returns its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

// Lemire's multiply-and-reject as the native standard library draws it from a 64-bit engine; the
// simulator's native reports were made with it, and the browser build's library draws differently.
int ReferenceRange(std::mt19937_64& engine, int minInclusive, int maxExclusive) {
    // __extension__ keeps pedantic builds from warning about the 128-bit type, which is not
    // standard C++.
    __extension__ using Wide = unsigned __int128;
    // Widened to 64 bits before subtracting: INT_MAX - INT_MIN is 4294967295, which overflows an
    // int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // The high 64 bits of draw × span are the result, from 0 to span - 1, and the low 64 bits
    // decide whether the draw is kept. With span 10, a draw of 2^63 + 1 gives 5 × 2^64 + 10:
    // result 5, low part 10.
    Wide product = static_cast<Wide>(engine()) * span;
    // The threshold is smaller than the span, so a low part of at least span is accepted without
    // the costly division.
    if (static_cast<uint64_t>(product) < span) {
        // Unsigned wrap-around makes this 2^64 mod span, 6 for a span of 10. A draw of 2^63 leaves
        // a low part of 0, below 6, and is drawn again; without this some results would come up
        // slightly more often.
        const uint64_t threshold = (0 - span) % span;
        while (static_cast<uint64_t>(product) < threshold) {
            product = static_cast<Wide>(engine()) * span;
        }
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(product >> 64));
}

TEST(RandomTest, IntegersAreTheSameOnEveryStandardLibrary) {
    struct Case {
        int min, max;
    };
    // Ranges are half-open. {-1, 0} can only give -1, yet the reference spends a draw on it, so
    // Random has to as well. The cases with INT_MIN and INT_MAX cover spans that do not fit in an
    // int.
    const std::vector<Case> cases = {{0, 2},
                                     {0, 10},
                                     {1, 7},
                                     {-5, 5},
                                     {0, 1000},
                                     {-1, 0},
                                     {1 << 30, INT_MAX},
                                     {INT_MIN, INT_MAX},
                                     {INT_MIN, 0},
                                     {-3, 1 << 30}};
    for (uint64_t seed : {1ull, 7ull, 0x5EEDull}) {
        Random random(seed);
        std::mt19937_64 reference(seed);
        // Used only where __GLIBCXX__ is defined, hence maybe_unused.
        [[maybe_unused]] std::mt19937_64 library(seed);
        // The engines run on through all rounds and cases, so one draw too many or too few shows
        // up in the results that follow.
        for (int round = 0; round < 200; ++round) {
            for (const Case& c : cases) {
                const int got = random.Range(c.min, c.max);
                EXPECT_EQ(got, ReferenceRange(reference, c.min, c.max))
                    << seed << " [" << c.min << ", " << c.max << ")";
                EXPECT_GE(got, c.min);
                EXPECT_LT(got, c.max);
#ifdef __GLIBCXX__
                // What the native build drew before, so its reports stay as they are.
                EXPECT_EQ(got, std::uniform_int_distribution<int>(c.min, c.max - 1)(library));
#endif
            }
        }
        // The integers leave the engine where the reference left it, so the floats after them are in step.
        const double next = static_cast<double>(reference() >> 40) / static_cast<double>((1u << 24) - 1);
        // The reference float is the top 24 bits of one draw divided by 2^24 - 1, so 1.0 itself
        // can occur. The comparison is exact on purpose.
        EXPECT_EQ(random.Value(), static_cast<float>(next));
    }
}

}  // namespace
}  // namespace qv
