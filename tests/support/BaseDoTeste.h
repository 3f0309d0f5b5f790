#pragma once
// A suite that works on a database of its own: the suite makes the fresh copy once, with the
// objects its tests need, and each test starts with the program folder in a temporary folder,
// the activity log off and the regional settings of Brazil.
#include "data_access/xdaSQL.h"
#include "support/TestDb.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class BaseDoTeste : public ::testing::Test {
protected:
    static inline std::unique_ptr<TestDb::Fresh> db;
    QTemporaryDir pasta;

    // Called from the suite's own SetUpTestSuite.
    static void criarBase(const QString& objetos) {
        db = std::make_unique<TestDb::Fresh>();
        if (!objetos.isEmpty()) db->exec(objetos);
    }
    static void TearDownTestSuite() { db.reset(); }
    void SetUp() override {
        xdaSQL::setProgramFolder(pasta.path());
        xdaSQL::gbStartLog = false;
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    QString conn() const { return db->connectionString("zel_dados"); }
};
