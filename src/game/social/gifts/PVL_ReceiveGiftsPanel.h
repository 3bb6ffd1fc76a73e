#pragma once

#include <string>
#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "game/social/gifts/PVL_ReceivedGift.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"
#include "records/ProfileStats.h"

namespace Pelvar {

class PVL_PlayerPicture;

/// The popup of the gifts that wait for the player: a page for each, opened one by one. It shows itself when
/// gifts arrive, and is not closed while a gift is left unopened, unless opening one failed.
class PVL_ReceiveGiftsPanel : public PVL_LevelThreePanel {
public:
    Element<Node> SenderHolder{this, "GiftSender"};
    Element<Button> SenderButton{this, "GiftSenderButton"};
    Element<PVL_PlayerPicture> SenderPicture{this, "GiftSenderPicture"};
    Element<Label> SenderName{this, "GiftSenderName"};
    Element<Node> Pages{this, "GiftPages"};
    Element<Node> Dots{this, "GiftDots"};
    Element<Node> NavigationHolder{this, "GiftNavigation"};
    Element<Button> PreviousButton{this, "GiftPrevious"};
    Element<Button> NextButton{this, "GiftNext"};
    Element<Node> OpenGiftHolder{this, "OpenGiftHolder"};
    Element<Button> OpenGiftButton{this, "OpenGiftButton"};
    Element<Node> InteractionsHolder{this, "GiftInteractions"};
    Element<Button> AddFriendButton{this, "GiftAddFriend"};
    Element<Button> GiftBackButton{this, "GiftGiveBack"};

    /// Wires the popup and starts listening for gifts; the home screen calls it as it starts.
    void Init();
    /// Rebuilds the pages from this list of gifts.
    void PopulateNewGifts(const std::vector<GiftInfo>& newList);
    /// Rebuilds from the gifts that wait, when they changed.
    void PopulateGifts();
    void Show(int count);
    void Hide();
    void Back();
    void Navigate(int nextIndex);

    const std::vector<Ref<PVL_ReceivedGift>>& ReceivedGifts() const { return _receivedGifts; }
    int CurrentIndex() const { return _currentIndex; }
    PVL_ReceivedGift* Current() const;

private:
    PVL_ReceivedGift& MakePage(const GiftInfo& gift);
    void PageMade(int index, PVL_ReceivedGift& page);
    void ShowWhenReady(int count);
    void ShowSender();
    /// A sender's picture, fetched for the page of that gift.
    void PictureArrived(const std::string& giftUid, const Sprite& picture);
    void Claim();
    void AddFriend();

    std::vector<Ref<PVL_ReceivedGift>> _receivedGifts;
    std::vector<Ref<Image>> _indicators;
    std::string _currentId;
    int _currentIndex = 0;
    bool _needsRefresh = false;
    /// Late answers for an earlier build are dropped.
    int _currentBuild = 0;
    int _currentCount = 0;
    int _openedCount = 0;
    int _fetchingCount = 0;
    /// A claim failed since the pages were built: the player may close with gifts left.
    bool _claimFailed = false;
};

}  // namespace Pelvar
