// The login's list of systems, filled by the kit from the configuration file.
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "forms/FuncsControles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The list offers the two fixed systems and then the file's names, with "Zel" chosen, and is
// enabled again whatever it was before; without a file only the two fixed ones.
TEST(ListaSistemas, PreenchidaDaConfiguracao) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    xdaSQL::setProgramFolder(pasta.path());
    modDralo::reiniciarEstado();
    QComboBox combo;
    combo.addItem(QStringLiteral("antigo"));
    combo.setEnabled(false);
    modDralo::sbCarregarSistemas(combo);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Zel"));
    EXPECT_TRUE(combo.isEnabled());

    QFile f(QDir(pasta.path()).filePath(QStringLiteral("dbconfig.cfg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Prod#A#VOZAZIVAV#B#");
    f.close();
    modDralo::sbCarregarSistemas(combo);
    QStringList itens;
    for (int i = 0; i < combo.count(); ++i) itens << combo.itemText(i);
    EXPECT_EQ(itens, (QStringList{"Zel", "ZelHml", "Prod", "VOZAZIVAV"}));
    EXPECT_EQ(combo.currentIndex(), 0);

    xdaSQL::setProgramFolder(QString());
    modDralo::reiniciarEstado();
}
