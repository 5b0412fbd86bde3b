// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ChartRunner.h"

#include <QThread>

namespace keld {

//! One sweep on its thread.
struct RChartRunner::Work {
    ChartJob Job;
    ChartResult Result;
    std::atomic<bool> Stop{false};
    bool Completed = false; //!< written by the thread, read once it has ended
    std::unique_ptr<QThread> Thread;
    int Serial = 0;
};

RChartRunner::RChartRunner(std::function<void(ChartResult&)> done, QObject* parent)
    : QObject(parent)
    , Done(std::move(done)) {}

RChartRunner::~RChartRunner() {
    if (Running) {
        Running->Stop = true;
        Running->Thread->wait();
    }
}

bool RChartRunner::Compute(const ChartJob& job, ChartResult& result,
                           const std::atomic<bool>* stop) {
    if (!result.Sweep.Run(job.Request, job.Input, job.Settings, {}, stop))
        return false;
    result.Shapes = ChartColumnShapes(result.Sweep, job.Settings, job.DecimalSeparator, stop);
    return !(stop && stop->load());
}

void RChartRunner::Start(ChartJob job) {
    if (Running) {
        Running->Stop = true;
        Waiting = std::move(job);
        return;
    }
    Launch(std::move(job));
}

void RChartRunner::Cancel() {
    Waiting.reset();
    if (Running)
        Running->Stop = true;
}

void RChartRunner::Launch(ChartJob job) {
    Running = std::make_unique<Work>();
    Work* work = Running.get();
    work->Job = std::move(job);
    work->Serial = ++Serial;
    work->Thread.reset(QThread::create(
        [work] { work->Completed = Compute(work->Job, work->Result, &work->Stop); }));
    connect(work->Thread.get(), &QThread::finished, this,
            [this, serial = work->Serial] { Ended(serial); });
    work->Thread->start();
}

void RChartRunner::Ended(int serial) {
    // A sweep that Finish already took is not handed back twice.
    if (!Running || Running->Serial != serial)
        return;
    const std::unique_ptr<Work> ended = std::move(Running);
    ended->Thread->wait();
    if (Waiting) {
        ChartJob next = std::move(*Waiting);
        Waiting.reset();
        Launch(std::move(next));
        return;
    }
    // A sweep told to stop was cancelled or made stale, even when it had ended before it was
    // told: the window may already show that there is nothing to draw.
    if (ended->Completed && !ended->Stop)
        Done(ended->Result);
}

void RChartRunner::Finish() {
    if (!Running)
        return;
    if (Waiting)
        Running->Stop = true;
    Running->Thread->wait();
    const std::unique_ptr<Work> ended = std::move(Running);
    if (Waiting) {
        ChartResult result;
        const ChartJob job = std::move(*Waiting);
        Waiting.reset();
        Compute(job, result);
        Done(result);
    } else if (ended->Completed && !ended->Stop) {
        Done(ended->Result);
    }
}

} // namespace keld
