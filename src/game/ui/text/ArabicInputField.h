#pragma once

#include "engine/gui/Element.h"
#include "engine/gui/InputField.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Gives its node's input field, which shapes and aligns Arabic by itself, a counter and room to grow.
/// Attributes: `CharacterCounter` (a label's name), `expand`, `expandLines`.
class ArabicInputField : public Component {
public:
    bool ExpandInputField = false;
    int ExpandLineLimit = 4;

    /// Runs by itself on every change of the text.
    void UpdateField();
    /// Shrinks the field to its first height.
    void ForceResetHeight();

    void Configure(const Attributes& attributes) override;
    void Start() override;

private:
    Step Redraw();
    Step ResetHeight();
    void SetHeight(float height);

    Element<Label> _characterCounter{this, "CharacterCounter", Presence::Optional};
    Ref<InputField> _field;
    float _minimumHeight = 0;
};

}  // namespace Pelvar
