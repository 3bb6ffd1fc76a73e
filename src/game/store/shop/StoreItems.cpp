/*
 * Answers the store's questions about a look from its id: `Stats::TypeOf` gives the kind, and the
 * kind picks the picture, the cast or the selection slot. Equipping goes through the
 * `ItemSelection` held by `GameStatics`, which `IsEquipped` and `PublishStrikerAndPucks` read
 * back; only the latter writes the choice to the player's profile in the database. The label
 * helpers first clear a label's texts by language and then let it follow a function, so that the
 * two never compete for it.
 */
#include "game/store/shop/StoreItems.h"

#include "game/account/PelvarPlayer.h"
#include "game/account/details/AvatarChange.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/overlay/menus/SubMenus.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/store/shop/PVL_StorePanel.h"
#include "game/ui/text/LanguageSelector.h"
#include "protocol/tree/Player.h"
#include "records/AvatarDescriptor.h"

namespace Pelvar::StoreItems {
namespace {

using Type = Stats::Type;

}  // namespace

// The casts are unchecked and rest on the id alone, so a look must be of the class that its id
// names. An id of no known kind counts as a board and gives an empty sprite.
engine::Sprite PictureOf(const Stats& look) {
    switch (Stats::TypeOf(look.Id).value_or(Type::Board)) {
        case Type::Character: return static_cast<const CharacterStats&>(look).Sprite;
        case Type::Striker: return static_cast<const StrikerStats&>(look).Sprite;
        case Type::Gift: return static_cast<const GiftStats&>(look).Sprite;
        default: return {};
    }
}

// `tint` is written on every path, whatever the caller passed in. Bubbles and font colours have no
// picture of their own here, so they become a plain circle in their colour.
engine::Sprite IconOf(const Stats& look, Color& tint) {
    tint = Color::White();
    switch (Stats::TypeOf(look.Id).value_or(Type::Board)) {
        case Type::Frame: return static_cast<const FrameStats&>(look).Frame;
        case Type::Puck: return static_cast<const PucksStats&>(look).RedSprite;
        case Type::Bubble:
            tint = static_cast<const BubbleStats&>(look).BubbleColor;
            return engine::Sprite::Icon("circle");
        case Type::FontColor:
            tint = static_cast<const FontColorStats&>(look).ForeignColor;
            return engine::Sprite::Icon("circle");
        default: return PictureOf(look);
    }
}

namespace {

/// The avatar that shows the player's own picture, when that is a built-in one: it is his, whatever the
/// selection stored on this device says.
std::optional<std::string> OwnPictureCharacter() {
    const AvatarDescriptor own(PelvarPlayer::LocalMiniProfile().AvatarUrl);
    if (own.Kind() != AvatarDescriptor::Picture::BuiltIn || !own.AvatarNumber()) return std::nullopt;
    for (const CharacterStats& look : GameStatics::AllData().Characters) {
        if (look.Index == *own.AvatarNumber()) return look.Id;
    }
    // No look carries that number, so `IsEquipped` falls back to the stored selection.
    return std::nullopt;
}

}  // namespace

// For an avatar, a built-in own picture decides alone: if it matches look A while the selection
// still says B, A is equipped and B is not. Other ids are compared with all six slots, which needs
// no switch on the kind.
bool IsEquipped(std::string_view itemId) {
    if (Stats::TypeOf(itemId) == Type::Character) {
        if (const auto own = OwnPictureCharacter()) return *own == itemId;
    }
    const ItemSelection& selection = GameStatics::Instance()->ItemSelection();
    for (const std::string* chosen : {&selection.Character(), &selection.Striker(), &selection.Pucks(),
                                      &selection.Frames(), &selection.Bubbles(), &selection.FontColors()}) {
        if (*chosen == itemId) return true;
    }
    return false;
}

const InventoryItem* Owned(std::string_view itemId) {
    if (!PelvarPlayer::Inventory) return nullptr;
    // Ended rentals go before the lookup, so a caller never gets an entry whose time is already
    // up.
    PelvarPlayer::Inventory->RemoveEnded(JDateTime::Now());
    return PelvarPlayer::Inventory->GetItem(itemId);
}

// Ownership is not checked here, so the caller has to make sure of it.
bool Equip(const Stats& look) {
    GameStatics& statics = *GameStatics::Instance();
    ItemSelection& selection = statics.ItemSelection();
    switch (Stats::TypeOf(look.Id).value_or(Type::Board)) {
        case Type::Character:
            selection.SetCharacter(look.Id);
            // The avatar is the player's picture: the bar, the profile and the seat show it.
            AvatarChange::TakeBuiltIn(look.Index);
            break;
        case Type::Striker: selection.SetStriker(look.Id); break;
        case Type::Puck: selection.SetPucks(look.Id); break;
        case Type::Frame: selection.SetFrames(look.Id); break;
        case Type::Bubble: selection.SetBubbles(look.Id); break;
        case Type::FontColor: selection.SetFontColors(look.Id); break;
        default: return false;
    }
    // Reached only when a selection was set, since the other kinds have returned already.
    MatchInHand::Instance()->RefreshPlayerCustomProperties();
    return true;
}

bool InMatch() {
    return static_cast<bool>(SubMenus::Instance());
}

std::string TimeLeft(JDateTime end, std::string_view format) {
    const TimeSpan left = end - JDateTime::Now();
    // An end five seconds ago leaves -5000 ms, which becomes an empty span rather than a negative
    // time.
    return Extensions::FormatTimeLeft(left.Milliseconds > 0 ? left : TimeSpan{}, format);
}

void ShowTimeLeft(engine::Label& label, JDateTime end, std::string_view format) {
    // A change of language would bring back an earlier text.
    LanguageSelector::ShowTexts(label, {});
    label.Follow([end, format = std::string(format)] { return TimeLeft(end, format); });
}

void ShowFollowing(engine::Label& label, std::function<std::string()> text) {
    LanguageSelector::ShowTexts(label, {});
    label.Follow(std::move(text), true);
}

void ShowText(engine::Label& label, std::string text) {
    LanguageSelector::ShowTexts(label, {std::move(text)});
}

// The profile in memory serves as the record of what was last sent. It is updated together with
// the write, so a second call with the same selection sends nothing. Striker and pucks are
// compared separately, and changing one writes one field.
void PublishStrikerAndPucks() {
    const ItemSelection& selection = GameStatics::Instance()->ItemSelection();
    MiniProfile& me = PelvarPlayer::LocalMiniProfile();
    const auto publish = [](std::string& published, const std::string& chosen, const char* field) {
        if (published == chosen) return;
        published = chosen;
        FirebaseDatabaseClient::SetValue(PelvarPlayer::LocalPlayerMiniProfilePath() + field, chosen,
                                         [] { PVL_StorePanel::SetCloudSelectionSuccess(); });
    };
    publish(me.StrikerId, selection.Striker(), protocol::tree::player::StrikerId);
    publish(me.PucksId, selection.Pucks(), protocol::tree::player::PucksId);
}

std::string ServerKind(Stats::Type type) {
    return std::string(Stats::NameOf(type)) + "s";
}

}  // namespace Pelvar::StoreItems
