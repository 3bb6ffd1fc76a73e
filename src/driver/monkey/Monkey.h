#pragma once

#include <map>
#include <optional>
#include <random>

#include "driver/Driver.h"
#include "engine/core/Log.h"
#include "engine/gui/Gui.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareSurface.h"

namespace driver {

/// Plays at random, by input alone, and writes each move to the log. It has chance of its own, so it does not
/// disturb the game's.
class Monkey : engine::Object {
public:
    Monkey(Driver& driver, std::uint64_t seed);

    /// Plays for at least that much game time, or until the game quits. Throws a `Failure` at an exception in
    /// the game, at a screen that cannot be left and at a match that stands still.
    void Play(double seconds);
    /// Goes to the home or the sign-in screen as a person would who wants out, or throws a `Failure`.
    void GoHome();

    int Moves = 0;
    int MatchesEnded = 0;
    /// How often each element was tapped.
    std::map<std::string, int> Taps;
    /// How often each way into the store, the social screens and the competitions was taken from home.
    std::map<std::string, int> DoorwaysTaken;
    /// The errors that the game logged on purpose, such as a failed request's.
    std::map<std::string, int> Errors;

private:
    using Element = engine::Gui::VisibleElement;

    void MakeMove();
    void EnterADoorway();
    void TapSomething();
    void TapAnywhere();
    void DragAnywhere();
    void TurnWheel();
    void PressBack();
    void TypeOddText();
    void SwitchNetwork();
    void Minimise();
    void Idle();
    void Shoot();
    void PlayMatchOut();
    void Draw();

    void StepTowardsHome();
    [[noreturn]] void Fail(const std::string& what) const;
    void ThrowIfFaulty() const;
    void OnLogged(engine::LogLevel level, std::string_view message);

    std::vector<Element> Tappables() const;
    void Tap(const Element& element);
    /// False, and nothing is pressed, where the press would leave the monkey's own folder or quit the game.
    bool Press(engine::Vec2 point);
    void Do(const std::string& line);
    int Below(int limit) { return static_cast<int>(_chance() % limit); }
    engine::Vec2 AnyPoint();

    Driver& _driver;
    std::mt19937_64 _chance;
    std::string _exception;
    bool _online = true;
    engine::SoftwareSurface _surface;
    engine::Renderer _renderer{_surface};
};

}  // namespace driver
