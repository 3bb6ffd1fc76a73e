#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {
namespace {

/// The home screen's holiday decoration: each "EidLine" turns half a degree a frame less than the one before.
class PVL_EidHomeTheme : public Component {
public:
    void Update() override {
        for (float turn = -1; const Ref<Node>& line : _eidRoundedLines) {
            line->SetRotation(line->Rotation() + turn);
            turn += 0.5f;
        }
    }

private:
    Elements<Node> _eidRoundedLines{this, "EidLine*"};
};
REGISTER_COMPONENT(PVL_EidHomeTheme);

}  // namespace
}  // namespace Pelvar
