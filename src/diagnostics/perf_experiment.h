#pragma once
// A timing harness: warm-up iterations, then passes of timed iterations, logged with the mean,
// deviation and median of the passes and each pass time coloured by how far it lies from the mean.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class PerfExperiment {
public:
    explicit PerfExperiment(std::string name) : Name(std::move(name)) {}
    virtual ~PerfExperiment() = default;

    std::string Name;

    virtual void SetUp() {}
    virtual void TearDown() {}
    /// Writes one line of the report (to the log).
    virtual void LogLine(std::string_view message);

    void Run(int warmUpCount, int iterationCount, int passCount);

    struct Summary {
        double Mean = 0;
        double Deviation = 0;  ///< population standard deviation
        double Median = 0;     ///< the time at position n / 2 of the sorted times
    };
    static Summary Summarise(const std::vector<double>& passTimes);
    /// "gray" within one deviation of the mean; above it "orange", beyond two deviations "red";
    /// below it "green", beyond two "lime", beyond three "white".
    static const char* PassColor(double time, const Summary& summary);

protected:
    /// One timed iteration of the experiment.
    virtual void RunIteration() = 0;
};

/// An experiment of plain functions (set-up and tear-down may be empty).
class FunctionExperiment final : public PerfExperiment {
public:
    FunctionExperiment(std::string name, std::function<void()> iteration, std::function<void()> setUp = {},
                       std::function<void()> tearDown = {})
        : PerfExperiment(std::move(name)),
          _iteration(std::move(iteration)),
          _setUp(std::move(setUp)),
          _tearDown(std::move(tearDown)) {}
    void SetUp() override {
        if (_setUp) _setUp();
    }
    void TearDown() override {
        if (_tearDown) _tearDown();
    }

protected:
    void RunIteration() override { _iteration(); }

private:
    std::function<void()> _iteration, _setUp, _tearDown;
};

}  // namespace vesk
