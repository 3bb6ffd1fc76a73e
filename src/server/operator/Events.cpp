/*
 * Creates, opens and closes the events of the game data and stores their pictures. Each change
 * reads the whole list of events, alters its copy and hands it to `WriteEvents`, which imports the
 * game data anew; until then nothing in the store has changed. The dates carry an event's state: a
 * zero start means not opened yet, and it runs strictly between start and end.
 */
#include <fmt/format.h>

#include "base/Files.h"
#include "base/Picture.h"
#include "protocol/Storage.h"
#include "protocol/tree/Nodes.h"
#include "records/FindBy.h"
#include "server/operator/Operator.h"
#include "server/storage/Pictures.h"

namespace server::Operator {
namespace {

// Game data that is absent or does not convert reads as an empty catalogue, so a lookup then
// reports that there is no such event.
Catalogue ReadGameData(Store& store) {
    return base::FromJsonValue<Catalogue>(store.Tree.Get(protocol::tree::GameData)).value_or(Catalogue{});
}

/// Through the import, so that the events are checked and the games pick them up.
void WriteEvents(Store& store, const std::vector<Pelvar::Events>& events) {
    base::JsonValue document = store.Tree.Get(protocol::tree::GameData);
    // Only this key is replaced, so the rest of the document goes back as it was read.
    document.Set("Events", events);
    ImportGameData(store, document.Dump());
}

// The result points into `events`, so it is good only while that vector lives and does not grow.
Pelvar::Events& FindEvent(std::vector<Pelvar::Events>& events, const std::string& eventId) {
    Pelvar::Events* event = Pelvar::FindBy(events, &Pelvar::Events::EventId, eventId);
    if (!event) throw std::invalid_argument("There is no event " + eventId + ".");
    return *event;
}

void StorePictureFile(Store& store, const std::string& eventId, std::string_view name,
                      const std::string& file) {
    // An empty path means that no picture was given, which leaves the stored one alone.
    if (file.empty()) return;
    const auto bytes = base::ReadFile(file);
    const auto picture = bytes ? base::Picture::Decode(*bytes) : std::nullopt;
    if (!picture) throw std::invalid_argument(file + " is not a picture.");
    StoreEventPicture(store, eventId, name, *picture);
}

}  // namespace

// Does not look the event up; the callers here have done so. The picture is encoded anew, so a
// JPEG file is stored as PNG too.
void StoreEventPicture(Store& store, const std::string& eventId, std::string_view name,
                       const base::Picture& picture) {
    Pictures::Of(store)->Write(fmt::format("{}/{}/{}", protocol::storage::Events, eventId, name),
                               picture.EncodePng());
}

void CreateEvent(Store& store, std::string_view json, const std::string& logo, const std::string& rules) {
    auto event = base::FromJson<Pelvar::Events>(json);
    if (!event) throw std::invalid_argument("The file does not hold an event.");
    std::vector<Pelvar::Events> events = ReadGameData(store).Events;
    if (Pelvar::FindBy(events, &Pelvar::Events::EventId, event->EventId))
        throw std::invalid_argument("There is an event " + event->EventId + " already.");
    event->UseLeaderboard = true;
    // Neither running nor ended, until it is opened.
    event->StartDate = event->EndDate = {};
    events.push_back(*event);
    WriteEvents(store, events);
    // The event is already written when a bad picture file throws here, so the caller's
    // transaction must cover both.
    StorePictureFile(store, event->EventId, "logo.png", logo);
    StorePictureFile(store, event->EventId, "rules.png", rules);
}

void SetEventPictures(Store& store, const std::string& eventId, const std::string& logo,
                      const std::string& rules) {
    std::vector<Pelvar::Events> events = ReadGameData(store).Events;
    // Called only for its exception when the event is unknown.
    FindEvent(events, eventId);
    if (logo.empty() && rules.empty()) throw std::invalid_argument("Give a logo, rules or both.");
    StorePictureFile(store, eventId, "logo.png", logo);
    StorePictureFile(store, eventId, "rules.png", rules);
}

void OpenEvent(Store& store, const std::string& eventId, int days) {
    if (days <= 0) throw std::invalid_argument("An event lasts at least a day.");
    std::vector<Pelvar::Events> events = ReadGameData(store).Events;
    Pelvar::Events& event = FindEvent(events, eventId);
    // Closing moves only the end, so a closed event keeps its start and cannot be opened again.
    if (event.StartDate.value != 0) throw std::invalid_argument("The event has been opened already.");
    event.StartDate = store.Now();
    event.EndDate = store.Now().AddDays(days);
    WriteEvents(store, events);
}

void CloseEvent(Store& store, const std::string& eventId) {
    std::vector<Pelvar::Events> events = ReadGameData(store).Events;
    Pelvar::Events& event = FindEvent(events, eventId);
    // Also refuses an event never opened, whose end is zero, and one already closed, whose end has
    // passed.
    if (!(event.StartDate < store.Now() && store.Now() < event.EndDate))
        throw std::invalid_argument("The event is not running.");
    event.EndDate = store.Now();
    WriteEvents(store, events);
}

}  // namespace server::Operator
