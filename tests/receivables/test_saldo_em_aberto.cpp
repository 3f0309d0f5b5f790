// The open-balance inquiry and its detail, offscreen against the stand-in: the search for each
// kind of user, the panels, the sort and the export, Limpar then Selecionar, a vanished item,
// and the detail's call text.
#include "receivables/frmSaldoEmAberto.h"
#include "receivables/frmSaldoEmAberto_Det.h"
#include "shell/SessaoShell.h"
#include "support/RegraDeTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QHeaderView>

namespace {

class SaldoEmAberto : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    // A window loaded and shown, its periods cleared unless asked.
    std::unique_ptr<frmSaldoEmAberto> abrir(bool periodos = false) {
        auto w = std::make_unique<frmSaldoEmAberto>();
        w->show();
        if (!periodos) {
            control<QCheckBox>(*w, "chkIntervaloMov")->setChecked(false);
            control<QCheckBox>(*w, "chkIntervaloPag")->setChecked(false);
        }
        return w;
    }
    QString painel(QWidget& w, int n) {
        return control<QStatusBar>(w, "stBar")->findChild<QLabel*>(QString("panel%1").arg(n))->text();
    }
    int contar(const QString& onde) { return valor("SELECT count(*) FROM VW_Saldo_Admin_GRID grid " + onde).toInt(); }
};

}  // namespace

// Admin with no filter lists the whole view; the count and the four exact totals fill the panels.
TEST_F(SaldoEmAberto, AdminSemFiltroTotaisNosPaineis) {
    auto w = abrir();
    click(*w, "cmdLocalizar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    const int n = contar("");
    ASSERT_GT(n, 1000);
    EXPECT_EQ(w->resultado().recordCount(), n);
    EXPECT_EQ(painel(*w, 1), "Total de reg.: " + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n));
    const char* campos[] = {"PRec_Valor_Bruto", "PRec_Valor_Comissao", "PRec_Valor_Encargos", "PRec_Valor_Liquido"};
    const char* textos[] = {"Total bruto: ", "Total comissão: ", "Total serv.: ", "Total líquido: "};
    for (int i = 0; i < 4; ++i) {
        const QString soma = valor(QString("SELECT to_char(coalesce(sum(%1), 0), 'FM999G999G999G990D00') FROM "
                                           "VW_Saldo_Admin_GRID").arg(campos[i]))
                                 .replace(',', ';').replace('.', ',').replace(';', '.');
        EXPECT_EQ(painel(*w, i + 2), QString(textos[i]) + "R$ " + soma);
    }
    EXPECT_TRUE(control<QPushButton>(*w, "cmdSelecionar")->isEnabled());
}

// Each kind of user sees exactly its rows: Admin all, an ordinary user his administrators and
// stores whether the access base is separate (IN lists) or the data base (the join); a user
// linked to nothing gets "Nenhum Registro foi encontrado!".
TEST_F(SaldoEmAberto, VisibilidadePorUsuario) {
    const QString seus = "WHERE grid.Adm_Codigo_Admin IN (SELECT Adm_Codigo_Admin FROM cnc_usuario_admin WHERE "
                         "Usu_Nome_Usuario = 'OPERADOR') AND grid.Loj_Numero_Loja IN (%1)";
    globals::gsUsuario = "OPERADOR";
    const QString lojas = regra_de_teste::texto(funcs::lojasDoUsuario("OPERADOR"));
    ASSERT_FALSE(lojas.isEmpty());
    const int esperado = contar(seus.arg(lojas));
    ASSERT_GT(esperado, 0);
    ASSERT_LT(esperado, contar(""));
    {
        auto w = abrir();
        click(*w, "cmdLocalizar");
        EXPECT_EQ(w->resultado().recordCount(), esperado);
    }
    // One base for data and access: the join restricts the administrators.
    gravarConfiguracao("Zel#" + db->connectionString("zel_dados") + "\n");
    modDralo::reiniciarEstado();
    modDralo::carregarConfiguracao();
    ASSERT_TRUE(funcs::FC_Base_Unica());
    {
        auto w = abrir();
        click(*w, "cmdLocalizar");
        EXPECT_EQ(w->resultado().recordCount(), esperado);
    }
    // Nobody's stores: nothing is asked and nothing is found.
    db->exec("INSERT INTO cnc_usuario (Usu_Nome_Usuario, Usu_Senha) SELECT 'SEMLOJA', Usu_Senha FROM cnc_usuario "
             "WHERE Usu_Nome_Usuario = 'OPERADOR'");
    globals::gsUsuario = "SEMLOJA";
    auto w = abrir();
    s->clear();
    click(*w, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Nenhum Registro foi encontrado!"});
    EXPECT_EQ(painel(*w, 1), "Total de reg.: 0");
    EXPECT_FALSE(control<QPushButton>(*w, "cmdExportar")->isEnabled());
}

// Typed texts reach the statement quoted: an apostrophe finds nothing instead of failing, a
// prefix finds the RO numbers that begin with it, a trailing blank is part of the pattern.
TEST_F(SaldoEmAberto, TextosDigitados) {
    const QString ro = valor("SELECT min(PRec_Numero_RO) FROM VW_Saldo_Admin_GRID");
    const QString prefixo = ro.left(ro.size() - 2);
    struct Caso { QString texto; int linhas; } casos[] = {
        {prefixo, contar("WHERE PRec_Numero_RO LIKE '" + prefixo + "%'")},
        {"1'; DROP TABLE cnc_saldo_admin; --", 0},
        {prefixo + " ", 0},
        {"%", contar("")},
    };
    for (const Caso& c : casos) {
        auto w = abrir();
        type(*w, "txtRO", c.texto);
        s->clear();
        click(*w, "cmdLocalizar");
        EXPECT_EQ(w->resultado().isOpen() ? w->resultado().recordCount() : -1, c.linhas) << c.texto.toStdString();
        EXPECT_TRUE(s->messages().isEmpty() || s->last().text == "Nenhum Registro foi encontrado!")
            << s->texts().join("|").toStdString();
    }
    EXPECT_GT(contar(""), 0);
}

// After a sort by "Valor Bruto" the export writes every row in that order, untrimmed (a
// pending status stays two blanks), and logs 601020.
TEST_F(SaldoEmAberto, OrdenaEExporta) {
    globals::gbLogAtivo = true;
    const QString admin = valor("SELECT Adm_Codigo_Admin FROM VW_Saldo_Admin_GRID WHERE PRec_Conc_Admin_Mov_Financ = '  ' "
                                "ORDER BY 1 LIMIT 1");
    auto w = abrir();
    auto* dc = control<QComboBox>(*w, "dcAdmin");
    dc->setCurrentIndex(dc->findData(admin));
    click(*w, "cmdLocalizar");
    const int n = w->resultado().recordCount();
    ASSERT_GT(n, 1);
    auto* grid = control<QTableView>(*w, "dgCons");
    grid->horizontalHeader()->sectionClicked(6);   // "Valor Bruto"
    const QString arquivo = pasta.filePath("saldo.txt");
    s->onModal([&](QWidget& dlg) {
        type(dlg, "txtPathSaida", arquivo);
        click(dlg, "cmdExecutar");
    });
    click(*w, "cmdExportar");
    EXPECT_EQ(s->last().text, "Exportação concluída!");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_EQ(linhas.size(), n + 2);   // header, rows, and the empty piece after the last CR LF
    EXPECT_EQ(linhas[0], "\"COD_ADMIN\";\"NOME_ADMIN\";\"NUM_LOJA\";\"NOME_LOJA\";\"NUMERO_RO\";\"DATA_RO\";"
                         "\"DATA_PAGTO_REAL\";\"DATA_PAGTO_PREV\";\"MF\";\"MB\";\"VALOR_BRUTO\";\"VALOR_ENCARGOS\";"
                         "\"VALOR_COMISSAO\";\"VALOR_REJEITADO\";\"VALOR_LIQUIDO\";\"VALOR_PREVISTO\";\"VALOR_AJUSTADO\";"
                         "\"VALOR_CREDITO\";\"NUMERO_PARCELA\";\"QTD_PARCELAS\";\"VALOR_RETIDO\"\r");
    double anterior = -1e18;
    bool pendente = false;
    for (int i = 1; i <= n; ++i) {
        const QList<QByteArray> v = linhas[i].chopped(2).mid(1).split(';');
        ASSERT_EQ(v.size(), 21);
        const double bruto = QString(v[10]).remove('"').replace(',', '.').toDouble();
        EXPECT_GE(bruto, anterior);
        anterior = bruto;
        pendente = pendente || v[8] == "\"  \"";
    }
    EXPECT_TRUE(pendente);
    EXPECT_EQ(logTextos(601020), QStringList{"Exportação de Saldo em Aberto p/ " + arquivo});
    EXPECT_EQ(w->resultado().absolutePosition(), 1);
}

// Limpar empties the list but keeps the held result: Selecionar opens its current row.
TEST_F(SaldoEmAberto, LimparESelecionar) {
    auto w = abrir();
    click(*w, "cmdLocalizar");
    odbc::Recordset rs = w->resultado();
    rs.move(3);
    const QString ro = rs.text("PRec_Numero_RO");
    click(*w, "cmdLimpar");
    EXPECT_EQ(control<QTableView>(*w, "dgCons")->model()->rowCount(), 0);
    EXPECT_EQ(painel(*w, 1), "Total de reg.: 0");
    QString mostrado, tipo, chave;
    s->onModal([&](QWidget& d) {
        mostrado = control<QLineEdit>(d, "txtNumeroRO")->text();
        tipo = control<QLineEdit>(d, "txtTipo")->text();
        if (auto* det = qobject_cast<frmSaldoEmAberto_Det*>(&d)) chave = det->chave().numeroRO;
    });
    click(*w, "cmdSelecionar");
    EXPECT_EQ(mostrado, ro);
    EXPECT_EQ(chave, ro);
    EXPECT_EQ(tipo, frmSaldoEmAberto_Det::textoTipo(rs.value("Sld_Tipo")));
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
}

// An item gone since the search: the detail says "RV não encontrado!" and never shows; the
// inquiry stays as it was, without an error box.
TEST_F(SaldoEmAberto, ItemDesaparecido) {
    auto w = abrir();
    click(*w, "cmdLocalizar");
    const odbc::Recordset rs = w->resultado();
    db->exec(QString("DELETE FROM cnc_saldo_admin WHERE Sld_Ordem_Credito = '%1'").arg(rs.text("Sld_Ordem_Credito")));
    click(*w, "cmdSelecionar");
    EXPECT_EQ(s->texts(), QStringList{"RV não encontrado!"});
    EXPECT_EQ(s->last().title, "Atenção");
    EXPECT_TRUE(s->modals().isEmpty());
    EXPECT_EQ(w->resultado().recordCount(), rs.recordCount());
}

// The seven-argument call: store before the payment date, dates without time, empty parts as
// NULL, a value that is not a plain number quoted.
TEST(SaldoEmAbertoDet, TextoDaChamada) {
    struct Caso { inquiry::ChaveSaldo k; QString texto; } casos[] = {
        {{"01", "RO12", "02/01/2024", "01/02/2024", "101", "0000000123", "0"},
         "CNC_SALDO_ADMIN_CON '01'         , 'RO12'         , '02/01/2024'         ,  101         , '01/02/2024'"
         "         ,  0         ,  0000000123"},
        {{"0'1", " RO ", "02/01/2024 10:30:00", "01/02/2024", "", "", ""},
         "CNC_SALDO_ADMIN_CON '0''1'         , ' RO '         , '02/01/2024'         ,  NULL         , '01/02/2024'"
         "         ,  NULL         ,  NULL"},
        {{"01", "R", "02/01/2024", "01/02/2024", "1; x", "12A'", "2"},
         "CNC_SALDO_ADMIN_CON '01'         , 'R'         , '02/01/2024'         , '1; x'         , '01/02/2024'"
         "         ,  2         , '12A'''"},
    };
    for (const Caso& c : casos) EXPECT_EQ(frmSaldoEmAberto_Det::comando(c.k), c.texto);
    for (const auto& [v, t] : std::initializer_list<std::pair<QVariant, QString>>{
             {1, "A emitir"}, {2, "Trânsito Papel"}, {3, "Pendente (somente para débito)"}, {7, "Trânsito em Fita"},
             {4, "(Tipo Indefinido)"}, {5, "(Tipo Indefinido)"}, {QVariant(), "(Tipo Indefinido)"}})
        EXPECT_EQ(frmSaldoEmAberto_Det::textoTipo(v), t);
}

// The detail read for real: a Null bank leaves its boxes empty, amounts in currency.
TEST_F(SaldoEmAberto, DetalheComBancoNulo) {
    const odbc::Recordset rs = consulta("SELECT * FROM VW_Saldo_Admin_GRID WHERE PRec_Banco IS NULL LIMIT 1");
    ASSERT_EQ(rs.recordCount(), 1);
    inquiry::ChaveSaldo k = inquiry::ChaveSaldo::daLinha(rs);
    frmSaldoEmAberto_Det d(k);
    QStringList caixas;
    s->onModal([&](QWidget& w) {
        for (const char* n : {"txtBanco", "txtAgencia", "txtContaCorrente", "txtAdmin", "txtValorBruto"})
            caixas << control<QLineEdit>(w, n)->text();
    });
    inquiry::abrirDetalhe(d, true);
    ASSERT_EQ(caixas.size(), 5);
    EXPECT_EQ(caixas.mid(0, 3), QStringList({"", "", ""}));
    EXPECT_EQ(caixas[3], rs.text("Adm_Nome_Administradora").trimmed());
    EXPECT_TRUE(caixas[4].startsWith("R$ "));
}
