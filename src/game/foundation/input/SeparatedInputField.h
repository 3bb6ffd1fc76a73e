#pragma once

#include <string>
#include <string_view>

#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Shows its node's input field in groups, as 1-234-567; the field's text stays plain.
/// Attributes: `cutoff` (3), `separator` ("-"), and the field's own `limit`.
class SeparatedInputField : public Component {
public:
    /// Groups are counted from the end. A cutoff of 0 or less leaves the text as it is.
    static std::string SeparateString(std::string_view text, int cutoff, std::string_view separator);

    int CharacterLimit = 0;
    int CutoffLimit = 3;
    std::string Separator = "-";

    /// Call after changing the fields above.
    void UpdateField();

    void Configure(const Attributes& attributes) override;
    void Start() override { UpdateField(); }
};

}  // namespace Pelvar
