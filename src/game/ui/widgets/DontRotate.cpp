#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {
namespace {

/// Keeps its node's orientation while the parents turn.
class DontRotate : public Component {
public:
    void Start() override { _angle = GetNode().Rotation(); }
    void LateUpdate() override { GetNode().SetRotation(_angle); }

private:
    float _angle = 0;
};
REGISTER_COMPONENT(DontRotate);

}  // namespace
}  // namespace Pelvar
