/*
 * Starts the long-lived game state and answers questions about the game data in hand, store
 * prices, app version and permissions. Awake leads to Initialize, which resets the match, starts
 * the analytics SDK and begins loading. Until that load ends, the static lookups work on an empty
 * GameData, so they find nothing rather than fail.
 */
#include "game/foundation/GameStatics.h"

#include <fmt/format.h>

#include "engine/device/Device.h"
#include "engine/gui/Gui.h"
#include "engine/gui/Layout.h"
#include "game/foundation/MatchInHand.h"
#include "game/services/analytics/AdjustWrapper.h"
#include "hosted/device/Permissions.h"
#include "records/FindBy.h"
#include "records/Version.h"

namespace Pelvar {
namespace {

Step LayOutNextFrame(Ref<Node> root) {
    co_await NextFrame();
    // The node may have been destroyed during the frame's wait.
    if (root) Gui::LayOut(*root);
}

}  // namespace

REGISTER_COMPONENT(GameStatics);

void GameStatics::Awake() {
    InstancerPersistant::Awake();
    // Goes through Instance() because this also runs on a later copy that is about to be
    // destroyed; the work must land on the surviving one.
    Instance()->Initialize();
    GeneralDebugLogger.Log(
        fmt::format("[{0}]: Device Memory = {1}", "GameStatics", Device::MemoryMegabytes()));
}

void GameStatics::Initialize() {
    GetNode().GetOrAdd<MatchInHand>().ResetValues();
    AdjustWrapper::InitializeSDK();
    StartStep(LoadGameDataWhenReady());
}

ItemSelection& GameStatics::ItemSelection() {
    if (!_itemSelection) _itemSelection = ItemSelection::Get();
    return *_itemSelection;
}

const GameData& GameStatics::Data() {
    static const Pelvar::GameData none;
    const auto state = Instance();
    return state && state->GameData ? *state->GameData : none;
}

const Unlockables& GameStatics::AllData() {
    struct Loaded {
        Unlockables Looks = Unlockables::Load();
    };
    return World::Current().Service<Loaded>().Looks;
}

// Returns a copy, which stays valid when the game data is replaced.
std::optional<PVL_Tier> GameStatics::FindTierById(std::string_view tierId) {
    const PVL_Tier* tier = FindBy(Data().Tiers, &PVL_Tier::Id, tierId);
    return tier ? std::optional(*tier) : std::nullopt;
}

bool GameStatics::IsPrevUser(std::string_view userId) {
    return Data().IsPrevUser(userId);
}

std::optional<StorePrice> GameStatics::StorePriceOf(std::string_view productId) const {
    const auto found = std::ranges::find(AvailableIaps, productId, &hosted::Product::Id);
    if (found == AvailableIaps.end()) return std::nullopt;
    return StorePrice{found->LocalizedPrice, found->IsoCurrencyCode};
}

std::string GameStatics::CurrentVersion() {
    return Device::AppVersion();
}

// Equal versions give false, as does either version failing to parse.
bool GameStatics::IsVersionLessThanRemote(std::string_view remoteVersion) {
    const auto own = Version::Parse(CurrentVersion());
    const auto remote = Version::Parse(remoteVersion);
    return own && remote && *own < *remote;
}

bool GameStatics::DisableAds() {
    const RemoteConfigValues& config = Data().RemoteConfig.Android;
    return config.DisableAds &&
           Version::IsWithin(CurrentVersion(), config.DisableAdsVersion, config.DisableAdsVersion);
}

// Takes the list by value, since it is read across frames. For a permission not asked before, the
// inner loop waits until its state changes, so the next request does not overlap it. One refusal
// makes the result false, but the rest are still asked for. An empty list reports true without
// waiting a frame.
Step GameStatics::AskForPermissions(BooleanCallback callback, std::vector<std::string> permissionArgs) {
    using namespace hosted::Permissions;
    bool allGranted = true;
    for (const std::string& permission : permissionArgs) {
        if (Check(permission) != State::Granted) Request(permission);
        do {
            co_await NextFrame();
        } while (Check(permission) == State::NotAsked);
        allGranted = allGranted && Check(permission) == State::Granted;
    }
    Call(callback, allGranted);
}

void GameStatics::ForceRebuildLayoutImmediate(Node& layoutRoot) {
    // A static method has no component of its own to run the step, so the instance does; without
    // one, nothing happens.
    if (const auto state = Instance()) state->StartStep(LayOutNextFrame(layoutRoot));
}

}  // namespace Pelvar
