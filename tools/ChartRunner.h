// SPDX-License-Identifier: GPL-3.0-or-later
// The property chart's sweeps away from the window's thread: one sweep at a time on a thread of
// its own, only the newest request kept (a newer one stops the sweep that runs), the finished
// sweep handed back on the window's thread. Typing in the main window then costs the reading of
// a request, whatever the number of points.
#pragma once

#include "settings/ConfigData.h"
#include "tools/PropertyChart.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QThread;

namespace keld {

//! What one sweep of the chart needs, copied: the window may change while it runs.
struct ChartJob {
    ChartRequest Request;
    SweepInput Input;    //!< the main window's inputs
    ConfigData Settings; //!< methods, data set and display formats
    char DecimalSeparator = '.';
};

//! A finished sweep with the shapes of its table's cell texts (ChartColumnShapes).
struct ChartResult {
    ChartSweep Sweep;
    std::vector<std::vector<std::string>> Shapes;
};

class RChartRunner : public QObject {
    Q_OBJECT

public:
    //! done receives each finished sweep of the newest request, on this object's thread.
    RChartRunner(std::function<void(ChartResult&)> done, QObject* parent);
    //! Stops the sweep that runs and waits for its thread.
    ~RChartRunner() override;

    //! Sweeps job: at once when no sweep runs, else once the running one, now stale and told to
    //! stop, has ended; a job that waited for it is dropped.
    void Start(ChartJob job);
    //! Drops the waiting job and stops the running one: nothing is handed back.
    void Cancel();
    //! Hands back the newest job's sweep before it returns: waits for the running sweep, or
    //! stops it and runs the waiting job on the calling thread. Nothing when no sweep is due.
    void Finish();
    //! Whether a sweep runs or waits.
    bool Busy() const { return Running != nullptr; }

    //! The sweep of a job with its shapes; false when stop was set before it ended.
    static bool Compute(const ChartJob& job, ChartResult& result,
                        const std::atomic<bool>* stop = nullptr);

private:
    struct Work;
    void Launch(ChartJob job);
    void Ended(int serial);

    std::function<void(ChartResult&)> Done;
    std::unique_ptr<Work> Running;
    std::optional<ChartJob> Waiting;
    int Serial = 0; //!< of the last sweep launched
};

} // namespace keld
