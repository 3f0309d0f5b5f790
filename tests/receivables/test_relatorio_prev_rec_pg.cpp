// The forecast reports from their window on the stand-in: each of the six templates prints the
// rows its filters select; the three dialogs, the refused adjustment options and the
// simulation's disabled button; nothing printed or logged when a dialog is cancelled; the
// forecast-by-transaction report from its own window.
#include "receivables/RelatorioPrevRecTrans.h"
#include "receivables/frmPrevRec.h"
#include "receivables/frmPrevRecTrans.h"
#include "support/RelatorioNoBanco.h"
#include "support/UsuariosRestritos.h"
#include "support/RegraDeTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QPushButton>

namespace {

class RelatorioPrevRecPG : public RelatorioNoBanco {
protected:
    std::unique_ptr<frmPrevRec> abrir() {
        auto w = std::make_unique<frmPrevRec>();
        w->show();
        for (const char* n : {"chkIntervaloMov", "chkIntervaloPag", "chkIntervaloPrev"})
            control<QCheckBox>(*w, n)->setChecked(false);
        return w;
    }
    static void escolherCodigo(QWidget& w, const char* combo, const QString& codigo) {
        auto* c = control<QComboBox>(w, combo);
        c->setCurrentIndex(c->findData(codigo));
        ASSERT_GE(c->currentIndex(), 0) << combo << " " << codigo.toStdString();
    }
    // Ticks the administrators with these codes in "Seleçao de Administradoras" (none: cancels).
    void administradoras(QStringList codigos) {
        s->onModal([codigos](QWidget& d) {
            EXPECT_EQ(d.windowTitle(), "Seleçao de Administradoras");
            if (codigos.isEmpty()) return click(d, "cmdCancelar");
            auto* l = control<QTreeWidget>(d, "lstOpcoes");
            EXPECT_EQ(l->headerItem()->text(0), "Administradoras");
            for (int i = 0; i < l->topLevelItemCount(); ++i)
                if (codigos.contains(l->topLevelItem(i)->text(1))) l->topLevelItem(i)->setCheckState(0, Qt::Checked);
            click(d, "cmdOK");
        });
    }
    int linhasDeLog() { return valor("SELECT count(*) FROM cnc_log_atividade WHERE cod_opcao_menu = 602019").toInt(); }
};

}  // namespace

// Each report with the administrator 01 and the cash RVs (for 4 and 5: the administrator
// ticked and the credit value): the grand total is the sum of the selected forecasts, the
// synthetic ones print no forecast of their own, and each print writes its log row.
TEST_F(RelatorioPrevRecPG, SeisRelatorios) {
    auto w = abrir();
    control<QCheckBox>(*w, "chkTipoRV")->setChecked(true);
    const QString onde = "FROM VW_Previsao_Recebimento_GRID WHERE Adm_Codigo_Admin = '01' AND PRec_Numero_Parcela = 0";
    ASSERT_GT(valor("SELECT count(*) " + onde).toInt(), 10);
    const QString umRO = valor("SELECT min(PRec_Numero_RO) " + onde);
    for (int relat = 0; relat < 6; ++relat) {
        SCOPED_TRACE(relat);
        ops->clear();
        if (relat < 4) escolherCodigo(*w, "dcAdmin", "01");
        else DataCombo::limpar(*control<QComboBox>(*w, "dcAdmin"));
        escolher(relat);
        if (relat >= 4) {
            escolher(5);   // "Valor Crédito"
            administradoras({"01"});
        }
        click(*w, "cmdImprime");
        ASSERT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
        ASSERT_EQ(documentos.size(), relat + 1);
        const QString t = texto();
        const QString total = dinheiro("SELECT sum(" + QString(relat < 4 ? "PRec_Valor_Bruto" : "PRec_Valor_Credito") +
                                       ") " + onde);
        // Reports 4 and 5 print the count of summaries before the value.
        const QString ultima = t.section("Total geral\t", 1).section('\n', 0, 0);
        EXPECT_TRUE(relat < 4 ? ultima.startsWith(total + "\t") : ultima.endsWith("\t" + total)) << t.right(400).toStdString();
        EXPECT_EQ(t.contains(umRO), relat < 2);
        if (relat < 4) {
            EXPECT_EQ(operacao("formula", 6), "frml_tiporv = 'À VISTA'");
            EXPECT_EQ(operacao("connect"), funcs::FC_Conexao_Relatorio());
        } else {
            EXPECT_EQ(operacao("parameter", 3), "ADMINISTRADORA;'01';true");
            EXPECT_EQ(operacao("connect"), funcs::FC_Conexao_Relatorio_DBQ());
            EXPECT_TRUE(t.contains("Movimento: (SEM FILTRO)     Pagamento real: (SEM FILTRO)     Valor: Valor Crédito"))
                << t.left(400).toStdString();
            EXPECT_TRUE(t.contains("Administradoras: " + control<QComboBox>(*w, "dcAdmin")->itemText(
                                                             control<QComboBox>(*w, "dcAdmin")->findData("01"))));
        }
        EXPECT_EQ(linhasDeLog(), relat + 1);
    }
}

// "Resumos Retidos" selects the summaries with something retained; "Resumos Analisados" and
// "Resumos Pendentes" are refused with the "Filtro" warning; any cancelled dialog prints and
// logs nothing (the engine had its template already); the simulation disables the button.
TEST_F(RelatorioPrevRecPG, OpcoesDialogosESimulacao) {
    auto w = abrir();
    auto* aj = control<QComboBox>(*w, "cboAjustes");
    aj->setCurrentIndex(3);
    escolher(0);
    click(*w, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1);
    const QString retidos = "FROM VW_Previsao_Recebimento_GRID WHERE PRec_Valor_Retido <> 0";
    ASSERT_GT(valor("SELECT count(*) " + retidos).toInt(), 0);
    EXPECT_TRUE(texto().contains("Total geral\t" + dinheiro("SELECT sum(PRec_Valor_Bruto) " + retidos)));
    for (int i : {1, 2}) {
        s->clear();
        aj->setCurrentIndex(i);
        click(*w, "cmdImprime");
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->last().text, "Não é possivel exibir relatório com esta opção de ajustes selecionada!");
        EXPECT_EQ(s->last().title, "Filtro");
    }
    aj->setCurrentIndex(-1);
    s->clear();
    ops->clear();
    escolher(-1);
    click(*w, "cmdImprime");
    EXPECT_TRUE(ops->isEmpty());
    escolher(4);
    escolher(-1);
    click(*w, "cmdImprime");
    escolher(5);
    escolher(0);
    administradoras({});
    click(*w, "cmdImprime");
    EXPECT_EQ(linhas(), (QStringList{"reset", "reportFileName", "reset", "reportFileName"}));
    EXPECT_EQ(documentos.size(), 1);
    EXPECT_EQ(linhasDeLog(), 1);
    control<QCheckBox>(*w, "chkSimularAntecipacao")->click();
    EXPECT_FALSE(control<QPushButton>(*w, "cmdImprime")->isEnabled());
}

// The forecast-by-transaction report from its window's "Imprimir" on the stand-in: the analytic
// report prints each selected transaction, the synthetic one only the totals; each print
// writes log 602020, a cancelled choice nothing.
TEST_F(RelatorioPrevRecPG, PorTransacao) {
    frmPrevRecTrans w;
    w.show();
    escolherCodigo(w, "dcAdmin", "02");
    control<QCheckBox>(w, "chkIntervaloPag")->setChecked(false);
    control<QDateEdit>(w, "dtpInicial")->setDate(QDate(2024, 6, 1));
    control<QDateEdit>(w, "dtpFinal")->setDate(QDate(2024, 6, 30));
    const QString onde = "FROM VW_Concil_Rec_Trans WHERE Adm_Codigo_Admin = '02' AND Conc_Data_Transacao >= '2024-06-01' "
                         "AND Conc_Data_Transacao < '2024-07-01'";
    ASSERT_GT(valor("SELECT count(*) " + onde).toInt(), 5);
    const QString nsu = valor("SELECT min(NSU_Admin) " + onde);
    const QString nome = control<QComboBox>(w, "dcAdmin")->currentText();
    for (int relat : {0, 1}) {
        escolher(relat);
        click(w, "cmdImprime");
        ASSERT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
        const QString t = texto();
        EXPECT_TRUE(t.contains("Total geral\t" + dinheiro("SELECT sum(Valor_Valido) " + onde))) << t.right(300).toStdString();
        EXPECT_TRUE(t.contains("Administradora: " + nome));
        EXPECT_TRUE(t.contains("Período: de 01/06/2024 ate 30/06/2024"));
        EXPECT_EQ(t.contains("\t" + nsu + "\t"), relat == 0);
    }
    escolher(-1);
    click(w, "cmdImprime");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_log_atividade WHERE cod_opcao_menu = 602020").toInt(), 2);
}

// A failing print (its template missing) shows the inquiry's error box and logs nothing.
TEST_F(RelatorioPrevRecPG, FalhaMostraACaixaDaConsulta) {
    ASSERT_TRUE(QFile::remove(QDir(pasta.path()).filePath("Relatorios")));
    auto w = abrir();
    escolher(2);
    click(*w, "cmdImprime");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar consulta. Consulta cancelada.\r\r"
                                          "Erro (21001)"))
        << s->last().text.toStdString();
    EXPECT_EQ(linhasDeLog(), 0);
}

// Reports 4 and 5 with the filters their data function reads: movement period, store, the
// pending MB status (sent as two blanks) and the plan type; the heading names them.
TEST_F(RelatorioPrevRecPG, FiltrosDosSinteticosPorLoja) {
    auto w = abrir();
    control<QCheckBox>(*w, "chkIntervaloMov")->setChecked(true);
    control<QDateEdit>(*w, "dtpInicial")->setDate(QDate(2024, 3, 1));
    control<QDateEdit>(*w, "dtpFinal")->setDate(QDate(2024, 3, 31));
    escolherCodigo(*w, "dcLoja", "101");
    escolherCodigo(*w, "dcConcMB", "  ");
    control<QCheckBox>(*w, "chkTipoRV")->setChecked(true);
    control<QRadioButton>(*w, "optTipoRV_Parcelado")->setChecked(true);
    const QString onde = "FROM VW_Previsao_Recebimento_GRID WHERE Loj_Numero_Loja = 101 AND PRec_Data_RO BETWEEN "
                         "'2024-03-01' AND '2024-03-31' AND coalesce(trim(PRec_Concil_Bancaria), '') = '' "
                         "AND PRec_Numero_Parcela > 0 AND Adm_Codigo_Admin IN ('01', '02')";
    ASSERT_GT(valor("SELECT count(*) " + onde).toInt(), 0);
    for (int relat : {4, 5}) {
        escolher(relat);
        escolher(0);
        administradoras({"01", "02"});
        click(*w, "cmdImprime");
        const QString t = texto();
        EXPECT_TRUE(t.contains("Movimento: 01/03/2024 a 31/03/2024")) << t.left(400).toStdString();
        EXPECT_TRUE(t.contains("Tipo do RV: PARCELADO"));
        EXPECT_TRUE(t.section("Total geral\t", 1).section('\n', 0, 0).endsWith("\t" + dinheiro("SELECT sum(PRec_Valor_Bruto) " + onde)))
            << t.right(300).toStdString();
    }
}

// A user other than "Admin": his administrators and stores restrict reports 0 to 3 as the
// heading says, and reports 4 and 5 offer only his administrators.
TEST_F(RelatorioPrevRecPG, OutroUsuario) {
    globals::gsUsuario = "OPERADOR";
    const QString lojas = regra_de_teste::texto(funcs::lojasDoUsuario("OPERADOR"));
    auto w = abrir();
    escolher(1);
    click(*w, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1);
    EXPECT_EQ(operacao("sqlQuery"), "SELECT * FROM VW_PREVISAO_RECEBIMENTO_GRID WHERE VW_PREVISAO_RECEBIMENTO_GRID.Adm_Codigo_Admin IN ('01','02') AND "
                                    "Loj_Numero_Loja IN (" + lojas + ") ORDER BY LOJ_NUMERO_LOJA, ADM_CODIGO_ADMIN");
    const QString t = texto();
    EXPECT_TRUE(t.contains("Administradora: (PERMITIDAS)"));
    EXPECT_TRUE(t.section("Total geral\t", 1).startsWith(
        dinheiro("SELECT sum(PRec_Valor_Bruto) FROM VW_Previsao_Recebimento_GRID WHERE Adm_Codigo_Admin IN ('01','02') "
                 "AND Loj_Numero_Loja IN (" + lojas + ")") + "\t"));
    QStringList oferecidas;
    escolher(4);
    escolher(0);
    s->onModal([&oferecidas](QWidget& d) {
        auto* l = control<QTreeWidget>(d, "lstOpcoes");
        for (int i = 0; i < l->topLevelItemCount(); ++i) oferecidas << l->topLevelItem(i)->text(1);
        click(d, "cmdCancelar");
    });
    click(*w, "cmdImprime");
    EXPECT_EQ(oferecidas, (QStringList{"01", "02"}));
    EXPECT_EQ(documentos.size(), 1);
}

// A user who may see nothing gets an empty report: his empty lists select no row.
TEST_F(RelatorioPrevRecPG, UsuarioSemVisibilidadeTemRelatorioVazio) {
    globals::gsUsuario = "EXPIRA";
    auto w = abrir();
    escolher(0);
    click(*w, "cmdImprime");
    ASSERT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_TRUE(operacao("sqlQuery").contains(" WHERE 1 = 0 "));
    EXPECT_TRUE(texto().contains("Total geral\t0,00\t0,00")) << texto().toStdString();
    EXPECT_EQ(linhasDeLog(), 1);
}

// The two synthetic reports by store, which their data procedure totals: a user with one top
// store (105, none below it) and one administrator (02) gets only the summaries of both, his
// administrators' at other stores left out, whatever administrators he ticks; a user without
// stores gets none.
TEST_F(RelatorioPrevRecPG, SinteticosPorLojaSoDoUsuario) {
    db->exec(usuarios_restritos::kSql);
    const QString dele = "FROM VW_Previsao_Recebimento_GRID WHERE Adm_Codigo_Admin = '02' AND Loj_Numero_Loja = 105";
    ASSERT_GT(valor("SELECT count(*) " + dele).toInt(), 0);
    ASSERT_GT(valor("SELECT count(*) FROM VW_Previsao_Recebimento_GRID WHERE Adm_Codigo_Admin = '02' AND "
                    "Loj_Numero_Loja <> 105").toInt(), 0);
    const QStringList outras = [this] {
        QStringList r;
        odbc::Recordset rs = consulta("SELECT loj_nome_loja FROM cnc_loja WHERE loj_numero_loja <> 105");
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) r << rs.value(0).toString().trimmed();
        return r;
    }();
    for (const auto& [usuario, codigo] : {std::pair{"RESTRITO", "02"}, {"SEMLOJA", "01"}}) {
        for (int relat : {4, 5}) {
            SCOPED_TRACE(QString("%1 %2").arg(usuario).arg(relat).toStdString());
            globals::gsUsuario = usuario;
            auto w = abrir();
            documentos.clear();
            escolher(relat);
            escolher(0);   // "Valor Bruto"
            administradoras({codigo});
            click(*w, "cmdImprime");
            ASSERT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
            ASSERT_EQ(documentos.size(), 1);
            const QString t = texto();
            for (const QString& nome : outras) EXPECT_FALSE(t.contains(nome)) << nome.toStdString();
            const QString total = QString(usuario) == "RESTRITO" ? dinheiro("SELECT sum(PRec_Valor_Bruto) " + dele) : "0,00";
            const QString ultima = t.section("Total geral\t", 1).section('\n', 0, 0);
            EXPECT_TRUE(ultima.isEmpty() ? total == "0,00" : ultima.endsWith("\t" + total)) << t.right(400).toStdString();
        }
    }
}
