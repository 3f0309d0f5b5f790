/*
 * Points the program folder at each test's own directory and resets it afterwards; tests plant
 * files with gravar and read results with ler.
 */
#pragma once
// A fixture whose program folder (logs, error files, dbconfig.cfg) is a fresh temporary one.
#include "data_access/xdaSQL.h"
#include "platform/core/Clock.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class PastaDoPrograma : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        xdaSQL::setProgramFolder(pasta.path());
    }
    void TearDown() override {
        xdaSQL::setProgramFolder(QString());
        // SetUp pins nothing; this undoes a test's own pin, even when an assertion ended it early.
        Clock::unpin();
    }
    QString caminho(const QString& nome) const { return QDir(pasta.path()).filePath(nome); }
    void gravar(const QString& nome, const QByteArray& dados) const {
        QFile f(caminho(nome));
        // A failure here leaves only gravar; the calling test runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    QByteArray ler(const QString& nome) const {
        QFile f(caminho(nome));
        // The marker tells a file that cannot be opened from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
    QTemporaryDir pasta;
};
