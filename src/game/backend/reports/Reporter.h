/*
 * Declares static calls for contact messages, player reports and message reports, with their
 * fields as separate strings, beside a general SendReport that takes a URL and a list of values.
 * Text and Members are references, so the static calls only borrow those arguments, while the
 * private Send owns copies.
 */
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Posts reports and contact messages in the background. Nobody is told the outcome.
class Reporter : public Component {
public:
    using Text = const std::string&;
    using Members = const std::optional<std::vector<std::string>>&;

    static constexpr std::size_t maxParams = 15;
    static inline bool DebugMode = false;

    /// Made on first use, and kept across scenes.
    static Reporter& Instance();

    static void SendContactUsMessage(Text messageType, Text senderId, Text senderEmail, Text message,
                                     Text userId);
    // With every argument of one type, swapped ids still compile; only the number of strings, four
    // here or six below, picks the overload.
    static void ReportPlayer(Text senderId, Text playerId, Text reason, Text details);
    static void ReportPlayer(Text senderFirebaseId, Text senderDeviceId, Text playerFirebaseId,
                             Text playerDeviceId, Text reason, Text details);
    /// Both add a screenshot.
    static void ReportMessage(Text message, Text messageSenderID, Text messageSenderName, Text reporterID,
                              Text reporterName, Text roomName, Members roomMembers, Text otherData);
    static void ReportMessage(Text message, Text messageSenderFirebaseID, Text messageSenderDeviceID,
                              Text messageSenderName, Text reporterFirebaseID, Text reporterDeviceID,
                              Text reporterName, Text roomName, Members roomMembers, Text otherData);

    void SendReport(Text URL, bool sendScreenShot, std::vector<std::string> data);

private:
    // A Step may go on after the caller's strings are gone, so the URL and the data come by value.
    static Step Send(std::string url, bool sendScreenShot, std::vector<std::string> data);
};

}  // namespace Pelvar
