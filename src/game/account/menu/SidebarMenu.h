#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Instancer.h"
#include "game/services/auth/Authentication.h"

namespace Pelvar {

class HarvelundePanel;
class NotificationPopUpElement;

/// The home scene's slide-out menu: the account and its links to sign-in providers, a list of notifications,
/// and pages that open over the tabs. Its button is in the top bar.
class SidebarMenu : public Instancer<SidebarMenu> {
public:
    // For whoever feeds the notification list.
    Element<Node> ListParent{this, "MenuNotificationRows"};
    Element<Node> noNotificationLabel{this, "MenuNoNotifications"};
    Element<Button> ClearAllButton{this, "MenuClearAll"};
    Elements<Node> NotificationBadges{this, "MenuBadge"};
    Elements<Label> NotificationCounters{this, "MenuBadge/Count"};
    Element<NotificationPopUpElement> notificationPopUp{this, "/NotificationBanner", Presence::Optional};
    bool isShowingPopUp = false;
    /// The list has closed, so its rows count as read.
    Event<> OnNotificationsRead;

    void SlideIn();
    void SlideOut();
    void ShowPage(int index);
    /// Opens the list, or closes it.
    void ExpandNotificationsList();
    void ShowMenuButton(bool instant) { MoveMenuButton(true, instant); }
    void HideMenuButton(bool instant) { MoveMenuButton(false, instant); }
    void InitializeLinkButtons();

    void Awake() override;
    void Start() override;

private:
    void PressMenuButton();
    void ShowAccount();
    static void Link(AuthProvider provider, bool* isLinked, const char* failureKey);
    void Close();
    static void FadePage(CanvasGroup& page, bool show);
    void MoveMenuButton(bool show, bool instant);

    Elements<CanvasGroup> _pages{this, "MenuPages/*"};
    Element<Node> _notificationHolder{this, "MenuNotifications"};
    Element<ScrollView> _notificationList{this, "MenuNotificationList"};
    Element<Button> _notificationButton{this, "MenuNotificationsButton"};
    Element<Node> _notificationExpandArrow{this, "MenuNotificationsButton/Arrow"};
    Element<Button> _menuButton{this, "/MenuButton", Presence::Optional};
    Element<Button> _closeButton{this, "MenuClose"};
    Element<Button> _makerButton{this, "MenuMaker"};
    Element<Image> _avatar{this, "MenuAvatar"};
    Element<Label> _playerName{this, "MenuName"};
    Element<Label> _emailAddress{this, "MenuAccount"};
    Element<Button> _facebookLinkButton{this, "LinkFacebook"};
    Element<Button> _googleLinkButton{this, "LinkGoogle"};
    Element<HarvelundePanel> _makerPanel{this, "MakerPage"};
    float _closedHolderHeight = 0;
    bool _isListOpen = false;
    bool _isOpen = false;
};

}  // namespace Pelvar
