/*
 * Turns reports about players, messages and contact requests into ordered lists of texts and posts
 * them to the addresses in the reporting settings. The public methods fix the order and pass the
 * list to SendReport, which refuses an empty address or list and starts Send as a step. Send takes
 * a screenshot if asked, numbers the texts as form fields, asks for a sign-in token and posts the
 * form. Callers get no result: the outcome is only traced.
 */
#include "game/backend/reports/Reporter.h"

#include <fmt/format.h>

#include "base/Cipher.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "game/backend/reports/Settings.h"
#include "hosted/Backend.h"

namespace Pelvar {

namespace {

using ReportingSystem::Settings;

// Silent unless DebugMode is set, while SendReport's complaints about empty input go to the error
// log in either case.
void Trace(std::string_view line) {
    if (Reporter::DebugMode) Log::Info(fmt::format("[Message Reporter] - {}", line));
}

std::string MemberList(Reporter::Members roomMembers, const std::string& senderName) {
    // Without a member list the sender stands as the only member. A list that is given but empty
    // stays empty.
    const auto members = roomMembers.value_or(std::vector{senderName});
    std::string list;
    for (std::size_t i = 0; i < members.size(); ++i) {
        list += fmt::format("[{}] {}{}", i + 1, members[i], members.size() == 2 ? "." : ", ");
    }
    return list;
}

protocol::FormFields Screenshot() {
    Trace("Taking a new screenshot...");
    const auto picture =
        Renderer::Screenshot(static_cast<int>(Screen::Width), static_cast<int>(Screen::Height));
    Trace("Screenshot taken...");
    return {{"image", base::ToBase64(picture.EncodePng())},
            {"img-w", std::to_string(picture.Width)},
            {"img-h", std::to_string(picture.Height)}};
}

void TraceOutcome(const hosted::Result<hosted::HttpReply>& reply) {
    if (!reply) return Trace("Sending report failed with error => " + reply.Error);
    const int status = reply.Value.Status;
    // Only 200 counts as completed, so a 204 is traced as "Failed with code 204".
    Trace("Report sent. Response => " +
          (status == 200 ? "Completed." : fmt::format("Failed with code {}", status)));
}

}  // namespace

Reporter& Reporter::Instance() {
    static Ref<Reporter> instance;
    // Created on first use and kept across scenes, because Send runs as a step of this component
    // and a report may still be under way when the scene changes.
    if (!instance) {
        Node& node = Node::Create("[REPORTING SYSTEM]");
        node.KeepAcrossScenes();
        instance = node.Add<Reporter>();
    }
    return *instance;
}

void Reporter::SendContactUsMessage(Text messageType, Text senderId, Text senderEmail, Text message,
                                    Text userId) {
    // The position in the list decides the field name: the message type becomes p0 and the user id
    // p4. Reordering the texts changes what the server reads.
    Instance().SendReport(Settings::Instance().GetCustomerCareURL(), false,
                          {messageType, senderId, senderEmail, message, userId});
}

void Reporter::ReportPlayer(Text senderId, Text playerId, Text reason, Text details) {
    Instance().SendReport(Settings::Instance().GetReportPlayerURL(), false,
                          {senderId, playerId, reason, details});
}

void Reporter::ReportPlayer(Text senderFirebaseId, Text senderDeviceId, Text playerFirebaseId,
                            Text playerDeviceId, Text reason, Text details) {
    // Shares its address with the shorter form but not its layout: p2 is the reason there and the
    // reported player's Firebase id here.
    Instance().SendReport(
        Settings::Instance().GetReportPlayerURL(), false,
        {senderFirebaseId, senderDeviceId, playerFirebaseId, playerDeviceId, reason, details});
}

void Reporter::ReportMessage(Text message, Text messageSenderID, Text messageSenderName, Text reporterID,
                             Text reporterName, Text roomName, Members roomMembers, Text otherData) {
    Instance().SendReport(Settings::Instance().GetReportMessageURL(), true,
                          {message, messageSenderID, messageSenderName, reporterID, reporterName, roomName,
                           MemberList(roomMembers, messageSenderName), otherData});
}

void Reporter::ReportMessage(Text message, Text messageSenderFirebaseID, Text messageSenderDeviceID,
                             Text messageSenderName, Text reporterFirebaseID, Text reporterDeviceID,
                             Text reporterName, Text roomName, Members roomMembers, Text otherData) {
    // The member list is p8 here and p6 in the shorter form, as the two device ids push it back.
    Instance().SendReport(
        Settings::Instance().GetReportMessageURL(), true,
        {message, messageSenderFirebaseID, messageSenderDeviceID, messageSenderName, reporterFirebaseID,
         reporterDeviceID, reporterName, roomName, MemberList(roomMembers, messageSenderName), otherData});
}

void Reporter::SendReport(Text URL, bool sendScreenShot, std::vector<std::string> data) {
    if (URL.empty()) return Log::Error("[Message Reporter] - Error: Post URL is empty!!");
    if (data.empty()) return Log::Error("[Message Reporter] - Error: Report data is empty!");
    StartStep(Send(URL, sendScreenShot, std::move(data)));
}

// The address and the texts are taken by value, since the step can resume after SendReport has
// returned and its references have ended.
Step Reporter::Send(std::string url, bool sendScreenShot, std::vector<std::string> data) {
    Trace("Initiating Log Request...");
    protocol::FormFields form;
    if (sendScreenShot) {
        co_await EndOfFrame();
        // This replaces the whole form, so it must come before the numbered fields are added.
        form = Screenshot();
    }
    Trace("Processing report data...");
    // Texts beyond maxParams are dropped from the end. The longest report above has ten, p0 to p9,
    // so a limit below 10 would cut it short.
    for (std::size_t i = 0; i < std::min(data.size(), maxParams); ++i) {
        form.emplace_back(fmt::format("p{}", i), std::move(data[i]));
    }
    Trace("Sending report...");
    // Signed where a player is signed in, so that the server counts it against the account's share too;
    // without a sign-in it goes out all the same.
    hosted::Backend::Instance().Auth.GetToken(false, [request = hosted::HttpRequest::PostForm(url, form)](
                                                         const hosted::Result<std::string>& token) mutable {
        if (token) request.Headers.emplace_back("Authorization", "Bearer " + token.Value);
        // Sent without NetworkinMan's guard, so the outcome is still traced after a scene change.
        hosted::Backend::Instance().Http.Send(std::move(request), TraceOutcome);
    });
}

}  // namespace Pelvar
