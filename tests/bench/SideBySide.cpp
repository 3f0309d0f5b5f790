#include "SideBySide.h"

#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>

void sideBySide(benchmark::State& state, const std::vector<Contender>& contenders, int rounds) {
    std::vector<std::vector<double>> times(contenders.size());
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            for (size_t k = 0; k < contenders.size(); ++k) {
                const size_t i = (k + size_t(round)) % contenders.size();
                QString error;
                QElapsedTimer clock;
                clock.start();
                const bool ok = contenders[i].run(&error);
                times[i].push_back(double(clock.nsecsElapsed()) / 1e9);
                if (qEnvironmentVariableIsSet("ZEL_BENCH_ROUNDS")) fprintf(stderr, "%s %.3f\n", qPrintable(contenders[i].name), times[i].back());
                if (!ok) {
                    state.SkipWithError(QString(contenders[i].name + ": " + error).toLocal8Bit().constData());
                    return;
                }
            }
        }
    }
    for (size_t i = 0; i < contenders.size(); ++i) {
        std::vector<double>& t = times[i];
        std::sort(t.begin(), t.end());
        const size_t n = t.size();
        state.counters[contenders[i].name.toStdString()] = n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
    }
}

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
