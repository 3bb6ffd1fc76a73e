#pragma once

#include <string>
#include <vector>

#include "game/services/config/TutorialType.h"
#include "records/JDateTime.h"
#include "records/Tournaments.h"

// The records that remote configuration holds. A new record is the built-in default. A list of texts has one
// for each language, in the order of `Language`.
namespace Pelvar {

struct RemoteLoadedOffers {
    struct LoadedOffer {
        std::string OfferId;
        std::string ProductId;
        std::string SegmentId;
        JDateTime StartTime;
        /// In days; negative for a one-time offer.
        int Duration = 0;
        std::string MinVersion;
        std::string MaxVersion;
        std::vector<std::string> TitleStrings;
        std::string ImageId;
        float AspectRatio = 1;
        bool UseImage = false;

        JSON_FIELDS(OfferId, ProductId, SegmentId, StartTime, Duration, MinVersion, MaxVersion, TitleStrings,
                    ImageId, AspectRatio, UseImage)
    };

    std::vector<LoadedOffer> Offers;

    JSON_FIELDS(Offers)
};

struct NextGift {
    std::string SegmentId = "01_Day";
    /// Not a date: the time between two daily gifts.
    JDateTime TimeStamp{MillisecondsPerDay};

    JSON_FIELDS(SegmentId, TimeStamp)
};

struct BannerAdConfig {
    bool ShowAd = false;
    /// "top" or "bottom", in any case.
    std::string Position = "Top";

    JSON_FIELDS(ShowAd, Position)
};

/// One card of the news.
struct PVL_RemoteMessage {
    std::string ID;
    bool IsActive = false;
    std::string MinVersion;
    std::string MaxVersion;
    std::vector<std::string> Button_Title;
    std::vector<std::string> Description;
    std::string Link;
    bool ExternalLink = false;
    std::string DescriptionColor;
    std::string FadeColor;
    std::string ButtonTextColor;
    std::string ButtonStartColor;
    std::string ButtonEndColor;

    JSON_FIELDS(ID, IsActive, MinVersion, MaxVersion, Button_Title, Description, Link, ExternalLink,
                DescriptionColor, FadeColor, ButtonTextColor, ButtonStartColor, ButtonEndColor)
};

struct PVL_RemoteMessagesData {
    std::vector<PVL_RemoteMessage> messages;

    JSON_FIELDS(messages)
};

/// The figure that offers a rewarded advertisement.
struct PersonSetting {
    /// From 0 to 1.
    float ShowChance = 1;
    /// "man", "woman" or "random", in any case.
    std::string Type = "Random";

    JSON_FIELDS(ShowChance, Type)
};

/// The prompt that comes before the phone's tracking permission.
struct IDFAPopUp {
    std::vector<std::string> Title{"Please tap \"Allow Tracking\" on the next screen", ""};
    std::vector<std::string> Message{"This lets us show you personalized ads, which keeps Pelvar free.", ""};
    std::vector<std::string> AcceptButton{"Allow", ""};
    std::vector<std::string> DenyButton{"Not now", ""};
    std::string RewardId;
    bool IsRewarded = false;
    int Reward = 0;

    JSON_FIELDS(Title, Message, AcceptButton, DenyButton, RewardId, IsRewarded, Reward)
};

}  // namespace Pelvar
