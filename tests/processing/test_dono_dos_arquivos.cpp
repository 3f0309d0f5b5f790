// A user other than "Admin" over the files of the processing: the queue, the scheduled runs, the
// input interfaces and an exported file's undo each act on his origins' and his stores' rows
// only, whatever the list showed when it was read. RESTRITO holds administrator 02 and store
// 105; the demo's origins V2 and F2 are administrator 02's, V1 and F1 administrator 01's, and
// the stores' own origins (PD, TE, B1 to B3) the company's.
#include "processing/frmAjustaFila.h"
#include "processing/frmArqExportados_Det.h"
#include "processing/frmConsProc.h"
#include "processing/frmFilaProcessamento.h"
#include "processing/frmIntEntrada.h"
#include "forms/ResultGrid.h"
#include "shell/SessaoShell.h"
#include "support/UsuariosRestritos.h"

#include <QLineEdit>

namespace {

class DonoDosArquivos : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        db->exec(usuarios_restritos::kSql);
        globals::gsSistema = "Zel";
        globals::gsUsuario = "RESTRITO";
    }
    template <class W>
    static ResultGrid* lista(W& w) { return w.template findChild<ResultGrid*>(); }
    // A column of a list's rows, in their order.
    template <class W>
    static QStringList coluna(W& w, const char* nome) {
        const odbc::Recordset rs = lista(w)->recordset();
        QStringList r;
        for (int i = 0; i < rs.recordCount(); ++i) r << rs.valueAt(i, rs.indexOf(nome)).toString().trimmed();
        return r;
    }
    QString fila() {
        return valor("SELECT string_agg(Or_Codigo || ':' || Fila_Ordem, ',' ORDER BY Fila_Sequencial) FROM CNC_FILA_PROCESSAMENTO");
    }
};

}  // namespace

// The queue lists his origins' files and the company's; Limpar removes those and leaves
// administrator 01's four files as they were.
TEST_F(DonoDosArquivos, FilaDeleEDaEmpresa) {
    frmFilaProcessamento w;
    w.show();
    EXPECT_EQ(coluna(w, "Or_Codigo"), QStringList({"PD", "V2", "B3", "TE", "PD", "V2", "B3", "TE"}));
    s->answer(ui::vbYes);
    click(w, "cmdLimpar");
    EXPECT_EQ(valor("SELECT string_agg(Or_Codigo, ',' ORDER BY Fila_Sequencial) FROM CNC_FILA_PROCESSAMENTO"), "V1,F1,V1,F1");
    EXPECT_EQ(s->last().text, "Fila atualizada com sucesso!");
    EXPECT_EQ(lista(w)->rowCount(), 0);
}

// A move that shifts a file of another administrator's origin is refused naming him and changes
// nothing; one among his and the company's files goes through.
TEST_F(DonoDosArquivos, OrdemSoEntreOsSeus) {
    const QString antes = fila();
    frmFilaProcessamento w;
    w.show();
    const auto mover = [&](int linha, const QString& nova) {
        lista(w)->setCurrentRow(linha);
        s->onModal([&](QWidget& d) {
            type(d, "txtOrdem", nova);
            click(d, "cmdSalvar");
        });
        click(w, "cmdSelecionar");
    };
    s->clear();
    mover(1, "5");   // V2 at 3 to 5: F1 (4) moves
    EXPECT_EQ(s->texts(), QStringList({"Esta operação alcança dados de uma Administradora que não é sua. A ordem não foi alterada."}));
    EXPECT_EQ(fila(), antes);
    s->clear();
    mover(2, "6");   // B3 at 5 to 6, over TE
    EXPECT_EQ(s->texts(), QStringList({"O Registro foi alterado com sucesso!"}));
    EXPECT_NE(fila(), antes);
}

// The base renumbers the whole queue: once the processor took the first file, a move among his
// own files (B3 at 5 to 6) shifts every file after the gap, administrator 01's among them, and
// is refused naming him, nothing changed; Admin's same move goes and closes the gap.
TEST_F(DonoDosArquivos, OrdemRenumeraAFilaToda) {
    db->exec("DELETE FROM CNC_FILA_PROCESSAMENTO WHERE Fila_Ordem = 1");
    const QString antes = fila();
    const auto mover = [&](const char* usuario, const QString& nova) {
        globals::gsUsuario = usuario;
        frmFilaProcessamento w;
        w.show();
        const int linha = static_cast<int>(coluna(w, "Fila_Ordem").indexOf("5"));
        ASSERT_GE(linha, 0);
        lista(w)->setCurrentRow(linha);
        s->clear();
        s->onModal([&](QWidget& d) {
            type(d, "txtOrdem", nova);
            click(d, "cmdSalvar");
        });
        click(w, "cmdSelecionar");
    };
    mover("RESTRITO", "6");
    EXPECT_EQ(s->texts(), QStringList({"Esta operação alcança dados de uma Administradora que não é sua. A ordem não foi alterada."}));
    EXPECT_EQ(fila(), antes);
    mover("Admin", "6");
    EXPECT_EQ(s->texts(), QStringList({"O Registro foi alterado com sucesso!"}));
    EXPECT_EQ(valor("SELECT string_agg(Fila_Ordem::text, ',' ORDER BY Fila_Ordem) FROM CNC_FILA_PROCESSAMENTO"),
              "1,2,3,4,5,6,7,8,9,10,11");
    EXPECT_EQ(valor("SELECT Fila_Ordem FROM CNC_FILA_PROCESSAMENTO WHERE Or_Codigo = 'B3' ORDER BY Fila_Sequencial LIMIT 1"), "6");
}

// Worked out as the base renumbers: the others take 1..n in their order, skipping the new place.
TEST(OrdemDaFila, Renumerados) {
    struct Caso {
        QList<QPair<qint64, qint64>> fila;   // number, order
        qint16 nova;
        qint64 sequencial;
        QList<qint64> mudam;
    };
    const QList<Caso> casos = {
        {{{1, 1}, {2, 2}, {3, 3}, {4, 4}}, 3, 2, {3}},            // 2 to 3 over 3
        {{{1, 2}, {2, 3}, {3, 4}, {4, 5}}, 3, 2, {1, 3, 4}},      // a gap at 1 shifts all
        {{{1, 1}, {2, 2}, {3, 3}}, 9, 1, {2, 3}},                 // at most the last
        {{{5, 1}, {2, 1}, {3, 2}}, 3, 3, {5}},                    // ties by number
    };
    for (const Caso& c : casos) {
        odbc::Recordset rs(QList<odbc::Field>{{"Fila_Sequencial"}, {"Fila_Ordem"}});
        for (const auto& [n, o] : c.fila) rs.addRow({n, o});
        QList<qint64> r = frmAjustaFila::renumerados(rs, c.nova, c.sequencial);
        std::sort(r.begin(), r.end());
        EXPECT_EQ(r, c.mudam) << c.nova << " " << c.sequencial;
    }
}

// The scheduled runs list his origins' and the company's; a run whose origin became another
// administrator's after the list was read is not cancelled.
TEST_F(DonoDosArquivos, ProcessadoresDoUsuario) {
    frmConsProc w;
    w.show();
    EXPECT_EQ(coluna(w, "Or_Codigo"), QStringList({"TE", "PD", "V2", "F2", "B1", "B2"}));
    db->exec("UPDATE cnc_origem_arquivo SET Adm_Codigo_Admin = '01' WHERE Or_Codigo = 'F2'");
    lista(w)->setCurrentRow(3);
    s->clear();
    click(w, "cmdCancelar");
    EXPECT_EQ(s->texts(), QStringList({"Esta operação alcança dados de uma Administradora que não é sua. Nada foi cancelado."}));
    EXPECT_EQ(valor("SELECT Atv_Status FROM cnc_exec_proc WHERE Or_Codigo = 'F2'"), "0");
}

// The input interfaces list no origin of another administrator and schedule his own and the
// company's; one that stopped being his after the list was read is not scheduled.
TEST_F(DonoDosArquivos, InterfacesDeEntrada) {
    frmIntEntrada w;
    w.show();
    const QStringList origens = coluna(w, "Or_Codigo");
    EXPECT_TRUE(origens.contains("V2") && origens.contains("PD"));
    for (const char* alheia : {"V1", "F1", "F3", "V7"}) EXPECT_FALSE(origens.contains(alheia)) << alheia;
    // His origin and the company's are scheduled, each a row of its own and nothing else.
    for (const char* dele : {"V2", "PD"}) {
        const QString todas = valor("SELECT count(*) FROM cnc_exec_proc");
        const QString suas = valor(QString("SELECT count(*) FROM cnc_exec_proc WHERE Or_Codigo = '%1'").arg(dele));
        lista(w)->setCurrentRow(static_cast<int>(origens.indexOf(dele)));
        s->clear();
        click(w, "cmdExecutar");
        EXPECT_EQ(s->texts(), QStringList({"Processamento agendado com sucesso!"})) << dele;
        EXPECT_EQ(valor(QString("SELECT count(*) FROM cnc_exec_proc WHERE Or_Codigo = '%1'").arg(dele)).toInt(), suas.toInt() + 1);
        EXPECT_EQ(valor("SELECT count(*) FROM cnc_exec_proc").toInt(), todas.toInt() + 1);
    }
    const QString antes = valor("SELECT count(*) FROM cnc_exec_proc");
    db->exec("UPDATE cnc_origem_arquivo SET Adm_Codigo_Admin = '01' WHERE Or_Codigo = 'V2'");
    lista(w)->setCurrentRow(static_cast<int>(origens.indexOf("V2")));
    s->clear();
    click(w, "cmdExecutar");
    EXPECT_EQ(s->texts(), QStringList({"Esta operação alcança dados de uma Administradora que não é sua. Nada foi agendado."}));
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_exec_proc"), antes);
}

// Undoing an exported file that carried rows of other administrators and stores is refused,
// naming them; nothing is flagged again.
TEST_F(DonoDosArquivos, DesfazerSoDoQueEDele) {
    const QString flags = "SELECT md5(string_agg(coalesce(CSint_Flag_Exportado, 0)::text, ',' ORDER BY conc_nsu_admin, "
                          "Adm_Codigo_Admin, Conc_Data_Transacao)) FROM cnc_concil_transacao";
    const QString antes = valor(flags);
    s->answer(ui::vbYes);
    s->onModal([&](QWidget& d) { click(d, "cmdDesfazFlagExportacao"); });
    frmArqExportados_Det::mostrar(inquiry::ChaveArqExportado{"CONTABIL", 1}, nullptr);
    ASSERT_FALSE(s->texts().isEmpty());
    EXPECT_EQ(s->last().text, "Esta operação alcança dados de 6 Administradoras que não são suas, e de 4 "
                              "Lojas que não são suas. A exportação não foi desfeita.");
    EXPECT_EQ(valor(flags), antes);
    EXPECT_EQ(valor("SELECT coalesce(AExp_Usu_Desfaz_Flag, '') FROM cnc_arquivos_exportados "
                    "WHERE ArqS_Nome_Exportacao = 'CONTABIL' AND AExp_Sequencial = 1"),
              "");
}
