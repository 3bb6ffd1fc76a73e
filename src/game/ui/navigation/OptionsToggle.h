#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// One tab button of a navigation bar. A tab whose page is empty cannot be opened.
class OptionsToggle : public Component {
public:
    /// The page that holds the tab's screen.
    Element<Node> Panel{this, "Panel", Presence::Optional};
    /// A badge that other screens switch on, and that selecting the tab hides.
    Element<Node> Indicator{this, "Indicator", Presence::Optional};
    int Index = -1;
    /// Raised when the tab is left.
    Event<> OnPanelClose;

    /// Opens the tab as a tap does.
    void OnClick();
    virtual void Select();
    void Deselect();
    bool HasScreen() const;

    /// Reads `onTextColor` and `offTextColor`; without them the title keeps its colour.
    void Configure(const Attributes& attributes) override;
    void Awake() override;

private:
    void ShowState(bool selected);

    Element<Button> _button{this, "."};
    Element<Node> _on{this, "On"};
    Element<Node> _off{this, "Off"};
    Element<Label> _title{this, "Title"};
    Color _onTextColor;
    Color _offTextColor;
    bool _changeTextColor = false;
};

}  // namespace Pelvar
