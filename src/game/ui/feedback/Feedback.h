#pragma once

namespace Pelvar::Feedback {

/// The kind of a banner, which chooses its icon.
enum class FeedbackType { Success, Fail, Warning, Profile, RequestSent, Thread };

}  // namespace Pelvar::Feedback
