/*
 * Times rival ways of doing the same work and reports their medians. sideBySide asks each
 * contender once for its server process, then brackets every run with readings of wall time,
 * thread CPU and server CPU, which median reduces to counters. The first failure ends the
 * benchmark before any median is set. psqlCopy is a psql run that can serve inside a contender.
 */
#include "SideBySide.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Covers the calling thread alone: CPU used by a child process such as psql does not show here.
double threadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// User+sys seconds of a process of this machine (the server runs beside the benchmark), or -1.
double processCpu(qint64 pid) {
    if (pid <= 0) return -1;
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = f.readAll();
    // The fields after the name (which may hold blanks) in parentheses: utime and stime are the
    // 12th and 13th of them.
    const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (rest.size() < 13) return -1;
    // The kernel counts in clock ticks: 250 + 50 ticks at 100 a second give 3.0 seconds.
    return double(rest[11].toLongLong() + rest[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

double median(std::vector<double> t) {
    if (t.empty()) return 0;
    std::sort(t.begin(), t.end());
    const size_t n = t.size();
    // For 1, 2, 4 and 10 the result is (2 + 4) / 2 = 3.
    return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
}

}  // namespace

void sideBySide(benchmark::State& state, const std::vector<Contender>& contenders, int rounds) {
    std::vector<std::vector<double>> times(contenders.size()), cpu(contenders.size()), server(contenders.size());
    std::vector<qint64> pids(contenders.size(), 0);
    for (size_t i = 0; i < contenders.size(); ++i)
        if (contenders[i].serverPid) pids[i] = contenders[i].serverPid();
    const bool print = qEnvironmentVariableIsSet("ZEL_BENCH_ROUNDS");
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            for (size_t k = 0; k < contenders.size(); ++k) {
                // With three contenders, round 0 runs 0, 1, 2 and round 1 runs 1, 2, 0, so none
                // keeps the first place.
                const size_t i = (k + size_t(round)) % contenders.size();
                QString error;
                // Read outside the other two clocks, so that parsing /proc is not charged to the
                // contender. A pid of 0 gives -1 and leaves no server sample.
                const double serverBefore = processCpu(pids[i]);
                const double cpuBefore = threadCpu();
                QElapsedTimer clock;
                clock.start();
                const bool ok = contenders[i].run(&error);
                times[i].push_back(double(clock.nsecsElapsed()) / 1e9);
                cpu[i].push_back(threadCpu() - cpuBefore);
                const double serverAfter = processCpu(pids[i]);
                if (serverBefore >= 0 && serverAfter >= 0) server[i].push_back(serverAfter - serverBefore);
                if (print)
                    fprintf(stderr, "%s %.3f cpu %.3f server_cpu %.3f\n", qPrintable(contenders[i].name), times[i].back(),
                            cpu[i].back(), server[i].empty() ? -1.0 : server[i].back());
                if (!ok) {
                    state.SkipWithError(QString(contenders[i].name + ": " + error).toLocal8Bit().constData());
                    return;
                }
            }
        }
    }
    for (size_t i = 0; i < contenders.size(); ++i) {
        const std::string name = contenders[i].name.toStdString();
        state.counters[name] = median(times[i]);
        state.counters[name + "_cpu"] = median(cpu[i]);
        if (!server[i].empty()) state.counters[name + "_server_cpu"] = median(server[i]);
    }
}

// \copy ends at a line break, so select must be one line; psql, not the server, writes
// destination. The three-argument arg fills its markers in one pass, so a %2 inside select stays
// as it is.
bool psqlCopy(const QString& select, const QString& destination, QString* error, const QString& database,
              const QString& options) {
    QProcess p;
    p.start("/usr/lib/postgresql/15/bin/psql",
            {"-X", "-q", "-h", qEnvironmentVariable("CONCIL_PG_HOST"), "-p", qEnvironmentVariable("CONCIL_PG_PORT"),
             "-U", "zel_dados", "-d", database.isEmpty() ? qEnvironmentVariable("CONCIL_PG_DB") : database, "-c",
             QString("\\copy (%1) TO '%2'%3").arg(select, destination, options.isEmpty() ? "" : " " + options)});
    p.waitForFinished(-1);
    if (p.exitCode() != 0 || p.exitStatus() != QProcess::NormalExit) {
        *error = QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    return true;
}
