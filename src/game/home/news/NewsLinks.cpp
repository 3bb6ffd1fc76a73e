/*
 * Carries out what the link of a news button asks for. RunNewsLink tries the kinds in a fixed
 * order, namely store category, coupons, event and one-time gift, and the first that fits ends the
 * search; a link that fits none is only logged. Store and coupon words match in any case, but
 * event and gift names only as written here. A gift's link is at once the reward's name in the
 * request, the key of the stored mark and the entry in the set of pending claims.
 */
#include "game/home/news/NewsLinks.h"

#include <set>

#include "base/Utf8.h"
#include "engine/device/Prefs.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/GameStatics.h"
#include "game/modes/leaderboards/PVL_EventLeaderboard.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/store/coupons/PVL_CouponsPanel.h"
#include "game/store/shop/PVL_StorePanel.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

using Category = PVL_StorePanel::CATEGORIES;
// The words must be in lower case, because the link is lowered before it is compared with them.
constexpr std::pair<std::string_view, Category> StoreLinks[] = {{"vip", Category::VIP},
                                                                {"coin", Category::COINS},
                                                                {"coins", Category::COINS},
                                                                {"avatar", Category::AVATARS},
                                                                {"avatars", Category::AVATARS},
                                                                {"striker", Category::STRIKERS},
                                                                {"strikers", Category::STRIKERS},
                                                                {"puck", Category::PUCKS},
                                                                {"pucks", Category::PUCKS},
                                                                {"gift", Category::GIFTS},
                                                                {"gifts", Category::GIFTS},
                                                                {"frame", Category::FRAMES},
                                                                {"frames", Category::FRAMES},
                                                                {"fontcolor", Category::CHAT_CUSTOMIZATION},
                                                                {"font_color", Category::CHAT_CUSTOMIZATION},
                                                                {"bubble", Category::CHAT_CUSTOMIZATION}};
constexpr std::string_view CouponLinks[] = {"coupon", "coupons", "code", "codes", "offer", "offers"};

bool IsOneOf(std::string_view text, std::span<const std::string_view> list) {
    return std::ranges::find(list, text) != list.end();
}

/// Links whose claim has been sent and not yet answered: a second press claims nothing.
std::set<std::string>& ClaimsUnderway() {
    static std::set<std::string> links;
    return links;
}

void ShowAlreadyClaimed() {
    GenericPopUp::ShowMessage("One-Time-Gift-Already-Claimed-Popup-Title",
                              "One-Time-Gift-Already-Claimed-Popup-Message");
}

// `type` only decides how the reward is shown; the request carries the link without it.
void ClaimOneTimeGift(const std::string& link, GenericRewardBox::GenericRewardType type) {
    // The stored mark answers a repeated press without a request. Only its presence counts, not
    // its value.
    if (Prefs::HasKey(link)) return ShowAlreadyClaimed();
    // `second` is false if the link was already in the set, which means that an earlier request is
    // still open.
    if (!ClaimsUnderway().insert(link).second) return;
    PelvarCloudMethods::ClaimReward(
        link, "",
        [link, type](int value) {
            ClaimsUnderway().erase(link);
            Prefs::SetInt(link, 1);
            GenericPopUp::ShowReward(type, value, Translation::Get("One-Time-Gift-Success-Popup-Title"));
        },
        [link](int code) {
            // Taking the link out on failure too allows another try; if it stayed, later presses
            // would do nothing until the game is restarted.
            ClaimsUnderway().erase(link);
            // The server can refuse a gift as claimed although no mark is stored here, and the
            // player then sees the same message as for a stored mark.
            if (code == protocol::refusals::Rewards::AlreadyClaimed) return ShowAlreadyClaimed();
            GenericPopUp::ShowMessage("General-Error-Occurred-Title", "General-Error-Occurred-Message");
        });
}

}  // namespace

bool IsWebAddress(const std::string& link) {
    const std::string lower = base::ToLower(link);
    return lower.starts_with("https://") || lower.starts_with("http://");
}

void RunNewsLink(const std::string& link) {
    const std::string lower = base::ToLower(link);
    // The whole link must equal a word: "Coins" opens the coins, while "coins_2" is passed on to
    // the checks below.
    if (const auto store =
            std::ranges::find(StoreLinks, lower, &std::pair<std::string_view, Category>::first);
        store != std::end(StoreLinks)) {
        // The category is chosen before the tab is pressed. If there is no panel, this step is
        // left out and the tab is still handled.
        if (PVL_StorePanel* panel = PVL_StorePanel::Find()) panel->NavToCategory(store->second);
        OptionsToggle& storeTab = *PVL_NavBar::Instance()->Toggles[PVL_NavBar::StoreTab];
        if (storeTab.HasScreen()) storeTab.OnClick();
        return;
    }
    if (IsOneOf(lower, CouponLinks)) {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        PVL_LevelTwoParent::Instance()->CouponsPanel->Show();
        return;
    }
    // Store and coupon links have returned by now, so this event counts only the remaining ones,
    // in their original spelling.
    FirebaseAnalyticsClient::LogEvent("news_button_click", "link", link);
    if (link.find("Event") != std::string::npos) {
        // "Event#<id>" leads to that event's board while it runs.
        const std::vector<std::string> parts = base::Split(link, '#');
        const auto& event = GameStatics::ActiveEvent;
        // The number of parts is tested before parts[1] is read, and the event before its id.
        // "Event#cup" opens the board only if the active event's id is "cup".
        if (parts.size() < 2 || !event || event->EventId != parts[1]) return;
        if (const auto layer = PVL_LevelThreeParent::Instance(); layer && layer->EventLeaderboard)
            layer->EventLeaderboard->ShowActiveEvent();
        return;
    }
    // The VIP name contains "One_Time_Gift" as well, so it has to be tested first, or a VIP gift
    // would be shown as coins.
    if (link.find("VIP_One_Time_Gift") != std::string::npos) {
        ClaimOneTimeGift(link, GenericRewardBox::GenericRewardType::VIP);
    } else if (link.find("One_Time_Gift") != std::string::npos) {
        ClaimOneTimeGift(link, GenericRewardBox::GenericRewardType::Coins);
    }
}

}  // namespace Pelvar
