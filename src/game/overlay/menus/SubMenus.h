#pragma once

#include <cstdint>
#include <optional>

#include "engine/tween/Sequence.h"
#include "game/foundation/Instancer.h"
#include "game/overlay/menus/TurnButtons.h"

namespace Pelvar {

class GiftsManager;
class PopMessagesManager;

/// The match's top bar, and the holder in which one of its menus is open at a time.
class SubMenus : public Instancer<SubMenus> {
public:
    enum class Menu { Messages, Gifts, Settings };

    /// Counts from the number shown last.
    void UpdateCoins(std::int64_t coins, bool instant);
    bool IsChatOpen() const { return _open == Menu::Messages; }

    /// Each opens its menu or, given that it is open, closes it.
    void CallPopUpsMenu(bool isOpen) { isOpen ? CloseMenuHolder() : Open(Menu::Messages); }
    void CallGiftsMenu(bool isOpen) { isOpen ? CloseMenuHolder() : Open(Menu::Gifts); }
    void CallExitMenu(bool isOpen) { isOpen ? CloseMenuHolder() : Open(Menu::Settings); }
    /// Closes the open menu too.
    void CloseMenuHolder();

    void Start() override;
    void Update() override;

private:
    void Open(Menu menu);
    void ShowMenu(Menu menu, bool shown) const;
    void BindButton(const Element<TurnButtons>& button, Menu menu);
    void CloseMenus();
    void InsertTopBanner();
    void SlideHolder(bool in);
    void GoBack();

    Element<Node> ExitMenu{this, "ExitMenu"};
    Element<Node> PopUpsMenu{this, "PopUpsMenu"};
    Element<Node> GiftsMenuNode{this, "GiftsMenu"};
    Element<GiftsManager> GiftsMenu{this, "Gifts"};
    Element<Node> MenusHolder{this, "MenusHolder"};
    Element<Node> TopBanner{this, "TopBanner"};
    Element<Button> BackButton{this, "MenuBack"};
    Element<Image> ScreenShader{this, "ScreenShader"};
    Element<Node> _coinPill{this, "MatchCoins"};
    Element<Label> Coins{this, "MatchCoins/Amount"};
    Element<Label> TitleText{this, "MenuTitle"};
    Element<PopMessagesManager> MessagesManager{this, "Chat"};
    Element<TurnButtons> InstantMessagesButton{this, "MessagesButton"};
    Element<TurnButtons> GiftsButton{this, "GiftsButton"};
    Element<TurnButtons> SettingsButton{this, "MatchSettingsButton"};
    Element<Node> RotateBoard{this, "RotateToggle"};

    std::int64_t _shownCoins = 0;
    std::optional<Menu> _open;
    Sequence _slide;
};

}  // namespace Pelvar
