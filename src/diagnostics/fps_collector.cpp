/*
 * Stores one sample per frame and turns the stored samples into a comma-separated report.
 * OnFixedUpdate counts steps, and RecordFrame attaches the count to the frame and clears it.
 * RecordFrame also runs the countdown, so that either the key or the elapsed time leads to
 * WriteReport. That method has BuildReport format the samples, writes the optional file and logs
 * the text. Samples are not removed after a report, so a later one covers the earlier frames
 * again.
 */
#include "diagnostics/fps_collector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"

namespace vesk {
namespace {

// Infinities reach this point from the statistics of a second that has no samples, and printf
// would spell them "inf".
void AppendValue(std::string& out, double v, FpsFormatType format) {
    if (std::isinf(v)) {
        out += v > 0 ? "Infinity" : "-Infinity";
        return;
    }
    char b[48];
    std::snprintf(b, sizeof b, format == FpsFormatType::Dt ? "%.4f" : "%.2f", v);
    out += b;
}

// A frame time of 0 divides to infinity, which the cap turns into 1000000, so that sums and means
// stay finite. A frame time of 0.02 s gives 50.
double ValueOf(float dt, FpsFormatType format) {
    if (format == FpsFormatType::Dt) return dt;
    return std::min(1.0 / static_cast<double>(dt), 1000000.0);
}

// Cuts the fraction off, so a frame at 3.99 s belongs to second 3.
int SecondOf(double time) {
    return static_cast<int>(std::trunc(time));
}

}  // namespace

FpsCollector::FpsCollector() {
    // Up to this capacity, recording a frame causes no reallocation that would show up in the
    // measured times. At 60 frames a second 20000 samples last about 333 seconds.
    _data.reserve(kInitialCapacity);
    _gcData.reserve(kInitialCapacity);
}

FpsCollector::FpsCollector(const FpsCollector& other)
    : VeskComponent(other),
      StartSecond(other.StartSecond),
      ReportSecondFromStart(other.ReportSecondFromStart),
      DetailedReport(other.DetailedReport),
      ReportName(other.ReportName),
      WriteToFile(other.WriteToFile),
      FpsFormat(other.FpsFormat),
      ReportKey(other.ReportKey),
      ReportFolder(other.ReportFolder) {
    // The samples, the countdown and the last file name are not copied: a copy starts its own
    // recording, and its timer stays 0 until OnCreate sets it.
    _data.reserve(kInitialCapacity);
    _gcData.reserve(kInitialCapacity);
}

void FpsCollector::OnCreate() {
    _timer = static_cast<float>(ReportSecondFromStart);
}

void FpsCollector::OnFixedUpdate() {
    ++_fixedStepCount;
}

void FpsCollector::OnUpdate() {
    RecordFrame(Time::RealtimeSinceStartup(), Time::UnscaledDeltaTime(),
                Input::Current().GetKeyDown(ReportKey));
}

void FpsCollector::RecordFrame(double secondsSinceStart, float unscaledDeltaTime, bool reportKeyPressed) {
    // The frame is stored before the report is considered, so a report includes the frame that
    // triggered it.
    _data.push_back({secondsSinceStart, unscaledDeltaTime, _fixedStepCount});
    _gcData.push_back({secondsSinceStart, 0, 0});
    _timer -= unscaledDeltaTime;
    // The key leaves the countdown as it is. If it is pressed on the very frame the countdown runs
    // out, the timed report follows on the next frame, because the timer is still at or below 0.
    if (reportKeyPressed) {
        WriteReport();
    } else if (_timer <= 0) {
        WriteReport();
        // Infinity minus a frame time remains infinity, so the countdown cannot run out again
        // unless ScheduleReport or OnCreate resets it.
        _timer = std::numeric_limits<float>::infinity();  // the timed report is written once
    }
    _fixedStepCount = 0;
}

std::string FpsCollector::BuildReport(std::span<const FpsSample> data, int startSecond, FpsFormatType format,
                                      bool detailed) {
    // An enum variable can hold any int through a cast, so the value is checked before it selects
    // units and formats.
    if (format != FpsFormatType::Dt && format != FpsFormatType::Fps)
        throw ArgumentOutOfRangeError("FpsFormat",
                                      "not a frame-rate format: " + std::to_string(static_cast<int>(format)));
    const char* unit = format == FpsFormatType::Dt ? "dt" : "fps";
    std::string out;
    out.reserve(64 + data.size() * (detailed ? 40 : 8));
    out += std::string("second,min ") + unit + ",max " + unit + ",avg " + unit + "\n";

    struct Stats {
        double min = std::numeric_limits<double>::infinity();
        double max = -std::numeric_limits<double>::infinity();
        double sum = 0;
        int count = 0;
    };
    auto line = [&](int second, const Stats& s) {
        out += std::to_string(second) + ",";
        AppendValue(out, s.min, format);
        out += ",";
        AppendValue(out, s.max, format);
        out += ",";
        AppendValue(out, s.count > 0 ? s.sum / s.count : std::numeric_limits<double>::infinity(), format);
        out += "\n";
    };
    // Seconds before the first sample get no lines: with a start second of 0 and a first sample at
    // 7.2 s, the table begins at 7. If the start second is later than the first sample, it begins
    // there.
    int current = data.empty() ? startSecond : std::max(startSecond, SecondOf(data.front().Time));
    Stats stats;
    double total = 0;
    std::size_t n = 0;
    for (const FpsSample& sample : data) {
        const int second = SecondOf(sample.Time);
        if (second < startSecond) continue;
        const double v = ValueOf(sample.Dt, format);
        // A line is written when a sample of another second arrives. Seconds without frames are
        // passed over: samples in seconds 3 and 5 produce a line for 3 and none for 4.
        if (second != current) {
            line(current, stats);  // the last second is still running and gets no line
            current = second;
            stats = Stats();
        }
        stats.min = std::min(stats.min, v);
        stats.max = std::max(stats.max, v);
        stats.sum += v;
        ++stats.count;
        // The totals also take in the last second, which has no line in the table, so the summary
        // can cover more frames than the lines do.
        total += v;
        ++n;
    }
    // This is the mean of the per-frame values, not frames divided by time. Frames of 0.01 s and
    // 0.03 s give 100 and 33.33 fps, so the mean is 66.67, although two frames in 0.04 s make 50.
    const double mean = n > 0 ? total / static_cast<double>(n) : 0.0;
    // The deviation needs the finished mean, hence a second pass with the same start-second
    // filter. It divides by n, not n - 1.
    double squares = 0;
    for (const FpsSample& sample : data)
        if (SecondOf(sample.Time) >= startSecond) {
            const double d = ValueOf(sample.Dt, format) - mean;
            squares += d * d;
        }
    const double deviation = n > 0 ? std::sqrt(squares / static_cast<double>(n)) : 0.0;
    out += std::string("\nsampleCount, avg ") + unit + ", std " + unit + "\n";
    out += std::to_string(n) + ", ";
    AppendValue(out, mean, format);
    out += ", ";
    AppendValue(out, deviation, format);
    out += "\n";

    if (detailed) {
        out += std::string("\nsecond,allocationCount,totalMemory,") + unit + ",fixed update count\n";
        for (const FpsSample& sample : data) {
            const int second = SecondOf(sample.Time);
            if (second < startSecond) continue;
            // The two zeros fill the allocationCount and totalMemory columns.
            out += std::to_string(second) + ",0,0,";
            AppendValue(out, ValueOf(sample.Dt, format), format);
            out += ',';
            out += std::to_string(sample.FixedSteps);
            out += '\n';
        }
    }
    return out;
}

std::string FpsCollector::ReportFileName(std::string_view reportName, std::string_view platformName,
                                         std::string_view dateTime) {
    std::string stamp(dateTime);
    for (char& c : stamp) {
        // Plain ranges keep the result independent of the locale. Each byte of a multi-byte
        // character becomes its own '_', and "14:05" becomes "14_05".
        const unsigned char u = static_cast<unsigned char>(c);
        const bool keep = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                          u == '-' || u == '_';
        if (!keep) c = '_';
    }
    return std::string(reportName) + "_" + std::string(platformName) + "__" + stamp + ".csv";
}

std::string FpsCollector::PlatformName() {
#if defined(__EMSCRIPTEN__)
    return "WebGL";
#elif defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return "iOS";
#else
    return "OSX";
#endif
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

std::string FpsCollector::LocalDateTimeText(std::time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    std::ostringstream s;
    try {
        s.imbue(std::locale(""));
    } catch (const std::runtime_error&) {
        // An unknown locale in the environment: the classic one.
    }
    s << std::put_time(&tm, "%A, %d %B %Y %X");
    return s.str();
}

std::string FpsCollector::WriteReport() {
    const std::string text = BuildReport(_data, StartSecond, FpsFormat, DetailedReport);
    if (WriteToFile) {
        const std::filesystem::path file =
            std::filesystem::path(ReportFolder.empty() ? "." : ReportFolder) /
            ReportFileName(ReportName, PlatformName(), LocalDateTimeText(std::time(nullptr)));
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffered text, so the stream state must be read afterwards: a write
        // error may show only here. A file that did not open also leaves the stream failed.
        out.close();
        const bool written = static_cast<bool>(out);
        if (written) {
            _lastReportFile = file.string();
            Log::Info("frame-time report: " + _lastReportFile);
        } else {
            Log::Error("cannot write the frame-time report to " + file.string());
        }
        // A report that could not be written is not a clean end.
        if (Engine::HasCurrent())
            Engine::Current().RequestQuit(written ? ExitCode::Done : ExitCode::RuntimeError);
    }
    // The text is logged whether or not the file was written, so a failed write does not lose the
    // figures.
    Log::Info(text);
    Log::Info("Report Completed");
    return text;
}

}  // namespace vesk
