#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {
namespace {

/// Outlines a form field while it is selected, and gives it a shadow once it has been left.
class FormSelection : public Component, public SelectHandler {
public:
    void Start() override { Enable<Shadow>(false); }
    void OnSelect() override { Show(true); }
    void OnDeselect() override { Show(false); }

private:
    void Show(bool selected) {
        Enable<Outline>(selected);
        Enable<Shadow>(!selected);
    }

    template <class Effect>
    void Enable(bool enabled) {
        if (auto* effect = GetNode().Get<Effect>()) effect->SetEnabled(enabled);
    }
};
REGISTER_COMPONENT(FormSelection);

}  // namespace
}  // namespace Pelvar
