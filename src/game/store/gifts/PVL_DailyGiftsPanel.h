#pragma once

#include <vector>

#include "engine/gui/Widgets.h"
#include "game/services/config/RemoteRecords.h"
#include "game/store/coupons/PVL_CouponsItem.h"
#include "game/store/gifts/PVL_GiftsDayElement.h"
#include "game/ui/layers/PVL_LevelTwoPanel.h"
#include "records/FunctionReplies.h"
#include "records/JDateTime.h"

namespace Pelvar {

/// The free gift of each interval: a box, the strip of days claimed in a row, a countdown to the next gift
/// and, once it is ready, the claim button. The server decides what the gift holds and keeps the run of days.
class PVL_DailyGiftsPanel final : public PVL_LevelTwoPanel {
public:
    /// The interval in use; the home screen copies the published one in before it first asks.
    static inline Pelvar::NextGift NextGift{.SegmentId = "", .TimeStamp = JDateTime{0}};
    /// Before a run of days is lost, whatever the interval.
    static constexpr int HoursToKeepRun = 48;

    /// Sets `ClaimTime` from the player's last gift, and tells whether it has come.
    static bool IsReadyToClaim();
    static JDateTime ClaimTime() { return _claimTime; }
    /// The days to show as claimed: none once the run has been lost.
    static int ShownProgress(JDateTime now);

    /// Shows a granted gift.
    void Claim(const DailyGiftInfo& gift, bool wasVip);

    int ProgressCount() const { return _progressCount; }
    int CurrentBoxIndex() const { return _currentBoxIndex; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PopulateDays();
    void SetProgressCount(int count);
    void ResetToDefault();
    void ShowReadyButtons(bool ready);
    void ShowReadyCaption(bool ready);
    void RequestClaim();
    /// Through home's reminder, which waits for the feed.
    void RemindOfNextGift();
    void CloseRewards();
    void RefreshFromStats();
    Step CountDown();
    Step RewardReady(float delay);
    Step ShowDoubleReward(float delay, int amount);

    Element<Button> ClaimButton{this, "GiftClaim"};
    Element<Node> ReadyButtons{this, "GiftReadyButtons"};
    Element<Node> NotReadyButtons{this, "GiftNotReadyButtons"};
    Element<Node> ClaimReadyCaption{this, "GiftReadyCaption"};
    Element<Node> ClaimNotReadyCaption{this, "GiftNotReadyCaption"};
    Element<Label> CounteDownText{this, "GiftCountDown"};
    Element<Node> Box{this, "GiftBoxLook"};
    Element<Image> BoxFront{this, "GiftBoxFront"};
    Element<Image> BoxBack{this, "GiftBoxBack"};
    Element<Image> Lid{this, "GiftBoxLid"};
    Element<Node> Glow{this, "GiftGlow"};
    Element<Label> GiftNotReady{this, "GiftNotReady"};
    Element<Label> GiftReady{this, "GiftReady"};
    Element<Label> MoreGifts{this, "MoreGifts"};
    Element<Node> _rewardsView{this, "GiftRewards"};
    Element<CanvasGroup> GiftsHolderBackgroundImage{this, "GiftRewards"};
    Element<Button> ContinueButton{this, "GiftContinue"};
    Element<Node> HorizontalTop{this, "GiftRowTop"};
    Element<Node> HorizontalBottom{this, "GiftRowBottom"};
    Elements<PVL_CouponsItem> GiftItems{this, "GiftTile0 GiftTile1 GiftTile2 GiftTile3"};
    Element<Node> ProgressParent{this, "GiftDays"};

    static inline JDateTime _claimTime;
    std::vector<Ref<PVL_GiftsDayElement>> _dayElements;
    int _progressCount = 0;
    int _currentBoxIndex = 0;
    bool _claiming = false;
    Job _countDown;
};

}  // namespace Pelvar
