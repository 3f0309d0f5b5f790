// The adjustment report from its window on the stand-in: the choice dialog, the template
// printing the rows its selection keeps, the activity-log row, and nothing printed or logged
// when the choice is cancelled or a typed administrator is refused.
#include "adjustments/frmAjustesCons.h"
#include "support/RelatorioNoBanco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

namespace {

class RelatorioAjustesPG : public RelatorioNoBanco {
protected:
    std::unique_ptr<frmAjustesCons> abrir() {
        auto w = std::make_unique<frmAjustesCons>();
        w->show();
        control<QCheckBox>(*w, "chkIntervaloPagtoAdm")->setChecked(false);
        control<QCheckBox>(*w, "chkPeriodo")->setChecked(false);
        return w;
    }
    static void escolherCodigo(QWidget& w, const char* combo, const QString& codigo) {
        auto* c = control<QComboBox>(w, combo);
        const int i = c->findData(codigo);
        ASSERT_GE(i, 0) << combo << " " << codigo.toStdString();
        c->setCurrentIndex(i);
    }
    int linhasDeLog() { return valor("SELECT count(*) FROM cnc_log_atividade WHERE cod_opcao_menu = 602001").toInt(); }
};

}  // namespace

// Analytic with an administrator and the adjustment period: the rows of that administrator in
// the period, their total, the heading's texts; synthetic with "CO": the groups' totals of the
// reconciled adjustments only, no line of its own per adjustment.
TEST_F(RelatorioAjustesPG, ImprimeAsLinhasDaSelecao) {
    auto w = abrir();
    escolherCodigo(*w, "dcAdmin", "01");
    control<QCheckBox>(*w, "chkPeriodo")->setChecked(true);
    control<QDateEdit>(*w, "dtpInicio")->setDate(QDate(2024, 3, 1));
    control<QDateEdit>(*w, "dtpFinal")->setDate(QDate(2024, 5, 31));
    escolher(0);
    click(*w, "cmdImprime");
    ASSERT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    ASSERT_EQ(documentos.size(), 1);
    const QString onde = "FROM VW_AJUSTES_GRID WHERE Adm_Codigo_Admin = '01' AND Aj_Data_Ajuste BETWEEN '2024-03-01' AND '2024-05-31'";
    ASSERT_GT(valor("SELECT count(*) " + onde).toInt(), 3);
    const QString t = texto();
    EXPECT_TRUE(t.startsWith("ZEL")) << t.left(60).toStdString();
    EXPECT_TRUE(t.contains("Relatório Analítico de Ajustes"));
    EXPECT_TRUE(t.contains("Administradora: " + control<QComboBox>(*w, "dcAdmin")->currentText()));
    EXPECT_TRUE(t.contains("Data do ajuste: De 01/03/2024 Até 31/05/2024"));
    EXPECT_TRUE(t.contains("Total geral\t" + dinheiro("SELECT sum(Aj_Valor_Cred) " + onde))) << t.right(300).toStdString();
    EXPECT_TRUE(t.contains(dinheiro("SELECT sum(Aj_Valor_Ajuste) " + onde)));
    // One detail line per adjustment: each identifier of the selection is printed.
    odbc::Recordset ids = consulta("SELECT DISTINCT Aj_Identificador " + onde);
    for (ids.moveFirst(); !ids.isEOF(); ids.moveNext())
        EXPECT_TRUE(t.contains(ids.value(0).toString().trimmed())) << ids.value(0).toString().toStdString();
    EXPECT_EQ(linhasDeLog(), 1);
    EXPECT_EQ(logTextos(602001), QStringList{"Relat. Ajustes"});

    escolherCodigo(*w, "dcStatusConciliacao", "CO");
    control<QCheckBox>(*w, "chkPeriodo")->setChecked(false);
    escolher(1);
    click(*w, "cmdImprime");
    ASSERT_EQ(documentos.size(), 2);
    const QString co = "FROM VW_AJUSTES_GRID WHERE Adm_Codigo_Admin = '01' AND Aj_Conc_Admin_Mov_Financ IN ('CM', '00')";
    ASSERT_GT(valor("SELECT count(*) " + co).toInt(), 0);
    const QString sint = texto();
    EXPECT_TRUE(sint.contains("Relatório Sintético de Ajustes"));
    EXPECT_TRUE(sint.contains("Total geral\t" + dinheiro("SELECT sum(Aj_Valor_Cred) " + co))) << sint.toStdString();
    EXPECT_FALSE(sint.contains(valor("SELECT min(Aj_Identificador) " + co)));
    EXPECT_EQ(linhasDeLog(), 2);
}

// A user other than "Admin": his administrators and stores restrict the report as the
// headings say.
TEST_F(RelatorioAjustesPG, OutroUsuarioVeOQueLhePermitem) {
    globals::gsUsuario = "OPERADOR";
    QStringList numeros;
    for (const qint32 n : visibilidade::Regra::atual().lojas().itens()) numeros << QString::number(n);
    ASSERT_FALSE(numeros.isEmpty());
    auto w = abrir();
    escolher(0);
    click(*w, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1);
    EXPECT_EQ(operacao("selection"), "{VW_AJUSTES_GRID.Adm_Codigo_Admin} IN ['01', '02'] and "
                                     "{VW_AJUSTES_GRID.Loj_Numero_Loja} IN [" + numeros.join(", ") + "]");
    const QString t = texto();
    EXPECT_TRUE(t.contains("Administradora: (PERMITADAS)"));
    EXPECT_TRUE(t.contains("Loja: (PERMITIDAS)"));
    EXPECT_TRUE(t.contains("Total geral\t" + dinheiro("SELECT sum(Aj_Valor_Cred) FROM VW_AJUSTES_GRID WHERE "
                                                      "Adm_Codigo_Admin IN ('01','02') AND Loj_Numero_Loja IN (" + numeros.join(',') + ")")));
}

// A user who may see no administrator and no store gets an empty report, not an error.
TEST_F(RelatorioAjustesPG, UsuarioSemVisibilidadeTemRelatorioVazio) {
    globals::gsUsuario = "EXPIRA";
    ASSERT_TRUE(funcs::administradorasDoUsuario(globals::gsUsuario).nenhum());
    auto w = abrir();
    escolher(0);
    click(*w, "cmdImprime");
    ASSERT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_EQ(operacao("selection"), "{VW_AJUSTES_GRID.Adm_Codigo_Admin} IN []");
    EXPECT_TRUE(texto().contains("Total geral\t0,00\t0,00\t0,00")) << texto().toStdString();
    EXPECT_EQ(linhasDeLog(), 1);
}

// Cancelled or refused: no operation, no document, no log row.
TEST_F(RelatorioAjustesPG, CanceladoOuRecusadoNadaImprime) {
    auto w = abrir();
    escolher(-1);
    click(*w, "cmdImprime");
    escolherCodigo(*w, "dcAdmin", "01");
    control<QComboBox>(*w, "dcAdmin")->setEditText("NÃO EXISTE");
    click(*w, "cmdImprime");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Informe uma administradora contida na lista!");
    EXPECT_TRUE(ops->isEmpty());
    EXPECT_TRUE(documentos.isEmpty());
    EXPECT_EQ(linhasDeLog(), 0);
}

// A report that fails (here its template is missing) shows the report error box and logs
// nothing; the window stays as it was.
TEST_F(RelatorioAjustesPG, FalhaMostraACaixaDoRelatorio) {
    ASSERT_TRUE(QFile::remove(QDir(pasta.path()).filePath("Relatorios")));
    auto w = abrir();
    escolher(0);
    click(*w, "cmdImprime");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao visualizar relatório. Consulta cancelada.\r\r"
                                          "Erro (21001)"))
        << s->last().text.toStdString();
    EXPECT_EQ(s->last().title, "Erro");
    EXPECT_EQ(linhasDeLog(), 0);
    EXPECT_TRUE(w->isVisible());
}
