// The totalised services view on the stand-in: a year's rows against the summary table, the
// years without data, the adjustments, an ordinary user on a single base, the status panel,
// Limpar and the print through the real engine.
#include "VisoesNoBanco.h"
#include "management/frmVisaoTotalizada.h"
#include "support/RegraDeTeste.h"

namespace {

using management::frmVisaoTotalizada;

class Totalizada : public VisoesNoBanco {
protected:
    std::unique_ptr<frmVisaoTotalizada> buscar(int ano, QVariant admin = {}, QVariant loja = {}, bool ajustes = true) {
        auto w = abrir<frmVisaoTotalizada>();
        escolher(*w, "dcAdmin", admin);
        escolher(*w, "dcLoja", loja);
        control<QCheckBox>(*w, "chkAjustes")->setChecked(ajustes);
        control<QDateEdit>(*w, "dtpAnoBase")->setDate(QDate(ano, 3, 10));
        click(*w, "cmdLocalizar");
        return w;
    }
    // The reference of the opening, month and total rows from the summary table.
    QList<QStringList> esperado(int ano, const QString& onde) {
        const QString base = "FROM cnc_resumo_movimento r JOIN cnc_produto p USING (Prod_Codigo) WHERE "
                             "p.Prod_Tipo_Receita = 'T' " + onde;
        const QString abertura = QString("(SELECT coalesce(sum(Res_Valor_Liquido), 0) %1 AND Res_Data_Mov < '%2-01-01')")
                                     .arg(base).arg(ano);
        QList<QStringList> r = referencia(QString("SELECT '%1', 0::numeric, 0::numeric, %2").arg(ano - 1).arg(abertura));
        r += referencia(QString("SELECT (ARRAY['janeiro','fevereiro','março','abril','maio','junho','julho','agosto',"
                                "'setembro','outubro','novembro','dezembro'])[m] || '/%1', b, t, %2 + sum(t) OVER (ORDER BY m) "
                                "FROM (SELECT extract(month FROM Res_Data_Mov)::int m, sum(Res_Valor_Bruto) b, "
                                "sum(Res_Valor_Liquido) t %3 AND extract(year FROM Res_Data_Mov) = %1 GROUP BY 1) x ORDER BY m")
                            .arg(ano).arg(abertura, base));
        const QList<QStringList> total = referencia(
            QString("SELECT 'Total: ', coalesce(sum(Res_Valor_Bruto), 0), coalesce(sum(Res_Valor_Liquido), 0), %2 + "
                    "coalesce(sum(Res_Valor_Liquido), 0) %3 AND extract(year FROM Res_Data_Mov) = %1")
                .arg(ano).arg(abertura, base));
        if (r.size() > 1 || total[0][3] != "0") r += total;
        return r;
    }
};

}  // namespace

// Admin, the whole of 2024: the opening 2023, the six months and the total, to the cent; the
// status counts the months.
TEST_F(Totalizada, AnoComAberturaMesesETotal) {
    auto w = buscar(2024);
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    const QList<QStringList> e = esperado(2024, "");
    ASSERT_EQ(e.size(), 8);
    EXPECT_EQ(linhas(w->resultado()), e);
    EXPECT_EQ(painel(*w), "Total de reg.: 6");
    EXPECT_EQ(w->aberturaMantida().toDecimalText(), e[0][3]);
    // The grid shows the Brazilian pattern.
    auto* m = control<QTableView>(*w, "dgCons")->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Mês/Ano");
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), "janeiro/2024");
    EXPECT_EQ(m->data(m->index(7, 0)).toString(), "Total: ");
}

// The years at the edges: 2025 has only data before it (opening and a total with zero
// months, "Total de reg.: 0"); 2022 has none (the opening alone, zeros, the status blank).
TEST_F(Totalizada, AnosSemDados) {
    auto w = buscar(2025);
    const QList<QStringList> e = esperado(2025, "");
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(linhas(w->resultado()), e);
    EXPECT_EQ(e[1][0], "Total: ");
    EXPECT_EQ(e[1][1], "0");
    EXPECT_EQ(painel(*w), "Total de reg.: 0");
    auto v = buscar(2022);
    EXPECT_EQ(linhas(v->resultado()), (QList<QStringList>{{"2021", "0", "0", "0"}}));
    EXPECT_EQ(painel(*v), "");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
}

// An administrator, a store and no adjustments restrict both statements.
TEST_F(Totalizada, AdministradoraLojaSemAjustes) {
    auto w = buscar(2024, "06", 101, false);
    EXPECT_EQ(linhas(w->resultado()), esperado(2024, "AND r.Adm_Codigo_Admin = '06' AND r.Loj_Numero_Loja = 101 AND r.Res_Tipo = 0"));
}

// An ordinary user on a single base sees his administrators and stores only.
TEST_F(Totalizada, UsuarioComumNaBaseUnica) {
    gravarConfiguracao("Zel#" + db->connectionString("zel_dados") + "\n");
    modDralo::reiniciarEstado();
    modDralo::carregarConfiguracao();
    ASSERT_TRUE(funcs::FC_Base_Unica());
    globals::gsUsuario = "OPERADOR";
    const QString lojas = regra_de_teste::texto(funcs::lojasDoUsuario("OPERADOR"));
    ASSERT_FALSE(lojas.isEmpty());
    auto w = buscar(2024);
    const QString seus = "AND r.Adm_Codigo_Admin IN (SELECT Adm_Codigo_Admin FROM cnc_usuario_admin WHERE "
                         "Usu_Nome_Usuario = 'OPERADOR') AND r.Loj_Numero_Loja IN (" + lojas + ")";
    EXPECT_EQ(linhas(w->resultado()), esperado(2024, seus));
    EXPECT_NE(linhas(w->resultado()), esperado(2024, ""));
}

// Limpar blanks the lists, ticks the adjustments again, keeps the year and unbinds the grid.
TEST_F(Totalizada, Limpar) {
    auto w = buscar(2024, "06", {}, false);
    click(*w, "cmdLimpar");
    EXPECT_EQ(control<QComboBox>(*w, "dcAdmin")->currentIndex(), -1);
    EXPECT_TRUE(control<QCheckBox>(*w, "chkAjustes")->isChecked());
    EXPECT_EQ(control<QDateEdit>(*w, "dtpAnoBase")->date().year(), 2024);
    EXPECT_EQ(control<QTableView>(*w, "dgCons")->model()->rowCount(), 0);
    EXPECT_EQ(painel(*w), "Total de reg.: 0");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
}

// The print through the real engine: the months and totals the grid shows, the kept opening,
// the log row.
TEST_F(Totalizada, ImpressaoNoMotor) {
    auto w = buscar(2024);
    click(*w, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1) << s->texts().join("|").toStdString();
    const QString t = texto();
    const odbc::Recordset rs = w->resultado();
    const QString bruto = fmt::money(rs.valueAt(7, 1).value<Amount>());
    const QString tarifa = fmt::money(rs.valueAt(7, 2).value<Amount>());
    // The total row ends with the tariff accumulated to the last month, as the grid's does;
    // the header's amount is written as the rows' are.
    const QString acumulada = fmt::money(rs.valueAt(7, 3).value<Amount>());
    EXPECT_TRUE(t.contains("Total:\t" + bruto + "\t" + tarifa + "\t" + acumulada + "\n")) << t.toStdString();
    EXPECT_TRUE(t.contains("Tarifa acumulada até o ano anterior: " + fmt::money(w->aberturaMantida()) + "\n"))
        << t.toStdString();
    EXPECT_TRUE(t.contains("junho/2024")) << t.toStdString();
    EXPECT_EQ(operacao("parameter", 6), "@TARIFA_ACUMULADA;" + w->aberturaMantida().format(AmountStyle::Invariant) + ";true");
    EXPECT_EQ(logTextos(602047), QStringList{""});
}

// A print that fails is told with the operation's sentence, and logs nothing.
TEST_F(Totalizada, ImpressaoQueFalha) {
    auto w = buscar(2024);
    db->exec("ALTER FUNCTION REL_CR_TOTALIZACAO_SERVICOS(integer, integer, text, integer, text) RENAME TO zel_fora");
    s->clear();
    click(*w, "cmdImprime");
    ASSERT_EQ(s->messages().size(), 1) << s->texts().join("|").toStdString();
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\r"))
        << s->last().text.toStdString();
    EXPECT_EQ(logTextos(602047), QStringList{});
}
