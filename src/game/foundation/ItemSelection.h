#pragma once

#include <string>

#include "base/Json.h"
#include "records/Stats.h"

namespace Pelvar {

/// The ids of the items that the player has equipped; empty until one is chosen. It lives on the device, and
/// every setter stores it.
class ItemSelection {
public:
    /// The stored selection, or the defaults if there is none or it is damaged.
    static ItemSelection Get();
    void Set() const;

    const std::string& Character() const { return _character; }
    const std::string& Striker() const { return _striker; }
    const std::string& Pucks() const { return _pucks; }
    const std::string& Frames() const { return _frames; }
    const std::string& Bubbles() const { return _bubbles; }
    const std::string& FontColors() const { return _fontColors; }

    void SetCharacter(std::string id) { Choose(_character, std::move(id)); }
    void SetStriker(std::string id) { Choose(_striker, std::move(id)); }
    void SetPucks(std::string id) { Choose(_pucks, std::move(id)); }
    /// Also changes the frame that other players see.
    void SetFrames(std::string id);
    void SetBubbles(std::string id) { Choose(_bubbles, std::move(id)); }
    void SetFontColors(std::string id) { Choose(_fontColors, std::move(id)); }

    /// Resets each choice that the player may not use. Does nothing until the inventory has arrived.
    void CleanSelection();
    /// Chooses the kind's first default item that has a look.
    void SetDefaultItem(Stats::Type type);

    void Fields(base::JsonFields& fields);

private:
    void Choose(std::string& choice, std::string id);
    std::string* ChoiceFor(Stats::Type type);

    std::string _character;
    std::string _striker;
    std::string _pucks;
    std::string _frames;
    std::string _bubbles;
    std::string _fontColors;
};

}  // namespace Pelvar
