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
};

// Runs every contender `rounds` times, the order turning each round. Each one's median time in
// seconds is set as state.counters[name]; with ZEL_BENCH_ROUNDS set, every time goes to stderr.
void sideBySide(benchmark::State& state, const std::vector<Contender>& contenders, int rounds);

// psql copying the rows of `select` to `destination` (/dev/null or a file) with \copy's
// `options`, from `database` (the environment's when empty). False with psql's error.
bool psqlCopy(const QString& select, const QString& destination, QString* error, const QString& database = {},
              const QString& options = {});
