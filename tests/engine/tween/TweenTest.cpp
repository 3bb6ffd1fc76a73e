/*
 * Runs tweens on nodes in a small world and checks positions after set stretches of game time.
 * Callbacks add letters or words to a shared trace, so one string shows both which of them ran and
 * in what order. Time moves only through `RunFor` and `RunFrame`.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

struct TweenTest : testing::Test {
    // The returned action keeps a pointer to the fixture, so it must not run after the test has
    // ended.
    Action Note(std::string word) {
        return [this, word] { trace += word; };
    }

    // Members are built in this order, so the world is there before the node is created.
    World world;
    Node& node = Node::Create("Node");
    std::string trace;
};

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsExactly) {
    Tweens::MoveX(node, 0.7f, 1).SetDelay(1).SetEase(Ease::Linear).OnComplete(node, Note("done"));
    world.RunFor(0.5);
    node.SetPosition({-0.3f, 5});
    world.RunFor(1);
    // The move starts from -0.3, where the node stood when the delay ended, and half of the way to
    // 0.7 is 0.2. A start read at creation would give 0.35.
    EXPECT_NEAR(node.Position().x, 0.2f, 1e-4f);
    world.RunFor(0.5);
    EXPECT_EQ(node.Position(), (Vec2{0.7f, 5}));
    EXPECT_EQ(trace, "done");
}

TEST_F(TweenTest, AFallingCurveEndsAtTheStartValue) {
    const Curve falling({{0, 1, 0, 0, 0, 0.4f}, {1, 0, 0, 0, 0.8f, 0}});
    EXPECT_NEAR(falling.Evaluate(0.35f), 0.5f, 1e-4f);
    Tweens::MoveX(node, 100, 1).SetEase(falling);
    world.RunFrame();
    // The curve begins at 1, so the first frame is already near the target, and the tween ends at
    // the start value where the curve is 0.
    EXPECT_GT(node.Position().x, 99);
    world.RunFor(1);
    EXPECT_EQ(node.Position().x, 0);
}

TEST_F(TweenTest, ASequenceRunsInTimeOrderEvenWithinOneFrame) {
    Sequence(node)
        .Append(Tweens::MoveX(node, 1, 0.01f).OnComplete(node, Note("a")))
        .Append(Tweens::MoveX(node, 2, 0.01f).SetRelative().OnComplete(node, Note("c")))
        .AppendCallback(Note("d"))
        .InsertCallback(0, Note("b"))
        .OnComplete(node, Note("e"));
    world.RunFrame();
    // The first move and the callback at 0 start together, and the one added first runs first. The
    // frame covers the whole move, so a is noted before b.
    EXPECT_EQ(trace, "abcde");
    EXPECT_EQ(node.Position().x, 3);
}

TEST_F(TweenTest, LoopsRestartOrReturn) {
    Sequence(node)
        .Append(Tweens::MoveX(node, 10, 1).SetEase(Ease::Linear))
        .AppendCallback(Note("x"))
        .SetLoops(3);
    Tweens::MoveY(node, 10, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    world.RunFor(1.2);
    // At 1.2 seconds the sequence is 0.2 into its second run, so x is 2, while y is on its way
    // back from 10 and stands at 8.
    EXPECT_LT(Distance(node.Position(), {2, 8}), 1e-3f);
    world.RunFor(2);
    EXPECT_EQ(node.Position(), (Vec2{10, 0}));
    EXPECT_EQ(trace, "xxx");
}

TEST_F(TweenTest, KillAndCompleteGoByTarget) {
    Node& other = Node::Create("Other");
    // Both moves end in the same frame. This one was started first, and its callback must stop the
    // other before that one completes.
    Tweens::MoveX(node, 1, 0.1f).OnComplete(node, [&] { Tweens::Kill(other); });
    Tweens::MoveX(other, 1, 0.1f).OnComplete(other, Note("killed in the same frame"));
    world.RunFor(1);
    Tweens::MoveY(other, 4, 9).SetDelay(3).OnComplete(other, Note("completed"));
    // Completing works even during the delay: the node jumps to its end value and the callback
    // runs.
    Tweens::Complete(other);
    EXPECT_EQ(other.Position().y, 4);
    EXPECT_EQ(trace, "completed");
}

TEST_F(TweenTest, PunchAndShakeSettleWhereTheyBegan) {
    Tweens::PunchScale(node, {0.5f, 0.5f}, 0.5f);
    Tweens::ShakePosition(node, {9, 9}, 0.5f);
    world.RunFor(0.05);
    EXPECT_GT(node.LocalScale().x, 1.4f);
    EXPECT_TRUE(Tweens::IsTweening(node));
    world.RunFor(0.5);
    // Exact equality, as leftover offsets would add up over repeated effects.
    EXPECT_EQ(node.LocalScale(), (Vec2{1, 1}));
    EXPECT_EQ(node.Position(), Vec2{});
    EXPECT_FALSE(Tweens::IsTweening(node));
}

}  // namespace
}  // namespace engine
