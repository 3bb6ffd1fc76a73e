/*
 * Switches on the one node that matches a list's state and the others off; a ready list has all
 * three off.
 */
#include "engine/gui/ListStates.h"

#include "engine/gui/Attributes.h"

namespace engine {

void ListStates::Configure(const Attributes& attributes) {
    _state = attributes.Choice("state", {"ready", "loading", "empty", "failed"}, _state);
}

void ListStates::Show(State state) {
    _state = state;
    _loading->SetActive(state == State::Loading);
    _empty->SetActive(state == State::Empty);
    _failed->SetActive(state == State::Failed);
}

}  // namespace engine
