/*
 * Checks that work put off until later stops when its owner goes, and that events and the frame
 * loop withstand changes made from inside callbacks. A table lists the ways to schedule work, and
 * one test runs each of them against each way of ending the owner. The worker counts its own runs
 * and also calls a hook, which lets a test destroy things in the middle of the work.
 */
#include <gtest/gtest.h>

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Repeats one kind of later work. Each run touches the component, so the sanitizer sees any that comes late.
struct Worker : Component {
    // Counts before calling the hook, so this method does not touch the component after a hook
    // that destroys its node.
    void Work() {
        ++OwnRuns;
        Call(OnWork);
    }
    Step WorkEveryFrame() {
        while (true) {
            co_await NextFrame();
            Work();
        }
    }
    Step WorkInInnerStep() { co_await WorkEveryFrame(); }
    // Queues itself again from within the queued call, so the chain goes on until an entry is
    // dropped along with the owner's life.
    void QueueWork() {
        Dispatcher::Enqueue(Life(), [this] {
            Work();
            QueueWork();
        });
    }

    int OwnRuns = 0;
    Action OnWork;
};

// Each entry starts work that would go on past the second in which the test listens for
// stragglers. The guarded callback is added with an endless lifetime, so only the guard can
// silence it.
const std::pair<const char*, void (*)(Worker&)> LaterWork[] = {
    {"step", [](Worker& w) { w.StartStep(w.WorkEveryFrame()); }},
    {"inner step", [](Worker& w) { w.StartStep(w.WorkInInnerStep()); }},
    {"delayed call", [](Worker& w) { w.InvokeRepeating(0, 0.01f, [&w] { w.Work(); }); }},
    {"tween", [](Worker& w) { Tweens::Value(w, 0, 1, 99, [&w](float) { w.Work(); }); }},
    {"sequence",
     [](Worker& w) { Sequence(w).AppendCallback([&w] { w.Work(); }).AppendInterval(0.02f).SetLoops(-1); }},
    {"callback of another's tween",
     [](Worker& w) {
         Node& other = Node::Create("Other");
         // The other node survives a scene load and its tween keeps running, so only the tie
         // between the callback and the worker can stop the calls.
         other.KeepAcrossScenes();
         Tweens::MoveX(other, 1, 99).OnUpdate(w, [&w] { w.Work(); });
     }},
    {"event", [](Worker& w) { World::Current().Updated.Add(w, [&w] { w.Work(); }); }},
    {"guarded callback",
     [](Worker& w) { World::Current().Updated.Add(Lifetime::Forever(), w.Guard([&w] { w.Work(); })); }},
    {"queued callback", [](Worker& w) { w.QueueWork(); }},
};

TEST(Lifetime, LaterWorkEndsWithItsOwner) {
    enum Ending { Destroyed, SceneLoad, FromInside };
    for (const auto& [name, begin] : LaterWork) {
        for (const Ending ending : {Destroyed, SceneLoad, FromInside}) {
            SCOPED_TRACE(testing::Message() << name << ", ending " << ending);
            World world;
            Scenes::Register(0, "Empty", {});
            Node& root = Node::Create("Root");
            const Ref<Worker> worker = root.CreateChild("Worker").Add<Worker>();
            int runs = 0;
            worker->OnWork = [&] {
                // The first run is let through and a later one destroys the root, so the owner
                // dies while its own work is on the stack.
                if (++runs > 1 && ending == FromInside) root.Destroy();
            };
            begin(*worker);
            world.RunFrame();
            if (ending == Destroyed) root.Destroy();
            if (ending == SceneLoad) Scenes::Load("Empty");
            world.RunFrame();

            ASSERT_FALSE(worker);
            EXPECT_GT(runs, 0);
            // From here on a single run is one too many.
            runs = 0;
            world.RunFor(1);
            EXPECT_EQ(runs, 0);
        }
    }
}

TEST(Lifetime, SwitchingOffStopsStepsButNotDelayedCalls) {
    World world;
    auto& stepping = Node::Create("A").Add<Worker>();
    auto& delaying = Node::Create("B").Add<Worker>();
    stepping.StartStep(stepping.WorkEveryFrame());
    delaying.Invoke(0.1f, [&] { delaying.Work(); });
    // Off and on again before any frame: the step is stopped for good, not paused. The delayed
    // call below still runs while its component is off.
    stepping.SetActive(false);
    stepping.SetActive(true);
    delaying.SetActive(false);
    world.RunFor(0.1);
    EXPECT_EQ(stepping.OwnRuns, 0);
    EXPECT_EQ(delaying.OwnRuns, 1);
}

TEST(Lifetime, ADeadReferenceIsLoggedAndTheFrameGoesOn) {
    World world;
    auto& worker = Node::Create("A").Add<Worker>();
    const Ref<Node> gone = Node::Create("Gone");
    gone->Destroy();
    // Both calls fall due together. The first fails on the dead reference, which must cost one
    // logged error and not keep the second from running.
    worker.Invoke(0.1f, [gone] { gone->SetActive(false); });
    worker.Invoke(0.1f, [&] { worker.Work(); });
    const int errors = Log::ErrorCount();
    world.RunFor(0.1);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    EXPECT_EQ(worker.OwnRuns, 1);
}

TEST(Event, SurvivesChangesWhileItIsRaised) {
    // Held by pointer so that a handler can destroy the event while it is being raised.
    auto event = std::make_unique<Event<>>();
    Object a, b, c;
    std::string heard;
    event->Add(a, [&] {
        heard += 'a';
        event->Remove(a);
        event->Remove(b);
        event->Add(b, [&] {
            heard += 'B';
            event.reset();
        });
        event->Add(c, [&] { heard += 'C'; });
    });
    event->Add(b, [&] { heard += 'b'; });
    event->Add(c, [&] { heard += 'c'; });
    (*event)();
    (*event)();
    // The first raise gives "ac": `b` was removed before its turn, and the handlers added
    // meanwhile wait. The second gives "cB": the new `b` destroys the event, so `C` is never
    // heard.
    EXPECT_EQ(heard, "accB");

    // The same with a lone handler, which is raised without a copy of the list.
    heard.clear();
    event = std::make_unique<Event<>>();
    event->Add(a, [&] {
        heard += 'a';
        event->Remove(a);
        event->Add(b, [&] {
            heard += 'b';
            event.reset();
        });
    });
    (*event)();
    (*event)();
    EXPECT_EQ(heard, "ab");
}

}  // namespace
}  // namespace engine
