// Every text box of every registry window takes no more characters than the column it fills
// holds on the stand-in, so that the server's "value too long" never reaches a user.
#include "Registros.h"
#include "shell/MenuTable.h"
#include <QLineEdit>
#include <map>

using namespace registries;

namespace {

class CaixasEColunas : public Registros {};

}  // namespace

TEST_F(CaixasEColunas, NenhumaCaixaPassaDaSuaColuna) {
    // The shortest text column of each name (a name some tables share must fit them all).
    std::map<QString, int> colunas;
    odbc::Recordset rs = consulta("SELECT lower(c.column_name) AS nome, min(c.character_maximum_length) AS tamanho "
                                  "FROM information_schema.columns c JOIN information_schema.tables t "
                                  "ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
                                  "AND t.table_type = 'BASE TABLE' WHERE c.table_schema = 'public' "
                                  "AND c.character_maximum_length IS NOT NULL GROUP BY lower(c.column_name)");
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) colunas[rs.text("nome")] = rs.value(1).toInt();
    ASSERT_FALSE(colunas.empty());

    int caixas = 0;
    QStringList longas;
    QStringList vistas;
    for (const MenuTable::Item& item : MenuTable::itens()) {
        const QString form = item.form;
        if (form.isEmpty() || vistas.contains(form) || !MenuTable::construida(form)) continue;
        vistas << form;
        std::unique_ptr<QWidget> w(MenuTable::fabrica(form)(nullptr));
        auto* f = qobject_cast<RegistryMaintenance*>(w.get());
        if (!f) continue;
        for (const Campo& c : f->definicao().chaves + f->definicao().campos) {
            if ((c.tipo != Tipo::Texto && c.tipo != Tipo::Mascara) || c.coluna.isEmpty()) continue;
            auto it = colunas.find(c.coluna.toLower());
            auto* caixa = f->findChild<QLineEdit*>(c.controle);
            if (it == colunas.end() || !caixa) continue;
            ++caixas;
            if (caixa->maxLength() > it->second)
                longas << QString("%1.%2 takes %3, %4 holds %5")
                              .arg(form, c.controle)
                              .arg(caixa->maxLength() == 32767 ? QString("any length") : QString::number(caixa->maxLength()),
                                   c.coluna)
                              .arg(it->second);
        }
    }
    EXPECT_GT(caixas, 50);
    EXPECT_TRUE(longas.isEmpty()) << longas.join("\n").toStdString();
}
