#pragma once
// Local notifications on a desktop: the schedule is kept in a file of the data folder
// (notifications.json: the channel and every pending notification with its fire time) and each
// change is logged. One channel, "channel_id", registered on first use.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct ServicesConfig;

struct ScheduledNotification {
    std::string title;
    std::string text;
    std::int64_t fireSeconds = 0;  ///< seconds since 1970 UTC
};

class NotificationSystem {
public:
    static constexpr const char* kScheduleFileName = "notifications.json";
    static constexpr const char* kChannelId = "channel_id";

    /// Turns the emoji names of titles and texts (":fire:") into emoji before they are sent; the
    /// translation lives with the interface texts, above this folder. Null: texts go as they are.
    using TextFilter = std::string (*)(std::string_view text);
    static void SetTextFilter(TextFilter filter);
    /// Where the schedule is written (empty: nowhere, the log only).
    static void SetScheduleFile(std::filesystem::path file);
    /// Fires 5 s from now.
    static void SendNotification(const std::string& title, const std::string& text);
    static void SendNotification(const std::string& title, const std::string& text, std::int64_t fireSeconds);
    static void ClearScheduledNotifications();
    static const std::vector<ScheduledNotification>& Scheduled();
    static bool ChannelRegistered();

    /// The daily schedule: clears, then notification a, a + 1, ... (wrapping) at now + d days for
    /// each d of the schedule days (d x 10 s in test mode), a starting at `firstIndex` modulo the
    /// message count. Nothing when there are no messages.
    static void ScheduleDaily(const ServicesConfig& config, std::int64_t nowSeconds,
                              std::uint64_t firstIndex);
    /// The same, starting at a message picked from the clock.
    static void ScheduleDaily(const ServicesConfig& config, std::int64_t nowSeconds);
    static std::int64_t NowSeconds();

private:
    static void WriteSchedule();
};

}  // namespace vesk
