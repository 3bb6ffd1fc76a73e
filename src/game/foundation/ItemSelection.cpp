/*
 * Loads, checks and stores the equipped items as encrypted JSON under one preference key. Get
 * decrypts and parses the text and cleans the result, or builds a selection from default items
 * when parsing fails. Set writes the whole object, so changing one choice rewrites all six.
 * Cleaning and defaulting reach the right string through ChoiceFor.
 */
#include "game/foundation/ItemSelection.h"

#include <array>

#include "engine/device/Prefs.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/Encryption.h"
#include "game/foundation/GameStatics.h"

namespace Pelvar {
namespace {

constexpr std::string_view SettingKey = "ItemSelection";
// CleanSelection dereferences what ChoiceFor returns for these kinds, so a kind added here also
// needs a case there.
constexpr std::array EquippedKinds{Stats::Type::Character, Stats::Type::Striker, Stats::Type::Puck,
                                   Stats::Type::Frame,     Stats::Type::Bubble,  Stats::Type::FontColor};

// The catalogue must know the id under this kind, the inventory must hold it, and a VIP item also
// needs a VIP player. Inventory is dereferenced here, which is why CleanSelection returns early
// without one.
bool MayUse(const std::string& id, Stats::Type type) {
    const Item* item = GameStatics::Data().Items.FindItemWithId(id, type);
    return item && PelvarPlayer::Inventory->ContainsItem(id) &&
           (!item->IsVip || PelvarPlayer::LocalStats().IsVIP());
}

}  // namespace

void ItemSelection::Fields(base::JsonFields& fields) {
    fields("_Character", _character);
    fields("_Striker", _striker);
    fields("_Pucks", _pucks);
    fields("_Frames", _frames);
    fields("_Bubbles", _bubbles);
    fields("_FontColors", _fontColors);
}

ItemSelection ItemSelection::Get() {
    const auto text = Encryption::Decrypt(Prefs::GetString(SettingKey));
    if (auto stored = base::FromJson<ItemSelection>(text.value_or(""))) {
        stored->CleanSelection();
        return *stored;
    }
    ItemSelection defaults;
    for (const Stats::Type type : EquippedKinds) defaults.SetDefaultItem(type);
    return defaults;
}

void ItemSelection::Set() const {
    Prefs::SetString(SettingKey, Encryption::Encrypt(base::ToJson(*this)));
}

void ItemSelection::Choose(std::string& choice, std::string id) {
    choice = std::move(id);
    Set();
}

void ItemSelection::SetFrames(std::string id) {
    _frames = std::move(id);
    PelvarPlayer::UpdatePlayerAvatarFrame(_frames);
    Set();
}

std::string* ItemSelection::ChoiceFor(Stats::Type type) {
    switch (type) {
        case Stats::Type::Character: return &_character;
        case Stats::Type::Striker: return &_striker;
        case Stats::Type::Puck: return &_pucks;
        case Stats::Type::Frame: return &_frames;
        case Stats::Type::Bubble: return &_bubbles;
        case Stats::Type::FontColor: return &_fontColors;
        default: return nullptr;
    }
}

void ItemSelection::CleanSelection() {
    if (!PelvarPlayer::Inventory) return;
    for (const Stats::Type type : EquippedKinds) {
        if (MayUse(*ChoiceFor(type), type)) continue;
        SetDefaultItem(type);
        // For kinds other than Frame, SetDefaultItem changes only this object, so the repaired
        // choice is stored here.
        Set();
    }
}

void ItemSelection::SetDefaultItem(Stats::Type type) {
    std::string* choice = ChoiceFor(type);
    if (!choice) return;
    for (const Item* item : GameStatics::Data().Items.ItemsOf(type)) {
        // A default that has no look is passed over; if none qualifies, the choice keeps its old
        // id.
        if (!item->IsDefault || !GameStatics::AllData().FindStatsObjectWithId(item->Id)) continue;
        if (type == Stats::Type::Frame) {
            SetFrames(item->Id);
        } else {
            *choice = item->Id;
        }
        return;
    }
}

}  // namespace Pelvar
