#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/gui/Label.h"
#include "engine/render/Sprite.h"
#include "game/foundation/Unlockables.h"
#include "records/ItemData.h"
#include "records/JDateTime.h"
#include "records/PlayerInventory.h"

// What the store's cells and preview share about items: their pictures, what is equipped, and equipping.
namespace Pelvar::StoreItems {

/// The one picture of an avatar, striker or gift; nothing for the other kinds.
engine::Sprite PictureOf(const Stats& look);
/// The picture of a confirmation: the queen of a puck set, the frame itself.
engine::Sprite IconOf(const Stats& look, Color& tint);
bool IsEquipped(std::string_view itemId);
/// The player's entry of an item, if they own it: a rental that has ended while the game ran is set aside
/// as the server does, so that it can be rented again.
const InventoryItem* Owned(std::string_view itemId);
/// Equips an owned item of any kind but a gift, and tells the room service. Returns false for a gift.
bool Equip(const Stats& look);
/// An item cell is also shown in a match, where gifts are sent.
bool InMatch();
/// The time from now to `end` in `format`, as `Extensions::FormatTimeLeft` takes it; all zero once it has
/// passed. For `Label::SetUnshapedText`.
std::string TimeLeft(JDateTime end, std::string_view format);
/// `TimeLeft` on a label that may also show texts by language, which it then no longer does. It follows a
/// change of language.
void ShowTimeLeft(engine::Label& label, JDateTime end, std::string_view format);
/// For a label that may also show texts by language: what `text` gives, ready for a label, asked again after
/// a change of language.
void ShowFollowing(engine::Label& label, std::function<std::string()> text);
/// Writes the equipped striker and pucks to the player's profile, where other players read them, if they
/// have changed.
void PublishStrikerAndPucks();
/// For a label that may also show texts by language: the same text in all of them.
void ShowText(engine::Label& label, std::string text);
/// "Characters", "Strikers", ...: how the server names the kind.
std::string ServerKind(Stats::Type type);

}  // namespace Pelvar::StoreItems
