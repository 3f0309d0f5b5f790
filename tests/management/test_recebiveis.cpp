// The receivables to offer on the stand-in, with the client's today pinned to 30/06/2024: the
// rows against the view's instalments (graces from entries 30 and 31, truncated average terms,
// the running available amount), a grace changed in its entry, an empty period, Limpar, the
// export's bytes and the print through the real engine.
#include "VisoesNoBanco.h"
#include "forms/ListExport.h"
#include "management/frmVisaoRecebiveisAOfertar.h"

namespace {

using management::frmVisaoRecebiveisAOfertar;

class Recebiveis : public VisoesNoBanco {
protected:
    void SetUp() override {
        VisoesNoBanco::SetUp();
        Clock::pin(QDateTime(QDate(2024, 6, 30), QTime(11, 0)));
    }
    std::unique_ptr<frmVisaoRecebiveisAOfertar> buscar(const QDate& de, const QDate& ate, QVariant admin = {},
                                                      QVariant loja = {}) {
        auto w = abrir<frmVisaoRecebiveisAOfertar>();
        escolher(*w, "dcAdmin", admin);
        escolher(*w, "dcLoja", loja);
        control<QDateEdit>(*w, "dtpDataInicial")->setDate(de);
        control<QDateEdit>(*w, "dtpDataFinal")->setDate(ate);
        click(*w, "cmdLocalizar");
        return w;
    }
    // The reference from the view's rows: payment after today plus the payment grace, sale in
    // the period and before today minus the sale grace.
    QList<QStringList> esperado(const QDate& de, const QDate& ate, int carPag, int carVenda, const QString& onde) {
        const QDate hoje(2024, 6, 30);
        QList<QStringList> r = referencia(
            QString("SELECT to_char(data_pagamento, 'DD/MM/YYYY'), (ARRAY['Seg', 'Ter', 'Qua', 'Qui', 'Sex', 'Sáb', 'Dom'])[extract(isodow FROM data_pagamento)::int], sum(valor_geral), "
                    "trunc(avg(prazo_geral))::int, sum(valor_ofertado), CASE sum(qtd_transacoes_ofertadas) WHEN 0 THEN 0 ELSE "
                    "sum(prazo_ofertado) / sum(qtd_transacoes_ofertadas) END, sum(valor_disponivel), CASE "
                    "sum(qtd_transacoes_disponiveis) WHEN 0 THEN 0 ELSE sum(prazo_disponivel) / "
                    "sum(qtd_transacoes_disponiveis) END FROM VW_ANT_RECEBIVEIS_A_OFERTAR WHERE conc_data_transacao >= '%1' "
                    "AND conc_data_transacao < '%2'::date + 1 AND data_pagamento > '%3' AND conc_data_transacao < '%4' %5 "
                    "GROUP BY data_pagamento ORDER BY data_pagamento")
                .arg(de.toString(Qt::ISODate), ate.toString(Qt::ISODate), hoje.addDays(carPag).toString(Qt::ISODate),
                     hoje.addDays(-carVenda).toString(Qt::ISODate), onde));
        Amount acumulado;
        for (QStringList& l : r) {
            acumulado += Amount::fromDecimalText(l[6]);
            l << acumulado.toDecimalText();
        }
        return r;
    }
};

}  // namespace

// The first half of 2024 with the demo's graces (payment 2, sale 1): every payment date with
// its sums, truncated terms and running total; the status counts the rows.
TEST_F(Recebiveis, PeriodoContraAView) {
    auto w = buscar(QDate(2024, 1, 1), QDate(2024, 6, 30));
    EXPECT_EQ(w->carenciaVencimento(), 2);
    EXPECT_EQ(w->carenciaVenda(), 1);
    const QList<QStringList> e = esperado(QDate(2024, 1, 1), QDate(2024, 6, 30), 2, 1, "");
    ASSERT_GT(e.size(), 5);
    EXPECT_EQ(linhas(w->resultado()), e);
    EXPECT_EQ(painel(*w), "Total de reg.: " + fmt::number(e.size(), 0, true));
    EXPECT_EQ(e.last().last(), valor(QString("SELECT sum(valor_disponivel) FROM VW_ANT_RECEBIVEIS_A_OFERTAR WHERE "
                                             "conc_data_transacao >= '2024-01-01' AND conc_data_transacao < '2024-06-29' "
                                             "AND data_pagamento > '2024-07-02'")).remove(QRegularExpression("\\.?0+$")));
}

// Entry 30 at 30 days and 31 at "2,5" (two days): the payment dates start after 30/07/2024.
TEST_F(Recebiveis, CarenciasDasEntradas) {
    db->exec("UPDATE cnc_configuracao SET Valor_Config = '30' WHERE Tipo_Config = 30");
    db->exec("UPDATE cnc_configuracao SET Valor_Config = '2,5' WHERE Tipo_Config = 31");
    auto w = buscar(QDate(2024, 1, 1), QDate(2024, 6, 30), "01");
    EXPECT_EQ(w->carenciaVencimento(), 30);
    EXPECT_EQ(w->carenciaVenda(), 2);
    const QList<QStringList> e = esperado(QDate(2024, 1, 1), QDate(2024, 6, 30), 30, 2, "AND adm_codigo_admin = '01'");
    ASSERT_FALSE(e.isEmpty());
    EXPECT_EQ(linhas(w->resultado()), e);
    EXPECT_GT(QDate::fromString(e[0][0], "dd/MM/yyyy"), QDate(2024, 7, 30));
}

// A period without sales: the message, an empty grid, the status blank. Limpar keeps the store
// and sets both dates to today.
TEST_F(Recebiveis, VazioELimpar) {
    auto w = buscar(QDate(2022, 1, 1), QDate(2022, 1, 31), {}, 101);
    EXPECT_EQ(s->texts(), QStringList{"Nenhum Registro foi encontrado!"});
    EXPECT_EQ(painel(*w), "");
    s->clear();
    click(*w, "cmdLimpar");
    EXPECT_EQ(control<QComboBox>(*w, "dcLoja")->currentData().toString(), "101");
    EXPECT_EQ(control<QDateEdit>(*w, "dtpDataInicial")->date(), QDate(2024, 6, 30));
    EXPECT_EQ(control<QDateEdit>(*w, "dtpDataFinal")->date(), QDate(2024, 6, 30));
    EXPECT_EQ(painel(*w), "Total de reg.: 0");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
}

// The export: nine names, the rows as the grid holds them, log row 601023.
TEST_F(Recebiveis, Exportacao) {
    globals::gbLogAtivo = true;
    auto w = buscar(QDate(2024, 1, 1), QDate(2024, 6, 30), "01");
    // The file is written in the Windows code page, as every list export (the weekdays "Sáb").
    QString esperado = "\"DATA_PAG\";\"DIA_SEMANA\";\"VALOR_GERAL\";\"PRAZO_MEDIO\";\"VALOR_JA_OFERTADO\";\"PRAZO_OFERTADO\";"
                       "\"VALOR_DISPONIVEL\";\"PRAZO_DISPONIVEL\";\"VALOR_ACUMULADO\"\r\n";
    const QList<QStringList> linhasGrade = linhas(w->resultado());
    ASSERT_FALSE(linhasGrade.isEmpty());
    for (QStringList l : linhasGrade) {
        for (int i : {2, 4, 6, 8}) l[i].replace('.', ',');
        esperado += "\"" + l.join("\";\"") + "\"\r\n";
    }
    const QString arquivo = pasta.filePath("ofertar.txt");
    EXPECT_EQ(QString::fromLatin1(exportar(*w, arquivo)), QString::fromLatin1(ListExport::toCp1252(esperado)));
    EXPECT_EQ(logTextos(601023), QStringList{"Exportação de Visão de Receb. a Ofertar p/ " + arquivo});
}

// The print through the real engine: the same available amount as the grid's running total.
TEST_F(Recebiveis, ImpressaoNoMotor) {
    auto w = buscar(QDate(2024, 1, 1), QDate(2024, 6, 30), "01");
    const odbc::Recordset rs = w->resultado();
    ASSERT_GT(rs.recordCount(), 0);
    click(*w, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1) << s->texts().join("|").toStdString();
    const QString total = fmt::money(rs.valueAt(rs.recordCount() - 1, 8).value<Amount>());
    EXPECT_TRUE(texto().contains(QRegularExpression("Total geral\\t[^\\n]*\\t" + QRegularExpression::escape(total) + "\\n")))
        << total.toStdString() << "\n" << texto().toStdString();
    EXPECT_EQ(logTextos(602045), QStringList{""});
}
