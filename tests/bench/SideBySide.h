#pragma once
// Figures taken as ratios against a reference run: the contenders run in turn, round after
// round, in one process, so that whatever else the machine is doing at a moment weighs on all
// of them alike; each one's median is the figure.
#include <QString>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

struct Contender {
    QString name;                          // the counter its median time (seconds) is set as
    std::function<bool(QString*)> run;     // false with the error when it fails
    // The server process that answers this contender (its backend), when one keeps answering
    // it: its CPU time is counted beside the client's.
    std::function<qint64()> serverPid = {};
};

// Runs every contender `rounds` times, the order turning each round. Each one's median time in
// seconds is set as state.counters[name], and the median CPU time (user+sys) of this thread as
// name + "_cpu" and of its server backend as name + "_server_cpu": on a loaded machine the
// CPU times move far less than the wall time. With ZEL_BENCH_ROUNDS set, every round's figures
// go to stderr.
void sideBySide(benchmark::State& state, const std::vector<Contender>& contenders, int rounds);

// psql copying the rows of `select` to `destination` (/dev/null or a file) with \copy's
// `options`, from `database` (the environment's when empty). False with psql's error.
bool psqlCopy(const QString& select, const QString& destination, QString* error, const QString& database = {},
              const QString& options = {});
