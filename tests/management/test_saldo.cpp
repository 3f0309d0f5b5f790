// The receivables balance of sales on the stand-in: a year's rows against the summary and
// forecast tables in Amount arithmetic (previous year, months, running balance, totals), a
// month with credits and no sales, a year without sales, the status panel, the export's
// bytes and the print through the real engine.
#include "VisoesNoBanco.h"
#include "management/frmVisaoSaldoRecVendas.h"

namespace {

using management::frmVisaoSaldoRecVendas;

class Saldo : public VisoesNoBanco {
protected:
    std::unique_ptr<frmVisaoSaldoRecVendas> buscar(int ano, QVariant admin = {}, QVariant loja = {}, bool ajustes = true) {
        auto w = abrir<frmVisaoSaldoRecVendas>();
        escolher(*w, "dcAdmin", admin);
        escolher(*w, "dcLoja", loja);
        control<QCheckBox>(*w, "chkAjustes")->setChecked(ajustes);
        control<QDateEdit>(*w, "dtpAnoBase")->setDate(QDate(ano, 7, 1));
        click(*w, "cmdLocalizar");
        return w;
    }
    static Amount a(const QString& t) { return Amount::fromDecimalText(t); }
    // The reference: sales of the store alone, credits of its hierarchy; the previous year
    // first, each month with sales, the totals.
    QList<QStringList> esperado(int ano, const QString& admin, int loja, bool ajustes) {
        QString vendas = ajustes ? "" : " AND Res_Tipo = 0";
        QString creditos;
        if (!admin.isEmpty()) {
            vendas += " AND Adm_Codigo_Admin = '" + admin + "'";
            creditos += " AND Adm_Codigo_Admin = '" + admin + "'";
        }
        if (loja) creditos += QString(" AND Loj_Numero_Loja IN (SELECT zel_lojas_da_hierarquia(%1))").arg(loja);
        const QString vendasAnt = vendas + (loja ? QString(" AND Loj_Numero_Loja IN (SELECT zel_lojas_da_hierarquia(%1))").arg(loja) : "");
        if (loja) vendas += QString(" AND Loj_Numero_Loja = %1").arg(loja);
        auto figuras = [this](const QString& v, const QString& c, int y, bool porMes) {
            const QString g = porMes ? "extract(month FROM Res_Data_Mov)::int" : "0";
            const QString gc = porMes ? "extract(month FROM PRec_Data_RO)::int" : "0";
            return referencia(QString("SELECT v.g, v.b, v.t, v.aj, coalesce(c.l, 0) FROM (SELECT %1 g, sum(Res_Valor_Bruto) b, "
                                      "sum(Res_Valor_Bruto) - sum(Res_Valor_Liquido) t, sum(Res_Valor_Ajuste) aj FROM "
                                      "cnc_resumo_movimento WHERE extract(year FROM Res_Data_Mov) = %3 %4 GROUP BY 1) v "
                                      "LEFT JOIN (SELECT %2 g, sum(PRec_Valor_Credito) l FROM cnc_previsao_recebimento WHERE "
                                      "extract(year FROM PRec_Data_RO) = %3 %5 GROUP BY 1) c ON c.g = v.g ORDER BY 1")
                                  .arg(g, gc).arg(y).arg(v, c));
        };
        QList<QStringList> r;
        Amount saldo;
        const QList<QStringList> ant = figuras(vendasAnt, creditos, ano - 1, false);
        if (ant.isEmpty()) {
            r << QStringList{QString::number(ano - 1), "0", "0", "0", "0", "0", "0"};
        } else {
            const QStringList& x = ant[0];
            saldo = ((a(x[1]) - a(x[2])) + a(x[3])) - a(x[4]);
            r << QStringList{QString::number(ano - 1), x[1], x[2], x[3], x[4], saldo.toDecimalText(), saldo.toDecimalText()};
        }
        const char* nomes[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
        Amount sv, st, sa, sl;
        for (const QStringList& x : figuras(vendas, creditos, ano, true)) {
            const Amount s = ((a(x[1]) - a(x[2])) + a(x[3])) - a(x[4]);
            saldo += s;
            sv += a(x[1]);
            st += a(x[2]);
            sa += a(x[3]);
            sl += a(x[4]);
            r << QStringList{QString(nomes[x[0].toInt() - 1]) + "/" + QString::number(ano), x[1], x[2], x[3], x[4],
                             s.toDecimalText(), saldo.toDecimalText()};
        }
        r << QStringList{"Total: ", sv.toDecimalText(), st.toDecimalText(), sa.toDecimalText(), sl.toDecimalText(), "0",
                         saldo.toDecimalText()};
        return r;
    }
};

}  // namespace

// Admin, 2024: the previous year 2023 (sales, no credits), six months with their credits, the
// running balance and the totals; the status counts the months.
TEST_F(Saldo, AnoContraAsTabelas) {
    auto w = buscar(2024);
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    const QList<QStringList> e = esperado(2024, "", 0, true);
    ASSERT_EQ(e.size(), 8);
    EXPECT_EQ(linhas(w->resultado()), e);
    EXPECT_EQ(painel(*w), "Total de reg.: 6");
    EXPECT_EQ(w->resultado().valueAt(1, 0).toString(), "Jan/2024");
}

// The voucher administrator has credits but no sales in March 2024: no March row, its credits
// neither summed nor in the balance. A store takes its hierarchy for the credits.
TEST_F(Saldo, MesComCreditosSemVendasELoja) {
    ASSERT_GT(valor("SELECT count(*) FROM cnc_previsao_recebimento WHERE Adm_Codigo_Admin = '05' AND PRec_Data_RO BETWEEN "
                    "'2024-03-01' AND '2024-03-31'").toInt(), 0);
    auto w = buscar(2024, "05", {}, false);
    const QList<QStringList> e = esperado(2024, "05", 0, false);
    EXPECT_EQ(linhas(w->resultado()), e);
    for (const QStringList& l : e) EXPECT_NE(l[0], "Mar/2024");
    auto v = buscar(2024, "01", 100);
    EXPECT_EQ(linhas(v->resultado()), esperado(2024, "01", 100, true));
}

// A year without sales: the previous year's row and the totals, "Total de reg.: 0", no message.
TEST_F(Saldo, AnoSemVendas) {
    auto w = buscar(2025);
    const QList<QStringList> e = esperado(2025, "", 0, true);
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(linhas(w->resultado()), e);
    EXPECT_EQ(e[1][6], e[0][6]);
    EXPECT_EQ(painel(*w), "Total de reg.: 0");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
}

// The export: the previous year first, the totals last, decimal commas without trailing zeros.
TEST_F(Saldo, Exportacao) {
    globals::gbLogAtivo = true;
    auto w = buscar(2024, "02");
    QByteArray esperado = "\"MES_ANO\";\"VENDAS\";\"TARIFA\";\"AJUSTE\";\"LIQUIDO\";\"SALDO\";\"SALDO_FINAL\"\r\n";
    for (QStringList l : linhas(w->resultado())) {
        for (int i = 1; i < 7; ++i) l[i].replace('.', ',');
        esperado += ("\"" + l.join("\";\"") + "\"\r\n").toUtf8();
    }
    const QString arquivo = pasta.filePath("saldo.txt");
    EXPECT_EQ(exportar(*w, arquivo), esperado);
    EXPECT_EQ(logTextos(601024), QStringList{"Exportação de Visão Saldo Rec. Vendas p/ " + arquivo});
}

// The print through the real engine: its totals are the grid's month sums.
TEST_F(Saldo, ImpressaoNoMotor) {
    auto w = buscar(2024, "03");
    click(*w, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1) << s->texts().join("|").toStdString();
    const odbc::Recordset rs = w->resultado();
    const int u = rs.recordCount() - 1;
    QStringList totais;
    for (int c = 1; c < 5; ++c) totais << fmt::money(rs.valueAt(u, c).value<Amount>());
    EXPECT_TRUE(texto().contains("Total:\t" + totais.join("\t"))) << texto().toStdString();
    // The final balance the grid ends with closes the total row; the previous year's figures
    // in the header are written as amounts.
    const QString final = fmt::money(rs.valueAt(u, 6).value<Amount>());
    EXPECT_TRUE(texto().section("Total:\t", 1).section('\n', 0, 0).endsWith("\t" + final)) << texto().toStdString();
    EXPECT_TRUE(texto().contains("Saldo: " + fmt::money(w->anoAnterior().saldo) + "\n")) << texto().toStdString();
    EXPECT_EQ(operacao("parameter", 6), "@SALDO_ACUMULADO;" + w->anoAnterior().saldo.format(AmountStyle::Invariant) + ";true");
    EXPECT_EQ(logTextos(602046), QStringList{""});
}
