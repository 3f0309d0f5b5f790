// The cash-flow control: its calls and statement as SQL Server receives them, and on the
// stand-in the administrator list (03 and 05 only), the rows of June 2024 against the view with
// the running balance, a period without exports, the export's bytes and the print.
#include "TextosGerenciais.h"
#include "VisoesNoBanco.h"
#include "management/frmVisaoControleFluxo.h"

namespace {

using management::frmVisaoControleFluxo;

// Adds nothing to the shared fixture; the separate type only gives these cases a suite name of
// their own. Statements go to the recording driver, so no database answers here.
class TextosControleFluxo : public textos_gerenciais::Textos {};

class ControleFluxo : public VisoesNoBanco {
protected:
    // Sets every filter before the click, because the search is run by the click. An omitted
    // administrator is an invalid QVariant, which escolher turns into index -1, nothing chosen.
    // Messages raised by the search stay in s for the caller to check.
    std::unique_ptr<frmVisaoControleFluxo> buscar(const QDate& de, const QDate& ate, QVariant admin = {}) {
        auto w = abrir<frmVisaoControleFluxo>();
        escolher(*w, "dcAdmin", admin);
        control<QDateEdit>(*w, "dtpDataInicial")->setDate(de);
        control<QDateEdit>(*w, "dtpDataFinal")->setDate(ate);
        click(*w, "cmdLocalizar");
        return w;
    }
};

}  // namespace

TEST_F(TextosControleFluxo, ChamadasEConsulta) {
    // The fixture's answer is copied into the capture before the new function replaces it, so
    // every other statement still gets its usual reply. Calling rec->answer from inside the lambda
    // instead would call the lambda itself without end.
    rec->answer = [resposta = rec->answer](const QString& t, const QList<QVariant>& v) {
        odbc::ExecResult r;
        if (t.startsWith("CNC_CONS_AEXP_POR_DATA")) {
            // The two sequence numbers come back as IN (12,15) in both the search and the print
            // below.
            r.recordset = makeRecordset({"AExp_Sequencial"}, QList<QVariantList>{{12}, {15}});
            return r;
        }
        return resposta(t, v);
    };
    // The connection must be set before the window is made: base also resets the modDralo state.
    base(textos_gerenciais::kSql);
    frmVisaoControleFluxo w;
    preparar(w, {.admin = true});
    w.findChild<QDateEdit*>("dtpDataInicial")->setDate(QDate(2024, 6, 1));
    w.findChild<QDateEdit*>("dtpDataFinal")->setDate(QDate(2024, 6, 30));
    // The grouping includes aexp_sequencial although it is not selected, so two exports of the
    // same date stay two rows. consultas keeps SELECT statements alone, which is why the procedure
    // call is looked for separately.
    EXPECT_EQ(consultas(w, "cmdLocalizar"),
              QStringList{"       SELECT a.data_exportacao, DATENAME(WEEKDAY, a.data_exportacao) as Dia_Semana     , "
                          "sum(a.valor_oferecido) as valor_oferecido, sum(a.valor_fdic) as valor_fdic, "
                          "sum(a.valor_fdic_canceladas) as valor_fdic_canceladas, sum(a.valor_fdic_pag_normal) as "
                          "valor_fdic_pag_normal  from VW_ANT_CONTROLE_FLUXO a WHERE a.adm_codigo_admin = '01' AND "
                          "(a.aexp_sequencial in (12,15) AND a.arqs_nome_exportacao = '') GROUP BY a.data_exportacao, "
                          "a.aexp_sequencial, a.adm_codigo_admin ORDER BY a.data_exportacao"});
    // consultas empties the recorder before its click and not after, so the call made by that
    // search is still here.
    EXPECT_TRUE(rec->executed().contains("CNC_CONS_AEXP_POR_DATA  '', '01/06/2024', '30/06/2024'"))
        << rec->executed().join("\n").toStdString();
    // operacao returns the first operation with a given name, so older ones have to go before the
    // print.
    ops->clear();
    click(w, "cmdImprime");
    // The print has no alias: its restriction is qualified by the view's full name where the
    // search writes a.
    EXPECT_EQ(operacao("sqlQuery"), "SELECT data_exportacao, aexp_sequencial, arqs_nome_exportacao, adm_codigo_admin, "
                                    "sum(valor_oferecido) AS valor_oferecido, sum(valor_fdic) AS valor_fdic, "
                                    "sum(valor_fdic_canceladas) AS valor_fdic_canceladas, sum(valor_fdic_pag_normal) AS "
                                    "valor_fdic_pag_normal FROM VW_ANT_CONTROLE_FLUXO WHERE VW_ANT_CONTROLE_FLUXO.Adm_Codigo_Admin = '01' AND "
                                    "(AExp_Sequencial IN (12,15) And ArqS_Nome_Exportacao = '') GROUP BY data_exportacao, "
                                    "aexp_sequencial, arqs_nome_exportacao, adm_codigo_admin");
    EXPECT_TRUE(operacao("reportFileName").endsWith("REL_CR_CONTROLE_FLUXO_SQL.rpt"));
}

// The list offers 03 and 05 alone, of the user's administrators; the export name comes from
// the registry.
TEST_F(ControleFluxo, ListaEExportacao) {
    struct Caso { const char* usuario; QStringList codigos; };
    // The user is set before the window opens, since the list is read as opening left it. Consulta
    // gets 03 without 05, and Operador an empty list.
    for (const Caso& caso : {Caso{"Admin", {"03", "05"}}, Caso{"Consulta", {"03"}}, Caso{"Operador", {}}}) {
        SCOPED_TRACE(caso.usuario);
        globals::gsUsuario = caso.usuario;
        auto w = abrir<frmVisaoControleFluxo>();
        auto* c = control<QComboBox>(*w, "dcAdmin");
        QStringList codigos;
        for (int i = 0; i < c->count(); ++i) codigos << c->itemData(i).toString();
        // Sorted because the order of the items is not what this case checks.
        codigos.sort();
        EXPECT_EQ(codigos, caso.codigos);
        EXPECT_EQ(w->nomeExportacao(), "ANTECIPACAO");
    }
}

// June 2024: the rows of the program's exports in date order, the derived columns and the
// running balance against the view.
TEST_F(ControleFluxo, JunhoContraAView) {
    // Needed for the log rows of the export and the print, checked at the end.
    globals::gbLogAtivo = true;
    auto w = buscar(QDate(2024, 6, 1), QDate(2024, 6, 30));
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    // The upper bound is the first of July, exclusive, so an export at any hour of 30 June counts.
    // isodow runs from 1 for Monday to 7 for Sunday, which matches PostgreSQL arrays starting at
    // 1.
    const QList<QStringList> r = referencia(
        "SELECT to_char(data_exportacao, 'DD/MM/YYYY'), (ARRAY['Seg', 'Ter', 'Qua', 'Qui', 'Sex', 'Sáb', 'Dom'])[extract(isodow FROM data_exportacao)::int], sum(valor_oferecido), sum(valor_fdic), "
        "sum(valor_fdic_canceladas), sum(valor_fdic_pag_normal) FROM VW_ANT_CONTROLE_FLUXO WHERE arqs_nome_exportacao = 'ANTECIPACAO' "
        "AND data_exportacao >= '2024-06-01' AND data_exportacao < '2024-07-01' "
        "GROUP BY data_exportacao, aexp_sequencial, adm_codigo_admin ORDER BY data_exportacao");
    // Keeps the comparison from passing on an empty or tiny period.
    ASSERT_GT(r.size(), 3);
    QList<QStringList> e;
    Amount saldo;
    for (const QStringList& l : r) {
        const auto a = [&l](int i) { return Amount::fromDecimalText(l[i]); };
        // Columns 3 and 4 both lower the balance, and column 4 is shown a second time as the
        // seventh value. With 1000, 100 and 300 in columns 3, 4 and 5, the eighth value is 1000 -
        // 100 - 300 = 600 and the balance falls by 1100.
        saldo = saldo - a(3) - a(4);
        e << QStringList{l[0], l[1], l[2], l[3], l[4], l[5], l[4], (a(3) - a(4) - a(5)).toDecimalText(), saldo.toDecimalText()};
    }
    const QString saldoFinal = saldo.toDecimalText();
    // Rows of one export moment come in the database's order: compare them without the
    // running balance, as sets; the balance of the last row is the whole sum.
    QList<QStringList> g = linhas(w->resultado());
    for (QList<QStringList>* l : {&g, &e})
        for (QStringList& x : *l) x.removeLast();
    std::sort(g.begin(), g.end());
    std::sort(e.begin(), e.end());
    EXPECT_EQ(g, e);
    // The result is read again because g has lost its last column.
    EXPECT_EQ(linhas(w->resultado()).last().last(), saldoFinal);
    EXPECT_EQ(painel(*w), "Total de reg.: " + QString::number(r.size()));
    const QString arquivo = pasta.filePath("fluxo.txt");
    const QByteArray bytes = exportar(*w, arquivo);
    EXPECT_TRUE(bytes.startsWith("\"DATA_EXPORTACAO\";\"DIA_SEMANA\";\"VALOR_OFERECIDO\";\"VALOR_A_PAGAR_ADM_FDIC\";"
                                 "\"VALOR_A_PAGAR_ADM_CANCELADOS\";\"PAGTO_NORMAL\";\"PAGTO_FDIC_CANCELADO\";"
                                 "\"PAGTO_FDIC_PAGO_TED\";\"SALDO_ACUMULADO\"\r\n")) << bytes.left(200).toStdString();
    // The file writes a decimal comma, so a balance of -1234.5 ends the last line as "-1234,5".
    // The replacement works on a temporary text and leaves saldo as it was.
    EXPECT_TRUE(bytes.endsWith(";\"" + saldo.toDecimalText().replace('.', ',').toUtf8() + "\"\r\n"));
    EXPECT_EQ(logTextos(601021), QStringList{"Exportação de Visão Cont. Fluxo p/ " + arquivo});
    click(*w, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1) << s->texts().join("|").toStdString();
    // The printed total is checked against the sum of the grid's own rows, already matched to the
    // view above.
    EXPECT_TRUE(texto().contains("Total geral\t" + fmt::money(inquiry::somar(w->resultado(), "valor_oferecido"))))
        << texto().toStdString();
    // A list holding one empty text, not an empty list: the print leaves exactly one log row, with
    // no text.
    EXPECT_EQ(logTextos(602043), QStringList{""});
}

// No export in the period: the message and a blank status.
TEST_F(ControleFluxo, SemExportacoes) {
    // The list compared below has one element, so the message must appear once and alone.
    auto w = buscar(QDate(2022, 6, 1), QDate(2022, 6, 30));
    EXPECT_EQ(s->texts(), QStringList{"Nenhum Registro foi encontrado!"});
    EXPECT_EQ(painel(*w), "");
}
