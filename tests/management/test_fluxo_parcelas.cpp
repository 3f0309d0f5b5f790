// The instalment-flow control on the stand-in: the rows of July 2024 against the view's
// instalments (the computed columns and the running balance in Amount arithmetic), the export
// whose recomputed columns equal the grid, and the print through the real engine.
#include "VisoesNoBanco.h"
#include "management/frmVisaoControleFluxoParcelas.h"

namespace {

using management::frmVisaoControleFluxoParcelas;

class FluxoParcelas : public VisoesNoBanco {
protected:
    std::unique_ptr<frmVisaoControleFluxoParcelas> buscar(const QDate& de, const QDate& ate, QVariant admin = {}) {
        auto w = abrir<frmVisaoControleFluxoParcelas>();
        escolher(*w, "dcAdmin", admin);
        control<QDateEdit>(*w, "dtpDataInicial")->setDate(de);
        control<QDateEdit>(*w, "dtpDataFinal")->setDate(ate);
        click(*w, "cmdLocalizar");
        return w;
    }
    QList<QStringList> esperado(const QDate& de, const QDate& ate, const QString& onde) {
        QList<QStringList> r = referencia(
            QString("SELECT to_char(data_pagamento, 'DD/MM/YYYY'), (ARRAY['Seg', 'Ter', 'Qua', 'Qui', 'Sex', 'Sáb', 'Dom'])[extract(isodow FROM data_pagamento)::int], sum(valor_ofertado), "
                    "sum(valor_cancelado), sum(valor_status_1), sum(valor_status_2), sum(receber_adm) FROM "
                    "VW_ANT_CONT_FLUXO_PARCELAS WHERE data_pagamento BETWEEN '%1' AND '%2' %3 GROUP BY data_pagamento "
                    "ORDER BY data_pagamento")
                .arg(de.toString(Qt::ISODate), ate.toString(Qt::ISODate), onde));
        Amount saldo;
        QList<QStringList> e;
        for (const QStringList& l : r) {
            const auto a = [&l](int i) { return Amount::fromDecimalText(l[i]); };
            const Amount aPagar = a(2) - a(3);
            const Amount ted = aPagar - a(4) - a(5);
            Amount ted2 = a(6) - aPagar;
            if (ted2 > Amount()) ted2 = Amount();
            saldo = saldo + a(6) - aPagar - ted2;
            e << QStringList{l[0], l[1], l[2], l[3], aPagar.toDecimalText(), l[4], l[5], ted.toDecimalText(), l[6],
                             aPagar.toDecimalText(), ted2.toDecimalText(), saldo.toDecimalText()};
        }
        return e;
    }
};

}  // namespace

// The second half of 2024: each payment date with its sums, computed columns and balance.
TEST_F(FluxoParcelas, PeriodoContraAView) {
    auto w = buscar(QDate(2024, 7, 1), QDate(2024, 12, 31));
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    const QList<QStringList> e = esperado(QDate(2024, 7, 1), QDate(2024, 12, 31), "");
    ASSERT_GT(e.size(), 3);
    EXPECT_EQ(linhas(w->resultado()), e);
    EXPECT_EQ(painel(*w), "Total de reg.: " + fmt::number(e.size(), 0, true));
    bool cancelado = false;
    for (const QStringList& l : e) cancelado = cancelado || l[3] != "0";
    EXPECT_TRUE(cancelado);
}

// Nothing in the period: the message and a blank status.
TEST_F(FluxoParcelas, PeriodoVazio) {
    auto w = buscar(QDate(2022, 7, 1), QDate(2022, 7, 31));
    EXPECT_EQ(s->texts(), QStringList{"Nenhum Registro foi encontrado!"});
    EXPECT_EQ(painel(*w), "");
}

// The export: "VALOR_TED" twice, the recomputed columns equal to the grid's, line by line;
// a second export right after the first is written as well.
TEST_F(FluxoParcelas, ExportacaoRecalculada) {
    globals::gbLogAtivo = true;
    auto w = buscar(QDate(2024, 7, 1), QDate(2024, 12, 31));
    QByteArray esperado = "\"DATA_VENC_PARC\";\"DIA_SEMANA\";\"FUNDO_CEDIDO_VLR_BRUTO\";\"FUNDO_CEDIDO_VLR_CANCELADO\";"
                          "\"VALOR_A_PAGAR\";\"VALOR_A_PAGAR_COM_MF_CONCILIADO\";\"VALOR_A_PAGAR_SEM_MF_CONCILIADO\";"
                          "\"VALOR_TED\";\"RECEBER_ADM\";\"VALOR_FDIC\";\"VALOR_TED\";\"A_RECEBER_FDIC\"\r\n";
    for (QStringList l : linhas(w->resultado())) {
        for (int i = 2; i < 12; ++i) l[i].replace('.', ',');
        esperado += ("\"" + l.join("\";\"") + "\"\r\n").toUtf8();
    }
    EXPECT_EQ(exportar(*w, pasta.filePath("um.txt")), esperado);
    EXPECT_EQ(exportar(*w, pasta.filePath("dois.txt")), esperado);
    EXPECT_EQ(logTextos(601022).size(), 2);
}

// The print through the real engine: the gross and administrator totals of the grid.
TEST_F(FluxoParcelas, ImpressaoNoMotor) {
    auto w = buscar(QDate(2024, 7, 1), QDate(2024, 12, 31));
    click(*w, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1) << s->texts().join("|").toStdString();
    const odbc::Recordset rs = w->resultado();
    EXPECT_TRUE(texto().contains("Total geral\t" + fmt::money(inquiry::somar(rs, "valor_ofertado")) + "\t" +
                                 fmt::money(inquiry::somar(rs, "valor_cancelado"))))
        << texto().toStdString();
    EXPECT_EQ(logTextos(602044), QStringList{""});
}
