#pragma once

#include "engine/gui/Button.h"
#include "engine/gui/Element.h"

namespace engine {

/// The looks of a list that has no rows to show. The `List` piece carries one.
class ListStates : public Component {
public:
    enum class State { Ready, Loading, Empty, Failed };

    void Show(State state);
    /// `Empty` or `Ready`.
    void ShowCount(std::size_t rows) { Show(rows == 0 ? State::Empty : State::Ready); }

    /// The button of the failed look, if the list has one.
    Element<Button> Retry{this, "./Failed/*", Presence::Optional};

    void Configure(const Attributes& attributes) override;
    void Awake() override { Show(_state); }

private:
    State _state = State::Ready;
    Element<Node> _loading{this, "Loading"};
    Element<Node> _empty{this, "Empty"};
    Element<Node> _failed{this, "Failed"};
};

}  // namespace engine
