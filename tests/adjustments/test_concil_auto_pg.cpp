// "Concil. Au&t." of the adjustment list on the stand-in, over the demo chargebacks of RV
// CB0620A: which adjustments take their transaction's future-event reconciliation, the outcome
// messages, a refused item that leaves its adjustment pending and the others updated, and a
// second run that finds nothing to do and writes no duplicate.
#include "adjustments/frmAjustes.h"
#include "shell/SessaoShell.h"
#include "support/OutraSessao.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

class ConcilAuto : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    odbc::Recordset listaCB0620A() {
        return consulta("SELECT aj.* FROM VW_AJUSTES_GRID aj WHERE Aj_Numero_RV = 'CB0620A' ORDER BY Aj_Identificador");
    }
    QString status(const char* identificador) {
        return valor(QString("SELECT coalesce(Aj_Conc_Admin_Mov_Financ, 'nulo') FROM cnc_ajustes WHERE Aj_Identificador = '%1'")
                         .arg(identificador));
    }
    QString idEF(int nsu) {
        return valor(QString("SELECT cman_id_conciliacao FROM cnc_concil_manual_trans WHERE conc_nsu_admin = %1").arg(nsu));
    }
    QString itens(const QString& id) {
        return valor("SELECT string_agg(Aj_Identificador, ',' ORDER BY Aj_Identificador) FROM cnc_concil_manual_ajustes "
                     "WHERE cman_id_conciliacao = " + id);
    }
};

// The answer of a run that wrote 'n' adjustments.
QString atualizados(int n) {
    return "Atualização realizada: " + (n == 1 ? QString("1 ajuste foi conciliado.") : QString("%1 ajustes foram conciliados.").arg(n)) +
           "\r\rPara atualizar as informações do grid, refaça a consulta.";
}
const QString kNenhum = "Nenhum ajuste foi modificado.\r\rÉ necessário existir uma transação correspondente ao Ajuste com o "
                        "status de Evento Futuro conciliado, e o Ajuste deve ter o status MF como Não conciliado.";

}  // namespace

// The pending adjustments (two blanks, Null, or the empty text) whose transaction's EF was
// reconciled by hand with the status it still has, under an id other than 0, take that status
// and join that id; "CM", a changed EF status, id 0 and a transaction without an EF
// reconciliation are left alone. The bar runs and hides; the list keeps its rows.
TEST_F(ConcilAuto, CasosDaParte) {
    odbc::Recordset rs = listaCB0620A();
    ASSERT_EQ(rs.recordCount(), 8);
    // The list holds the empty text where the base holds two blanks.
    rs.moveFirst();
    rs.find("Aj_Identificador = 'CB9902004'");
    rs.setValue("Aj_Conc_Admin_Mov_Financ", "");
    db->exec("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Evt_Fut = 'CB' WHERE conc_nsu_admin = 9902004");
    frmAjustes lista(rs, Amount());
    lista.show();
    auto* barra = control<QProgressBar>(lista, "pbConcilAuto");
    int maximo = -1;
    s->answerWith([&](const ui::Message&) {
        maximo = barra->isVisible() ? barra->maximum() * 100 + barra->value() : -1;
        return int(ui::vbOK);
    });
    click(lista, "cConcilAuto");
    EXPECT_EQ(s->texts(), QStringList{atualizados(2)});
    EXPECT_EQ(s->last().title, "ZEL");
    EXPECT_EQ(s->last().icon, ui::vbInformation);
    EXPECT_EQ(maximo, 808);
    EXPECT_FALSE(barra->isVisible());
    const std::pair<const char*, const char*> esperado[] = {
        {"CB9902001A", "CB"}, {"CB9902001B", "CB"}, {"CB9902001C", "CM"}, {"CB9902002", ""},
        {"CB9902003", ""},    {"CB9902004", ""},    {"CB9902005", "CB"},  {"CB9902006", "CM"},
    };
    for (const auto& [id, st] : esperado) EXPECT_EQ(status(id), st) << id;
    EXPECT_EQ(itens(idEF(9902001)), "CB9902001A,CB9902001B");
    EXPECT_EQ(itens(idEF(9902002)), "");
    EXPECT_EQ(itens("0"), "");
    // The list is not re-read: its export would write the old statuses, so it is off, and the
    // list says why; a second run stays offered (it skips what this one did).
    EXPECT_EQ(lista.resultado().recordCount(), 8);
    EXPECT_FALSE(control<QPushButton>(lista, "cmdExporta")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(lista, "cConcilAuto")->isEnabled());
    EXPECT_TRUE(control<QLabel>(lista, "lblAviso")->isVisibleTo(&lista));
    EXPECT_EQ(control<QLabel>(lista, "lblAviso")->text(),
              "Exportar desativado: a lista ainda mostra os status de antes da conciliação automática. Refaça a "
              "consulta para usá-lo.");

    // A second run from the same list: nothing is modified, nothing is written twice.
    s->clear();
    click(lista, "cConcilAuto");
    EXPECT_EQ(s->texts(), QStringList{kNenhum});
    EXPECT_EQ(itens(idEF(9902001)), "CB9902001A,CB9902001B");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_concil_manual_ajustes"),
              valor("SELECT count(DISTINCT (cman_id_conciliacao, Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, "
                    "PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador)) FROM cnc_concil_manual_ajustes"));
    // A new inquiry finds them reconciled.
    frmAjustes outra(listaCB0620A(), Amount());
    outra.show();
    s->clear();
    click(outra, "cConcilAuto");
    EXPECT_EQ(s->texts(), QStringList{kNenhum});
    // Nothing changed: its export stays on.
    EXPECT_TRUE(control<QPushButton>(outra, "cmdExporta")->isEnabled());
    EXPECT_FALSE(control<QLabel>(outra, "lblAviso")->isVisibleTo(&outra));
}

// A refused item stops the run there, its status update rolled back, and nothing after it is
// read or written. One box answers: refused at the first, the manual-reconciliation error box;
// refused after one was written, how many were, from which adjustment none was, and the
// procedure's own message, never "Atualização realizada." nor "cancelada".
TEST_F(ConcilAuto, ItemRecusadoParaACorrida) {
    struct Caso {
        const char* recusado;
        const char* statusA;
        const char* statusB;
        const char* inicio;   // of the box's text
    };
    const Caso casos[] = {
        {"CB9902001A", "", "nulo", "Ocorreu o seguinte erro ao realizar conciliação manual. Atualização cancelada.\r\rErro ("},
        {"CB9902001B", "CB", "nulo",
         "1 ajuste foi conciliado; o ajuste CB9902001B e os seguintes não foram conciliados.\r\rErro ("},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recusado);
        db->exec("DELETE FROM cnc_concil_manual_ajustes WHERE Aj_Identificador IN ('CB9902001A', 'CB9902001B')");
        db->exec("UPDATE cnc_ajustes SET Aj_Conc_Admin_Mov_Financ = NULL WHERE Aj_Identificador IN ('CB9902001A', "
                 "'CB9902001B', 'CB9902005')");
        db->exec("UPDATE cnc_ajustes SET Aj_Conc_Admin_Mov_Financ = '  ' WHERE Aj_Identificador = 'CB9902001A'");
        const QString id = idEF(9902001);
        db->exec("INSERT INTO cnc_concil_manual_ajustes VALUES (" + id + ", '01', 'CB0620A', '2024-06-20', '2024-07-01', "
                 "101, '" + c.recusado + "')");
        s->clear();
        frmAjustes lista(listaCB0620A(), Amount());
        lista.show();
        click(lista, "cConcilAuto");
        ASSERT_EQ(s->messages().size(), 1) << s->texts().join("|").toStdString();
        EXPECT_EQ(s->last().title, "Erro");
        EXPECT_EQ(s->last().icon, ui::vbCritical);
        EXPECT_TRUE(s->last().text.startsWith(c.inicio)) << s->last().text.toStdString();
        EXPECT_TRUE(s->last().text.contains("O ajuste já faz parte da conciliação manual")) << s->last().text.toStdString();
        EXPECT_EQ(s->last().text.count("Erro ("), 1) << s->last().text.toStdString();
        EXPECT_EQ(status("CB9902001A"), c.statusA);
        EXPECT_EQ(status("CB9902001B"), c.statusB);
        // The adjustment after the refusal, pending as well, is neither read nor written.
        EXPECT_EQ(status("CB9902005"), "nulo");
        EXPECT_FALSE(control<QProgressBar>(lista, "pbConcilAuto")->isVisible());
    }
}

// An adjustment booked on another store than its sale still finds the sale: the lookup takes
// the transaction's first row, whatever its store.
TEST_F(ConcilAuto, AjusteDeOutraLojaAchaAVenda) {
    db->exec("UPDATE cnc_ajustes SET Loj_Numero_Loja = 102 WHERE Aj_Identificador = 'CB9902001B'");
    frmAjustes lista(listaCB0620A(), Amount());
    lista.show();
    click(lista, "cConcilAuto");
    EXPECT_EQ(s->texts(), QStringList{atualizados(2)});
    EXPECT_EQ(status("CB9902001A"), "CB");
    EXPECT_EQ(status("CB9902001B"), "CB");
    EXPECT_EQ(itens(idEF(9902001)), "CB9902001A,CB9902001B");
}

// A profile without the list's manual reconciliation (CONSULTA) is refused as "&Conciliar"
// refuses it, before the list is looked at: nothing is written, no bar shows.
TEST_F(ConcilAuto, PerfilSemConciliacaoERecusado) {
    globals::gsUsuario = "CONSULTA";
    const QString antes = valor("SELECT string_agg(coalesce(Aj_Conc_Admin_Mov_Financ, 'nulo'), ',' ORDER BY "
                                "Aj_Identificador) FROM cnc_ajustes");
    for (odbc::Recordset rs : {listaCB0620A(), consulta("SELECT aj.* FROM VW_AJUSTES_GRID aj WHERE false")}) {
        s->clear();
        frmAjustes lista(rs, Amount());
        lista.show();
        click(lista, "cConcilAuto");
        EXPECT_EQ(s->texts(), QStringList{"Seu perfil não está autorizado à acessar a tela de conciliações manuais!"});
        EXPECT_EQ(s->last().title, "Atenção");
        EXPECT_EQ(s->last().icon, ui::vbExclamation);
        EXPECT_FALSE(control<QProgressBar>(lista, "pbConcilAuto")->isVisible());
    }
    EXPECT_EQ(valor("SELECT string_agg(coalesce(Aj_Conc_Admin_Mov_Financ, 'nulo'), ',' ORDER BY Aj_Identificador) "
                    "FROM cnc_ajustes"),
              antes);
    EXPECT_EQ(itens(idEF(9902001)), "");
}

// An empty list: the message and no bar.
TEST_F(ConcilAuto, ListaVazia) {
    frmAjustes lista(consulta("SELECT aj.* FROM VW_AJUSTES_GRID aj WHERE false"), Amount());
    lista.show();
    click(lista, "cConcilAuto");
    EXPECT_EQ(s->texts(), QStringList{"Não há registros de ajustes para realização da Conciliação."});
    EXPECT_EQ(s->last().title, "ZEL");
    EXPECT_FALSE(control<QProgressBar>(lista, "pbConcilAuto")->isVisible());
}

// Pending is what the base holds at the write, not what a list read before: an adjustment
// another user reconciled since is left as he left it and named; a second user's run over the
// same adjustments writes nothing and says so in one box, without an error after it.
TEST_F(ConcilAuto, ListaVelhaLePendenteNaBase) {
    const auto alterado = [](const char* k) {
        return QString("O item %1 foi alterado por outro usuário desde a consulta. Consulte-o novamente.").arg(k);
    };
    const QString id = idEF(9902001);
    frmAjustes primeira(listaCB0620A(), Amount());
    frmAjustes segunda(listaCB0620A(), Amount());
    primeira.show();
    segunda.show();
    db->exec("UPDATE cnc_ajustes SET Aj_Conc_Admin_Mov_Financ = 'DE' WHERE Aj_Identificador = 'CB9902001A'");
    const QString itensAntes = valor("SELECT count(*) FROM cnc_concil_manual_ajustes");

    QTest::mouseClick(control<QPushButton>(primeira, "cConcilAuto"), Qt::LeftButton);
    EXPECT_EQ(s->texts(), QStringList{atualizados(1) + "\r\r" + alterado("CB9902001A")});
    EXPECT_EQ(status("CB9902001A") + status("CB9902001B"), "DECB");
    EXPECT_EQ(itens(id), "CB9902001B");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_concil_manual_ajustes").toInt(), itensAntes.toInt() + 1);

    s->clear();
    QTest::mouseClick(control<QPushButton>(segunda, "cConcilAuto"), Qt::LeftButton);
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, alterado("CB9902001A") + "\r" + alterado("CB9902001B"));
    EXPECT_EQ(s->last().title, "ZEL");
    EXPECT_EQ(status("CB9902001A") + status("CB9902001B"), "DECB");
    EXPECT_EQ(itens(id), "CB9902001B");
}

// What the run decides is read inside its transaction, the sale's row held: another user turns
// the sale's EF DL while he holds an adjustment of it (his write lands at the moment of the run's
// read). Neither adjustment of the sale takes the old header's CB nor joins it, and the user is
// told that nothing was modified.
TEST_F(ConcilAuto, EFDeOutroUsuarioLidoNaTransacao) {
    const QString id = idEF(9902001);
    const QString itensAntes = valor("SELECT count(*) FROM cnc_concil_manual_ajustes WHERE cman_id_conciliacao = " + id);
    frmAjustes lista(listaCB0620A(), Amount());
    lista.show();
    OutraSessao outro(db->connectionString("zel_dados"));
    outro.execute("SELECT Aj_Identificador FROM cnc_ajustes WHERE Aj_Identificador = 'CB9902001A' FOR UPDATE");
    outro.execute("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Evt_Fut = 'DL' WHERE conc_nsu_admin = 9902001");
    outro.confirmarQuandoEsperarem();
    click(lista, "cConcilAuto");
    outro.aguardar();
    EXPECT_EQ(s->texts(), QStringList{kNenhum});
    EXPECT_EQ(status("CB9902001A") + "|" + status("CB9902001B"), "|nulo");
    EXPECT_EQ(itens(id), "");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_concil_manual_ajustes WHERE cman_id_conciliacao = " + id), itensAntes);
    EXPECT_EQ(valor("SELECT CSint_Conc_Admin_Evt_Fut FROM cnc_concil_transacao WHERE conc_nsu_admin = 9902001"), "DL");
}

// A store that left the user's reach after the list was read (OPERADOR keeps LOJA SHOPPING, 102,
// alone): its pending adjustments are named in the answer as not written, never passed over as
// adjustments that do not qualify; nothing of them is written.
TEST_F(ConcilAuto, LojaForaDoAlcanceENomeada) {
    globals::gsUsuario = "OPERADOR";
    const auto base = [this] {
        return valor("SELECT string_agg(Aj_Identificador || ':' || coalesce(Aj_Conc_Admin_Mov_Financ, 'nulo'), ',' ORDER BY "
                     "Aj_Identificador) FROM cnc_ajustes") + '|' + valor("SELECT count(*) FROM cnc_concil_manual_ajustes");
    };
    frmAjustes lista(listaCB0620A(), Amount());
    lista.show();
    db->exec("DELETE FROM cnc_usuario_loja WHERE Usu_Nome_Usuario = 'OPERADOR'; "
             "INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja) VALUES ('OPERADOR', 102)");
    const QString antes = base();
    click(lista, "cConcilAuto");
    ASSERT_EQ(s->messages().size(), 1) << s->texts().join("|").toStdString();
    const QString texto = s->last().text;
    EXPECT_TRUE(texto.startsWith("Os ") && texto.endsWith(" não foram conciliados: são de administradoras ou lojas que "
                                                          "não são mais suas."))
        << texto.toStdString();
    for (const char* id : {"CB9902001A", "CB9902001B"}) EXPECT_TRUE(texto.contains(id)) << id;
    EXPECT_FALSE(texto.contains("CB9902001C")) << "an adjustment already reconciled is not pending";
    EXPECT_EQ(s->last().icon, ui::vbExclamation);
    EXPECT_EQ(base(), antes);
}
