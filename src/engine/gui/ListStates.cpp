#include "engine/gui/ListStates.h"

namespace engine {

void ListStates::Show(State state) {
    _loading->SetActive(state == State::Loading);
    _empty->SetActive(state == State::Empty);
    _failed->SetActive(state == State::Failed);
}

}  // namespace engine
