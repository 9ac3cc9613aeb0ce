#pragma once
// Records every frame's time and writes a frame-rate report as comma-separated text: to the log,
// and with WriteToFile to a file in the data folder, after which the app quits. The report is
// written once at ReportSecondFromStart and whenever ReportKey is pressed.
#include <cstdint>
#include <ctime>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/vesk_component.h"
#include "platform/input/input.h"

namespace vesk {

enum class FpsFormatType : int {
    Dt = 0,   ///< frame times in seconds, 4 decimals
    Fps = 1,  ///< frames per second, min(1 / dt, 1000000), 2 decimals
};

/// One frame: real seconds since start, unscaled frame time, fixed steps in the frame.
struct FpsSample {
    double Time = 0;
    float Dt = 0;
    int FixedSteps = 0;
};

/// Kept beside the frame samples; the counts are recorded as 0.
struct FpsMemorySample {
    double Time = 0;
    std::int64_t AllocationCount = 0;
    std::int64_t TotalMemory = 0;
};

class FpsCollector final : public VeskComponent {
    VESK_COMPONENT(FpsCollector)
public:
    static constexpr std::size_t kInitialCapacity = 20000;

    int StartSecond = 0;
    int ReportSecondFromStart = 120;
    bool DetailedReport = false;
    std::string ReportName = "ReportFile";
    bool WriteToFile = false;
    FpsFormatType FpsFormat = FpsFormatType::Fps;
    /// The key that writes the report at once.
    Key ReportKey = Key::R;
    /// The folder of the report file (the app's data folder).
    std::string ReportFolder;

    FpsCollector();
    FpsCollector(const FpsCollector& other);

    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

    /// Sets ReportSecondFromStart and restarts the countdown to it (for settings made after creation).
    void ScheduleReport(int secondsFromStart) {
        ReportSecondFromStart = secondsFromStart;
        _timer = static_cast<float>(secondsFromStart);
    }
    /// The per-frame step with explicit values (what OnUpdate runs with the engine's clocks).
    void RecordFrame(double secondsSinceStart, float unscaledDeltaTime, bool reportKeyPressed);
    /// Builds the report, writes the file when asked (then asks the engine to quit) and logs it
    /// followed by "Report Completed". Returns the text.
    std::string WriteReport();

    /// The report text. ArgumentOutOfRangeError ("FpsFormat") for a format outside the set.
    static std::string BuildReport(std::span<const FpsSample> data, int startSecond, FpsFormatType format,
                                   bool detailed);
    /// ReportName "_" platform "_" "_" date-time ".csv", with every character of the date-time text
    /// other than ASCII letters, digits, '-' and '_' replaced by '_' (so no culture's date or time
    /// format can put a path separator or a character a file system refuses into the name).
    static std::string ReportFileName(std::string_view reportName, std::string_view platformName,
                                      std::string_view dateTime);
    /// "Linux", "Android", "WebGL", "OSX", "Windows" or "iOS".
    static std::string PlatformName();
    /// The local long date, a space and the long time, in the user's locale.
    static std::string LocalDateTimeText(std::time_t when);

    const std::vector<FpsSample>& Data() const { return _data; }
    float Timer() const { return _timer; }
    /// The file the last report went to (empty when none was written).
    const std::string& LastReportFile() const { return _lastReportFile; }

private:
    std::vector<FpsSample> _data;
    std::vector<FpsMemorySample> _gcData;
    float _timer = 0;
    int _fixedStepCount = 0;
    std::string _lastReportFile;
};

}  // namespace vesk
