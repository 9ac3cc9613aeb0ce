/*
 * Keeps the pending notifications in memory and mirrors them to a JSON file. Sending appends one
 * entry and clearing empties the list, and both rewrite the whole file, so it follows memory after
 * each change. An entry stays listed after its fire time until the list is cleared. The schedule
 * file and the text filter should be set before the first send, since neither setter rewrites or
 * translates what is already scheduled.
 */
#include "services/notification_system.h"

#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/storage/atomic_file.h"
#include "progression/local_date_time.h"
#include "services/services_config.h"

namespace vesk {
namespace {
struct State {
    std::filesystem::path file;
    std::vector<ScheduledNotification> scheduled;
    bool _registeredChannel = false;
    NotificationSystem::TextFilter filter = nullptr;
};
// Created on first use and deliberately not deleted, so it stays usable while other static objects
// are being destroyed.
State& S() {
    static auto* s = new State();
    return *s;
}
}  // namespace

void NotificationSystem::SetTextFilter(TextFilter filter) {
    S().filter = filter;
}

void NotificationSystem::SetScheduleFile(std::filesystem::path file) {
    S().file = std::move(file);
}

std::int64_t NotificationSystem::NowSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

void NotificationSystem::SendNotification(const std::string& title, const std::string& text) {
    SendNotification(title, text, NowSeconds() + 5);
}

void NotificationSystem::SendNotification(const std::string& title, const std::string& text,
                                          std::int64_t fireSeconds) {
    State& s = S();
    // Registration happens once per process; clearing the schedule does not undo it.
    if (!s._registeredChannel) {
        s._registeredChannel = true;
        Log::Info(std::string("notifications: channel \"") + kChannelId + "\" (Default Channel) registered");
    }
    ScheduledNotification n{title, text, fireSeconds};
    // The filtered texts are what gets stored, so the file and the log show the translated form.
    if (s.filter) {
        n.title = s.filter(title);
        n.text = s.filter(text);
    }
    Log::Info("notification scheduled for " + FormatLocalDateTime(fireSeconds) + ": " + n.title);
    s.scheduled.push_back(std::move(n));
    WriteSchedule();
}

void NotificationSystem::ClearScheduledNotifications() {
    S().scheduled.clear();
    WriteSchedule();
}

const std::vector<ScheduledNotification>& NotificationSystem::Scheduled() {
    return S().scheduled;
}

bool NotificationSystem::ChannelRegistered() {
    return S()._registeredChannel;
}

void NotificationSystem::ScheduleDaily(const ServicesConfig& config, std::int64_t now,
                                       std::uint64_t firstIndex) {
    // Clearing comes first, so a config without messages still leaves an empty schedule behind.
    // The return below also keeps the modulo from dividing by zero.
    ClearScheduledNotifications();
    const std::size_t count = config.perDayNotifications.size();
    if (count == 0) return;
    std::size_t a = static_cast<std::size_t>(firstIndex % count);
    for (int d : config.scheduleDays) {
        // With 3 messages, firstIndex 7 and days 1, 2, 3, messages 1, 2 and 0 fire at now + 86400,
        // 172800 and 259200 seconds; in test mode at now + 10, 20 and 30.
        const std::int64_t at = now + static_cast<std::int64_t>(d) * (config.notificationTest ? 10 : 86400);
        const NotificationInfo& n = config.perDayNotifications[a];
        SendNotification(n.title, n.text, at);
        a = (a + 1) % count;
    }
}

void NotificationSystem::ScheduleDaily(const ServicesConfig& config, std::int64_t now) {
    ScheduleDaily(config, now, static_cast<std::uint64_t>(now));
}

void NotificationSystem::WriteSchedule() {
    const State& s = S();
    if (s.file.empty()) return;
    nlohmann::ordered_json j;
    j["channel"] = {{"id", kChannelId},
                    {"name", "Default Channel"},
                    {"description", "Generic notifications"},
                    {"importance", 3}};
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ScheduledNotification& n : s.scheduled)
        list.push_back(
            {{"title", n.title}, {"text", n.text}, {"fire_time", FormatLocalDateTime(n.fireSeconds)}});
    j["notifications"] = list;
    std::error_code ec;
    // A failure to create the folder is not reported here, because the write that follows then
    // fails and logs its own error.
    if (s.file.has_parent_path()) std::filesystem::create_directories(s.file.parent_path(), ec);
    const std::string error = WriteFileAtomically(s.file, j.dump(2) + "\n", false);
    if (!error.empty())
        Log::Warning("notification schedule not written to " + s.file.string() + ": " + error);
}

}  // namespace vesk
