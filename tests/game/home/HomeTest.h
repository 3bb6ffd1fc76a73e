#pragma once

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/gui/Widgets.h"
#include "game/account/AccountTest.h"
#include "game/foundation/GameStatics.h"
#include "game/ui/loading/OverScenesElement.h"

namespace Pelvar {

/// A new guest, Meera, on the home screen.
class HomeTest : public AccountTest {
protected:
    void SetUp() override { ReachHomeAsGuest(); }

    /// As a return from a match does.
    void ComeHomeAgain() {
        OverScenesElement::Instance()->ShowLoading([] { Scenes::Load(GameStatics::HOME); });
        Driver.Wait(1);
        AwaitHome();
    }

    /// Writes a node with the server's rights.
    void Put(const std::string& path, const driver::Json& value) {
        Operate([&](server::Store& store) { store.Tree.Set(path, *base::JsonValue::Parse(value.dump())); });
    }

    /// Turns the wheel over the middle of the screen, far enough for any list.
    void ScrollToEnd() {
        Input::MovePointer({260, 300});
        Input::TurnWheel(-100);
        Driver.Wait(1);
    }

    template <class T>
    static T& Find(std::string_view name) {
        return *Ref<T>(Ref<Node>(FindNode(name))->Get<T>());
    }
};

}  // namespace Pelvar
