// The position of receivables at a date on the stand-in: the rows of a base date against the
// summary table, the base day's movements with and without a time of day, the total row of an
// empty position, the status panel, two exports in a row with their exact bytes and log rows,
// a failing export, and the print through the real engine.
#include "VisoesNoBanco.h"
#include "management/frmPosicaoContasRecData.h"

#include <QFile>

namespace {

using management::frmPosicaoContasRecData;

class Posicao : public VisoesNoBanco {
protected:
    std::unique_ptr<frmPosicaoContasRecData> buscar(const QDate& base, QVariant admin = {}, bool ajustes = true) {
        auto w = abrir<frmPosicaoContasRecData>();
        escolher(*w, "dcAdmin", admin);
        control<QCheckBox>(*w, "chkAjustes")->setChecked(ajustes);
        control<QDateEdit>(*w, "dtpDataBase")->setDateTime(QDateTime(base, QTime(16, 20)));
        click(*w, "cmdLocalizar");
        return w;
    }
    QList<QStringList> esperado(const QDate& base, const QString& onde) {
        const QString d = base.toString(Qt::ISODate);
        const QString de = QString("FROM cnc_resumo_movimento r JOIN cnc_loja l USING (Loj_Numero_Loja) WHERE "
                                   "r.Res_Data_Mov <= '%1'::timestamp AND r.Res_Data_Pag > '%1' %2").arg(d, onde);
        QList<QStringList> r = referencia(
            "SELECT r.Loj_Numero_Loja::text, l.Loj_Nome_Loja, to_char(r.Res_Data_Mov::date, 'DD/MM/YYYY'), "
            "to_char(r.Res_Data_Pag, 'DD/MM/YYYY'), coalesce(sum(Res_Valor_Bruto), 0), coalesce(sum(Res_Valor_Bruto), 0) - "
            "coalesce(sum(Res_Valor_Liquido), 0), coalesce(sum(Res_Valor_Ajuste), 0), coalesce(sum(Res_Valor_Liquido), 0) + "
            "coalesce(sum(Res_Valor_Ajuste), 0) " + de + " GROUP BY 1, 2, 3, 4, r.Loj_Numero_Loja, r.Res_Data_Mov::date, "
            "r.Res_Data_Pag ORDER BY r.Loj_Numero_Loja, r.Res_Data_Mov::date, r.Res_Data_Pag");
        r += referencia("SELECT '0', 'Total: ', '', '', coalesce(sum(Res_Valor_Bruto), 0), coalesce(sum(Res_Valor_Bruto), 0) - "
                        "coalesce(sum(Res_Valor_Liquido), 0), coalesce(sum(Res_Valor_Ajuste), 0), "
                        "coalesce(sum(Res_Valor_Liquido), 0) + coalesce(sum(Res_Valor_Ajuste), 0) " + de);
        return r;
    }
};

}  // namespace

// Admin on 15/03/2024: the groups and the total row to the cent; the picker's time changes
// nothing; the status counts the total row too.
TEST_F(Posicao, DataBaseContraOResumo) {
    auto w = buscar(QDate(2024, 3, 15));
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    const QList<QStringList> e = esperado(QDate(2024, 3, 15), "");
    ASSERT_GT(e.size(), 10);
    EXPECT_EQ(linhas(w->resultado()), e);
    EXPECT_EQ(painel(*w), "Total de reg.: " + fmt::number(e.size(), 0, true));
}

// The base day itself: a movement at midnight is in the position, one at 10:30 is not; without
// adjustments only type 0 counts.
TEST_F(Posicao, DiaBaseComESemHora) {
    const QString dia = valor("SELECT min(Res_Data_Mov::date) FROM cnc_resumo_movimento WHERE Res_Data_Mov::time = '10:30' "
                              "AND Res_Data_Mov >= '2024-03-01'");
    const QDate base = QDate::fromString(dia, Qt::ISODate);
    ASSERT_TRUE(base.isValid());
    auto w = buscar(base, "01", false);
    const QList<QStringList> e = esperado(base, "AND r.Adm_Codigo_Admin = '01' AND r.Res_Tipo = 0");
    EXPECT_EQ(linhas(w->resultado()), e);
    for (const QStringList& l : e) EXPECT_NE(l[2], base.toString("dd/MM/yyyy"));
    ASSERT_GT(valor(QString("SELECT count(*) FROM cnc_resumo_movimento WHERE Res_Data_Mov = '%1 10:30' AND Adm_Codigo_Admin = "
                            "'01'").arg(dia)).toInt(), 0);
}

// Nothing open: the total row alone, zeros, no message, the status blank; its export holds the
// header and the total line.
TEST_F(Posicao, PosicaoVaziaEExportacao) {
    globals::gbLogAtivo = true;
    auto w = buscar(QDate(2022, 1, 10));
    EXPECT_EQ(linhas(w->resultado()), (QList<QStringList>{{"0", "Total: ", "", "", "0", "0", "0", "0"}}));
    EXPECT_EQ(painel(*w), "");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    const QString arquivo = pasta.filePath("vazia.txt");
    EXPECT_EQ(exportar(*w, arquivo), "\"LOJA\";\"NOME_LOJA\";\"DATA_MOV\";\"DATA_PAG\";\"VALOR\";\"TARIFA\";\"AJUSTE\";\"LIQUIDO\"\r\n"
                                     "\"0\";\"Total: \";\"\";\"\";\"0\";\"0\";\"0\";\"0\"\r\n");
}

// Two exports in a row are both written, byte for byte the result (untrimmed, decimal comma,
// no trailing zeros), each with its log row; an export to a folder that does not exist gives
// its message and keeps its log row.
TEST_F(Posicao, DuasExportacoesEUmaFalha) {
    globals::gbLogAtivo = true;
    auto w = buscar(QDate(2024, 3, 15), "06");
    const odbc::Recordset rs = w->resultado();
    QByteArray esperado = "\"LOJA\";\"NOME_LOJA\";\"DATA_MOV\";\"DATA_PAG\";\"VALOR\";\"TARIFA\";\"AJUSTE\";\"LIQUIDO\"\r\n";
    for (const QStringList& l : linhas(rs)) {
        QStringList v = l;
        for (int i = 4; i < 8; ++i) v[i].replace('.', ',');
        esperado += ("\"" + v.join("\";\"") + "\"\r\n").toLatin1();
    }
    const QString a1 = pasta.filePath("um.txt"), a2 = pasta.filePath("dois.txt");
    EXPECT_EQ(exportar(*w, a1), esperado);
    EXPECT_EQ(s->last().text, "Exportação concluída!");
    EXPECT_EQ(exportar(*w, a2), esperado);
    const QString falha = pasta.filePath("nao/existe.txt");
    EXPECT_EQ(exportar(*w, falha), "<nenhum>");
    EXPECT_TRUE(s->last().text.startsWith("Diretório\\arquivo não disponível.")) << s->last().text.toStdString();
    const QString t = "Exportação da Pos.Contas Rec.Por Data p/ ";
    EXPECT_EQ(logTextos(601015), (QStringList{t + a1, t + a2, t + falha}));
}

// Export before a search and after Limpar: "Nenhum registro selecionado!" and no dialog.
TEST_F(Posicao, ExportarSemResultado) {
    auto w = abrir<frmPosicaoContasRecData>();
    click(*w, "cmdExportar");
    EXPECT_EQ(s->texts(), QStringList{"Nenhum registro selecionado!"});
    click(*w, "cmdLocalizar");
    click(*w, "cmdLimpar");
    EXPECT_EQ(painel(*w), "Total de reg.: 0");
    s->clear();
    click(*w, "cmdExportar");
    EXPECT_EQ(s->texts(), QStringList{"Nenhum registro selecionado!"});
}

// The print through the real engine: its totals are the grid's total row.
TEST_F(Posicao, ImpressaoNoMotor) {
    auto w = buscar(QDate(2024, 3, 15), "03");
    click(*w, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1) << s->texts().join("|").toStdString();
    const odbc::Recordset rs = w->resultado();
    const int u = rs.recordCount() - 1;
    QStringList totais;
    for (int c = 4; c < 8; ++c) totais << fmt::money(rs.valueAt(u, c).value<Amount>());
    EXPECT_TRUE(texto().contains("Total:\t" + totais.join("\t"))) << texto().toStdString();
    EXPECT_EQ(logTextos(602018), QStringList{""});
}
