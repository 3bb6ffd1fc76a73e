// What the monkey does.
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "driver/monkey/Monkey.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/gui/InputField.h"
#include "engine/render/Camera.h"
#include "game/match/board/Board.h"
#include "game/match/discs/StrikerDisc.h"
#include "game/match/driver/GameManager.h"

namespace driver {
namespace {

using namespace engine;

/// Several whole turns of a seat that never shoots.
constexpr int LongestStandstillSeconds = 180;
constexpr int LongestMatchSeconds = 900;
// The limits are counted in these slices: at most 150 make up a match, and 30 in a row without a
// change are a standstill.
constexpr int PlaySliceSeconds = 6;

// The log names a text by its position here, so a new one in the middle shifts the numbers of
// those after it.
const std::vector<std::string> OddTexts{"Meera",
                                        "Sam Lee",
                                        "monkey@example.com",
                                        "secret-123",
                                        "مرحبا 123 abc",
                                        "नमस्ते दुनिया",
                                        "👩‍👩‍👧🎯",
                                        "<b><size=900>{0}</color> %s &amp;",
                                        "a/b.c#d$e[f]'\"\\",
                                        "\u202E\u200D\u0301\uFEFF",
                                        "\xff\xc3(",
                                        "  \t\n ",
                                        "-99999999999999999999",
                                        std::string(700, 'W')};

bool IsPlaying() {
    const auto match = Pelvar::GameManager::Instance();
    return match && match->HasGameBegun() && !match->HasGameEnded();
}

// A selected field is not enough, it must have the focus too.
bool IsTyping() {
    const Node* selected = Gui::Selected();
    return selected && selected->Get<InputField>() && selected->Get<InputField>()->IsFocused();
}

}  // namespace

void Monkey::MakeMove() {
    const bool onBoard = FindObject<Pelvar::Board>();
    // Weights, not percentages; they follow the state of the game. Off the board, online and with
    // no field in focus they add up to 161. A focused field raises its own from 2 to 250, so that
    // most moves then type.
    const std::pair<int, void (Monkey::*)()> moves[] = {{onBoard ? 50 : 90, &Monkey::TapSomething},
                                                        {10, &Monkey::TapAnywhere},
                                                        {12, &Monkey::DragAnywhere},
                                                        {4, &Monkey::TurnWheel},
                                                        {8, &Monkey::PressBack},
                                                        {IsTyping() ? 250 : 2, &Monkey::TypeOddText},
                                                        {_online ? 2 : 12, &Monkey::SwitchNetwork},
                                                        {1, &Monkey::Minimise},
                                                        {8, &Monkey::Idle},
                                                        {onBoard ? 40 : 0, &Monkey::Shoot},
                                                        {IsPlaying() ? 2 : 0, &Monkey::PlayMatchOut},
                                                        {4, &Monkey::Draw},
                                                        {onBoard ? 0 : 20, &Monkey::EnterADoorway}};
    int total = 0;
    for (const auto& [weight, move] : moves) total += weight;
    int drawn = Below(total);
    for (const auto& [weight, move] : moves) {
        // Walks down the weights until the draw falls below zero. A draw of 95 against 90 and 10
        // leaves 5, then -5, and picks the second move. A weight of zero can never do that, so
        // such a move is never picked.
        if ((drawn -= weight) >= 0) continue;
        (this->*move)();
        break;
    }
    // Half of the moves follow at once, while things still slide: that is where the faults are.
    _driver.Wait(Below(2) * Below(30) * World::FrameSeconds);
}

/// Leans towards what was tapped least, which takes it into the corners of the game, and towards matches.
void Monkey::TapSomething() {
    const std::vector<Element> elements = Tappables();
    // Time has to move on, as Play is bounded by time and a screen may still be on its way.
    if (elements.empty()) return _driver.Wait(0.3);
    // What comes after a search would never be seen if its one button were always tapped.
    if (elements.front().Target->Name == "CancelSearch" && Below(4) != 0)
        return Do(fmt::format("wait {}", Below(40)));
    const auto count = [this](const Element* element) {
        const auto found = Taps.find(element->Target->Name);
        return found == Taps.end() ? 0 : found->second;
    };
    const auto any = [&] { return &elements[Below(std::ssize(elements))]; };
    const auto leadsToAMatch = [](const Element* element) {
        return element->Target->Name.starts_with("Play") || element->Target->Name.starts_with("Mode");
    };
    // One time in three, four random draws are made and the first that leads to a match wins, or
    // simply the first if none does. Otherwise the less tapped of two draws is taken: with counts
    // of 12 and 3, the second.
    const Element chosen = Below(3) == 0 ? *std::ranges::max({any(), any(), any(), any()}, {}, leadsToAMatch)
                                         : *std::ranges::min({any(), any()}, {}, count);
    Tap(chosen);
    // One tap in eight is doubled. The first may have destroyed the element, so its target is
    // tested again.
    if (Below(8) == 0 && chosen.Target) Tap(chosen);
}

void Monkey::TapAnywhere() {
    const Vec2 point = AnyPoint();
    Log::Info(fmt::format("monkey: tap at {} {}", point.x, point.y));
    if (Press(point)) _driver.Release();
}

/// Half of the drags on a board take the striker. Some are cut short, or have the back key pressed meanwhile.
void Monkey::DragAnywhere() {
    const auto* board = FindObject<Pelvar::Board>();
    // The striker's position is on the board, and the camera's view turns it into a point on the
    // screen.
    const Vec2 from = board && Below(2) ? board->Cam->View() * board->Striker->Position() : AnyPoint();
    // Reaches a tenth of the screen past each edge: on a width of 1000, x runs from -100 to almost
    // 1100.
    const Vec2 to = AnyPoint() * 1.2f - Screen::Size * 0.1f;
    Log::Info(fmt::format("monkey: drag {} {} to {} {}", from.x, from.y, to.x, to.y));
    if (!Press(from)) return;
    const int frames = 1 + Below(10);
    // The last step has the fraction 1 and so ends exactly at the target. The cast keeps the
    // division from being one of whole numbers, which would give 0 until then.
    for (int frame = 1; frame <= frames; ++frame) _driver.Move(from + (to - from) * (float(frame) / frames));
    // Three drags in ten are disturbed before the release; the rest fall through to it at once.
    switch (Below(10)) {
        case 0: Input::CancelPointer(); break;
        case 1: PressBack(); break;
        case 2: _driver.Wait(Below(8)); break;
    }
    _driver.Release();
}

void Monkey::TurnWheel() {
    // The wheel command expects pixels and converts them back itself.
    const Vec2 pixel = _driver.ToPixels(AnyPoint());
    Do(fmt::format("wheel {} {} {}", pixel.x, pixel.y, Below(21) - 10));
}

void Monkey::PressBack() {
    Do("key escape");
}

// Gives the text straight to Input, so that no command line has to carry its tabs and line breaks
// and the log stays readable. Half of the time it first selects what is there, to replace it.
void Monkey::TypeOddText() {
    static constexpr const char* Keys[] = {"enter", "backspace",  "delete", "left",
                                           "home",  "select-all", "cut",    "paste"};
    if (Below(2)) Do("key select-all");
    const int index = Below(std::ssize(OddTexts));
    Log::Info(fmt::format("monkey: type text {}", index));
    Input::TypeText(OddTexts[index]);
    _driver.Step();
    while (Below(3) == 0) Do(fmt::format("key {}", Keys[Below(std::ssize(Keys))]));
    if (Below(2)) Do("key enter");
}

void Monkey::SwitchNetwork() {
    // Flipped first, so that the command below names the new state. GoHome and PlayMatchOut rely
    // on this flag to know whether to reconnect.
    _online = !_online;
    Do(_online ? "net on" : "net off");
}

void Monkey::Minimise() {
    Log::Info("monkey: minimise");
    // The pointer is let go before the world is paused, so that no press lasts through it.
    Input::CancelPointer();
    World::Current().SetPaused(true);
    _driver.Wait(Below(4));
    World::Current().SetPaused(false);
}

void Monkey::Idle() {
    Do(fmt::format("wait {}", Below(10) == 0 ? Below(40) : Below(4)));
}

void Monkey::Shoot() {
    // A board can be there before a match has begun or after it has ended. Then it is only dragged
    // on.
    if (IsPlaying()) return Do(fmt::format("autoplay {}", 1 + Below(4)));
    DragAnywhere();
}

// Plays the match on in slices until it ends, the game quits or the time is used up. It goes
// online first, so that a standstill is not just a lost connection.
void Monkey::PlayMatchOut() {
    if (!_online) SwitchNetwork();
    Json before;
    int stillFor = 0;
    for (int played = 0; played < LongestMatchSeconds && IsPlaying() && !_driver.HasQuit();
         played += PlaySliceSeconds) {
        // Something in the middle of the screen may be covering the board, so it is backed out of
        // or tapped at before play goes on.
        if (Gui::HitTest(Screen::Size / 2)) Below(2) ? PressBack() : TapSomething();
        Do(fmt::format("autoplay {}", PlaySliceSeconds));
        ThrowIfFaulty();
        Json board = _driver.Run("board");
        // Equal boards add a slice, and a single change starts the count again. The first board is
        // compared with an empty value and so counts as a change.
        stillFor = board == before ? stillFor + PlaySliceSeconds : 0;
        if (stillFor >= LongestStandstillSeconds) Fail("the match stands still");
        if (board["ended"] == true) ++MatchesEnded;
        // Moved only now, since the lines above still read the board.
        before = std::move(board);
    }
}

/// Small, since only the drawing code is of interest and not its picture.
void Monkey::Draw() {
    _renderer.Render(Screen::Size / 4);
}

}  // namespace driver
