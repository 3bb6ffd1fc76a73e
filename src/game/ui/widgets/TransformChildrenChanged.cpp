#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {
namespace {

/// Keeps the child that `LastChild` names first, whatever joins the list.
class TransformChildrenChanged : public Component {
public:
    void OnChildrenChanged() override {
        if (_lastChild && _lastChild->SiblingIndex() != 0) _lastChild->SetAsFirstSibling();
    }

private:
    Element<Node> _lastChild{this, "LastChild"};
};
REGISTER_COMPONENT(TransformChildrenChanged);

}  // namespace
}  // namespace Pelvar
