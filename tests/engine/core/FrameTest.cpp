/*
 * Pins down the order of work within a frame, how time and input reach components, and how nodes
 * are placed. Most frame tests share one scheme: small components append a word or letter to a
 * string as each call reaches them, the world is run by hand, and the string is compared whole, so
 * a missing, extra or misplaced call fails alike. The node tests run no frames and compare
 * positions worked out by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Dispatcher.h"
#include "engine/core/Input.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

struct Recorder : Component {
    explicit Recorder(std::string& trace) : Trace(trace) {}
    void Awake() override { Trace += "awake "; }
    void OnEnable() override { Trace += "enable "; }
    void Start() override { Trace += "start "; }
    void FixedUpdate() override { Trace += "physics "; }
    void Update() override { Trace += "update "; }
    void LateUpdate() override { Trace += "late "; }
    void OnDisable() override { Trace += "disable "; }
    void OnDestroy() override { Trace += "destroy "; }
    // Resumes twice in one frame, once after the updates and tweens and once after the late
    // updates, so the trace shows where each kind of wait ends.
    Step Steps() {
        co_await NextFrame();
        Trace += "step ";
        co_await EndOfFrame();
        Trace += "end ";
    }

    std::string& Trace;
};

TEST(Frame, RunsInItsOrder) {
    // Declared before the world and so destroyed after it, because the components keep a reference
    // to it.
    std::string trace;
    World world;
    Scenes::Register(1, "Next", [&] { trace += "load"; });
    auto& recorder = Node::Create("A").Add<Recorder>(trace);
    recorder.StartStep(recorder.Steps());
    Tweens::Value(recorder, 0, 1, 0, [&](float) { trace += "tween "; });
    Dispatcher::Enqueue([&] { trace += "queued "; });
    // The load is only asked for here. It takes effect at the end of the frame, where the old
    // scene's recorder is disabled and destroyed before the new scene is built.
    Scenes::Load(1);
    world.RunFrame();
    EXPECT_EQ(trace, "awake enable queued start physics update tween step late end disable destroy load");
}

struct Named : Component {
    Named(std::string& trace, char name) : Trace(trace), Name(name) {}
    void Update() override {
        Trace += Name;
        // The callback is taken out before it is called, so it runs in one update only and may set
        // a new one for the next.
        if (OnUpdate) std::exchange(OnUpdate, {})();
    }
    std::string& Trace;
    char Name;
    std::function<void()> OnUpdate;
};

struct Late : Component {
    explicit Late(std::string& trace) : Trace(trace) {}
    void LateUpdate() override { Trace += 'L'; }
    std::string& Trace;
};

struct Quiet : Component {};

// Updates go by when a component was last switched on, not by when it was created. `L` stays at
// the end although its node is older than `d`, because late updates follow the whole walk of
// updates.
TEST(Frame, EachCallReachesItsComponentsInTheOrderTheyCameAndWent) {
    std::string trace;
    World world;
    Node& a = Node::Create("A");
    a.Add<Named>(trace, 'a');
    Node::Create("Q").Add<Quiet>();
    auto& b = Node::Create("B").Add<Named>(trace, 'b');
    Node::Create("L").Add<Late>(trace);
    Node& d = Node::Create("D");
    d.Add<Named>(trace, 'd');
    const auto frame = [&] {
        trace.clear();
        world.RunFrame();
        return trace;
    };
    EXPECT_EQ(frame(), "abdL");
    a.SetActive(false);
    d.SetActive(false);
    EXPECT_EQ(frame(), "bL");
    a.SetActive(true);
    EXPECT_EQ(frame(), "baL") << "one switched on again comes last";
    // `b` runs first and puts `d` behind `a`, at a place the walk has yet to reach.
    b.OnUpdate = [&] { d.SetActive(true); };
    EXPECT_EQ(frame(), "badL") << "one switched on during the walk is reached in it";
    Node::Create("E").Add<Named>(trace, 'e');
    EXPECT_EQ(frame(), "badeL");
}

TEST(Frame, ASceneWakesWhenItIsWholeAndKeptRootsSurvive) {
    std::string trace;
    World world;
    const Ref<Node> kept = Node::Create("Kept");
    kept->KeepAcrossScenes();
    Scenes::Register(0, "Scene", [&] {
        Node::Create("On").Add<Recorder>(trace);
        // Switched off while the scene is still being built, so it is never woken: the trace holds
        // a single "awake", and that comes after "built".
        Node::Create("Off").Add<Recorder>(trace).SetActive(false);
        trace += "built ";
    });
    Scenes::Loaded().Add(*kept, [&](int) { trace += "loaded"; });
    Scenes::Load("Scene");
    world.RunFrame();
    EXPECT_EQ(trace, "built awake enable loaded");
    EXPECT_TRUE(kept);
    // The scene is already built and announced, but loading counts as over only in the next frame.
    EXPECT_TRUE(Scenes::IsLoading());
    world.RunFrame();
    EXPECT_FALSE(Scenes::IsLoading());
}

TEST(Frame, PhysicsRunsAt50HzAndSeesEachTouchEdgeOnce) {
    World world;
    int steps = 0;
    std::string edges;
    world.PhysicsStepBegan.Add(Lifetime::Forever(), [&] {
        ++steps;
        const Touch& touch = Input::GetTouch();
        if (touch.Began) edges += "press ";
        if (touch.Down && touch.Position.x == 9) edges += "moved ";
        if (touch.Ended) edges += "release";
    });
    // The whole gesture arrives before any frame has run. Physics must still see the press, the
    // new position and the release, and none of them in more than one step.
    Input::PressPointer({1, 1});
    Input::MovePointer({9, 1});
    Input::ReleasePointer();
    world.RunFor(3);
    EXPECT_EQ(steps, 150);
    EXPECT_EQ(edges, "press moved release");
}

// The wait is taken by value, so the coroutine keeps its own copy after the caller's temporary is
// gone. `done` is a bare pointer and has to outlive the step.
Step WaitThenSet(Wait wait, bool* done) {
    co_await wait;
    *done = true;
}

TEST(Frame, RealTimeGoesOnWhileGameTimeStands) {
    World world;
    auto& owner = Node::Create("A").Add<Component>();
    bool game = false, real = false;
    owner.StartStep(WaitThenSet(Seconds(1), &game));
    owner.StartStep(WaitThenSet(RealSeconds(1), &real));
    Time::SetScale(0);
    world.RunFor(0.95);
    EXPECT_FALSE(real);
    world.RunFrame();
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
}

TEST(Node, AnchorsFollowTheParentAndMirror) {
    World world;
    Node& canvas = Node::Create("Canvas");
    canvas.SetSize({200, 100});
    canvas.SetMirrorsChildren(true);
    Node& child = canvas.CreateChild("Child");
    child.SetAnchors({0, 0}, {0, 1});
    child.SetPivot({0, 0.5f});
    child.SetOffsets({10, 5}, {40, -5});
    // The canvas spans -100 to 100 by -50 to 50. The anchors pin the child to the left edge over
    // the full height, so x runs from -100 + 10 to -100 + 40, and y from -50 + 5 to 50 - 5.
    EXPECT_EQ(child.WorldRect(), (Rect{{-90, -45}, {-60, 45}}));

    Node::SetRightToLeft(true);
    canvas.SetSize({200, 200});
    // Mirroring turns x from -90..-60 into 60..90, while the taller canvas stretches y to -95..95.
    EXPECT_EQ(child.WorldRect(), (Rect{{60, -95}, {90, 95}}));
    child.SetPosition({20, 0});
    // A position reads back as it was set, not mirrored.
    EXPECT_EQ(child.Position(), (Vec2{20, 0}));
}

TEST(Node, KeepsItsPlaceInTheWorldWhenMoved) {
    World world;
    Node& parent = Node::Create("Parent");
    parent.SetPosition({3, 4});
    parent.SetLocalRotation(90);
    parent.SetLocalScale(2);
    Node& node = Node::Create("Node");
    node.SetPosition({3, 8});
    node.SetParent(&parent, true);
    // The node lies (0, 4) from the parent. Undoing the quarter turn gives (4, 0), and halving for
    // the scale gives (2, 0). The rotation is not exact in floats, hence the tolerance.
    EXPECT_LT(Distance(node.LocalPosition(), {2, 0}), 1e-5f);
    EXPECT_EQ(node.WorldScale(), (Vec2{1, 1}));
    // A node under its own child would close a loop in the tree.
    EXPECT_THROW(parent.SetParent(&node), std::logic_error);
}

}  // namespace
}  // namespace engine
