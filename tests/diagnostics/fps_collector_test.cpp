/*
 * Checks the frame-time collector from the report text up to a run inside the engine. BuildReport
 * turns recorded samples into per-second rows, a summary and an optional list of samples, and is
 * tested on fixed samples. RecordFrame adds samples and decides when a report is due, either by
 * key or by timer. The last test drives real engine frames until the collector writes its file and
 * stops the engine.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "diagnostics/fps_collector.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"
#include "platform/scene/time.h"

namespace vesk::test {
namespace {

// The worked example: five frames over three seconds.
const std::vector<FpsSample> kSamples = {
    {0.2, 0.02f, 1}, {0.5, 0.04f, 1}, {1.1, 0.05f, 2}, {1.6, 0.01f, 0}, {2.3, 0.03f, 1}};

// Counts occurrences by searching on from one character after the last hit.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A second gets its row once a later second has begun, so the sample at 2.3 has no row but still
// counts in the summary. The deviation divides by all five samples: sqrt(0.001 / 5) = 0.0141.
TEST(FpsReport, WorkedExampleInFrameTimes) {
    EXPECT_EQ(FpsCollector::BuildReport(kSamples, 0, FpsFormatType::Dt, false),
              "second,min dt,max dt,avg dt\n"
              "0,0.0200,0.0400,0.0300\n"
              "1,0.0100,0.0500,0.0300\n"
              "\n"
              "sampleCount, avg dt, std dt\n"
              "5, 0.0300, 0.0141\n");
}

TEST(FpsReport, FrameRatesStartSecondAndTheDetailedSection) {
    const std::vector<FpsSample> s = {
        {0.5, 0.02f, 1}, {0.7, 0.04f, 1}, {1.2, 0.0f, 3}, {1.5, 0.05f, 0}, {3.0, 0.1f, 1}};
    // Rates are averaged as rates: 50 and 25 give 37.50, not the 33.33 of the mean frame time. A
    // frame time of 0 counts as 1000000 fps, which keeps the sums finite.
    EXPECT_EQ(FpsCollector::BuildReport(s, 0, FpsFormatType::Fps, false),
              "second,min fps,max fps,avg fps\n"
              "0,25.00,50.00,37.50\n"
              "1,20.00,1000000.00,500010.00\n"
              "\n"
              "sampleCount, avg fps, std fps\n"
              "5, 200021.00, 399989.50\n");
    // Samples of seconds below StartSecond are left out of every section.
    EXPECT_EQ(FpsCollector::BuildReport(s, 1, FpsFormatType::Dt, true),
              "second,min dt,max dt,avg dt\n"
              "1,0.0000,0.0500,0.0250\n"
              "\n"
              "sampleCount, avg dt, std dt\n"
              "3, 0.0500, 0.0408\n"
              "\n"
              "second,allocationCount,totalMemory,dt,fixed update count\n"
              "1,0,0,0.0000,3\n"
              "1,0,0,0.0500,0\n"
              "3,0,0,0.1000,1\n");
}

TEST(FpsReport, EmptyAndEmptyFirstSecondAndBadFormat) {
    EXPECT_EQ(FpsCollector::BuildReport({}, 0, FpsFormatType::Dt, false),
              "second,min dt,max dt,avg dt\n\nsampleCount, avg dt, std dt\n0, 0.0000, 0.0000\n");
    // The report starts at StartSecond even when no sample falls in it.
    const std::vector<FpsSample> late = {{0.5, 0.02f, 1}, {3.5, 0.04f, 1}, {4.5, 0.04f, 1}};
    // The header line is 28 characters long, so the excerpt starts at the first row. Second 2 has
    // no samples and shows the untouched starting values of its minimum and maximum; second 4 is
    // still open and gets no row.
    EXPECT_EQ(FpsCollector::BuildReport(late, 2, FpsFormatType::Dt, false).substr(28, 40),
              "2,Infinity,-Infinity,Infinity\n3,0.0400,0");
    try {
        FpsCollector::BuildReport(kSamples, 0, static_cast<FpsFormatType>(7), false);
        ADD_FAILURE();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "FpsFormat");
    }
}

TEST(FpsReport, FileNameKeepsItsShapeAndNoCultureBreaksIt) {
    struct Case {
        const char* platform;
        const char* dateTime;
        const char* name;
    };
    // Everything in the date but ASCII letters and digits becomes an underscore, byte by byte, so
    // the two-byte accented letter leaves two. Its literal is split because the following c would
    // otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"Android", "Friday, 25 December 2026 15:08:45",
         "ReportFile_Android__Friday__25_December_2026_15_08_45.csv"},
        {"Linux", "25/12/2026 3:08:45 PM", "ReportFile_Linux__25_12_2026_3_08_45_PM.csv"},
        {"Linux", "2026.12.25 ..\\x", "ReportFile_Linux__2026_12_25____x.csv"},
        {"Linux",
         "25 d\xc3\xa9"
         "c. 2026",
         "ReportFile_Linux__25_d__c__2026.csv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FpsCollector::ReportFileName("ReportFile", c.platform, c.dateTime), c.name);
    EXPECT_EQ(FpsCollector::PlatformName(), "Linux");
    // This text depends on the machine's locale and time zone, so only its being non-empty and
    // leaving no slash in the name can be checked.
    const std::string now = FpsCollector::LocalDateTimeText(0);
    EXPECT_FALSE(now.empty());
    EXPECT_EQ(FpsCollector::ReportFileName("R", "Linux", now).find('/'), std::string::npos);
}

TEST(FpsCollectorTest, KeyReportDoesNotStopTheTimedReportWhichComesOnce) {
    FpsCollector c;
    c.ScheduleReport(1);
    c.FpsFormat = FpsFormatType::Dt;
    LogCapture log;
    Log::SetConsoleEnabled(false);
    // Quarter seconds are exact in binary, so the one-second timer reaches 0 on precisely the
    // fourth frame.
    c.RecordFrame(0.25, 0.25f, false);
    c.RecordFrame(0.5, 0.25f, true);  // the key
    EXPECT_EQ(Count(log.Text(), "Report Completed"), 1);
    c.RecordFrame(0.75, 0.25f, false);
    EXPECT_EQ(Count(log.Text(), "Report Completed"), 1);
    c.RecordFrame(1.0, 0.25f, false);  // timer reaches 0
    EXPECT_EQ(Count(log.Text(), "Report Completed"), 2);
    // Recording goes on after the timed report, 4 + 20 = 24 samples, but the timer does not fire
    // again.
    for (int i = 0; i < 20; ++i) c.RecordFrame(1.25 + i * 0.25, 0.25f, false);
    EXPECT_EQ(Count(log.Text(), "Report Completed"), 2);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(c.Data().size(), 24u);
    EXPECT_GE(c.Data().capacity(), FpsCollector::kInitialCapacity);
}

TEST(FpsCollectorTest, CountsFixedStepsPerFrameAndWritesTheFileThenQuits) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ("vesk_fps_test_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Time is shared by the whole process and this test freezes it, so it is reset both before and
    // after.
    Time::Reset();
    {
        Engine engine;
        FpsCollector& c = engine.ActiveScene().CreateEntity("fps").AddComponent<FpsCollector>();
        c.ScheduleReport(1);
        c.WriteToFile = true;
        c.ReportFolder = dir.string();
        c.FpsFormat = FpsFormatType::Dt;
        Log::SetConsoleEnabled(false);
        int frames = 0;
        // The limit of 100 ends the loop if the report never stops the engine. The frame that
        // stops it returns false and isn't counted: 30 frames make one second, 29 are counted.
        // Scaled time stands still from frame 10 on, so the report timer must run on unscaled
        // time.
        while (engine.Frame(1.0 / 30.0) && frames < 100) {
            ++frames;
            if (frames == 10) Time::SetTimeScale(0);  // no fixed pass while frozen
        }
        Log::SetConsoleEnabled(true);
        EXPECT_TRUE(engine.Stopped());
        EXPECT_EQ(engine.GetExitCode(), ExitCode::Done);
        EXPECT_EQ(frames, 29) << "the report comes after one second of 1/30 s frames";
        ASSERT_GE(c.Data().size(), 12u);
        // Index 5 is a frame before the freeze, index 11 one after it.
        EXPECT_EQ(c.Data()[5].FixedSteps, 1);
        EXPECT_EQ(c.Data()[11].FixedSteps, 0);
        ASSERT_FALSE(c.LastReportFile().empty());
        const fs::path file(c.LastReportFile());
        EXPECT_EQ(file.parent_path(), dir);
        EXPECT_EQ(file.filename().string().rfind("ReportFile_Linux__", 0), 0u);
        EXPECT_EQ(file.extension(), ".csv");
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        // Rebuilding from the collector's data gives the same text only if no sample was added
        // after the file was written.
        EXPECT_EQ(text.str(), FpsCollector::BuildReport(c.Data(), 0, FpsFormatType::Dt, false));
    }
    Time::Reset();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vesk::test
