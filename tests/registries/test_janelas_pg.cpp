// The processing windows on the stand-in, driven through their named controls: a window added
// (equal times refused and cleared, overlapping ones saved), located by both times and through
// the list, changed and deleted; one blank time refused before any read; Salvar's checks in
// order; every statement on the access-control base, also when it is a database of its own;
// the insert and the change as SQL Server receives them.
#include "support/ChaveDosTestes.h"
#include "TextosSqlServer.h"
#include "Registros.h"
#include "data_access/modDralo.h"
#include "platform/ui/MsgBox.h"
#include "support/RecordingDriver.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QTableView>
#include <QTest>

namespace {

// Fixture for the processing window tests. Its helpers tick boxes, read times as displayed and
// fold table rows into one text, so a single comparison covers times, days and user. The tests
// count on three starting windows: 01:00-05:30, 06:00-12:00 and 12:30-13:00.
class Janelas : public Registros {
protected:
    static void marcar(QWidget& w, const QString& nome, bool sim) { control<QAbstractButton>(w, nome)->setChecked(sim); }
    // Takes displayText, not text, because an input mask's blanks appear only there: an empty box
    // reads "__:__".
    static QString hora(QWidget& w, const QString& nome) { return control<QLineEdit>(w, nome)->displayText(); }
    // Gives one entry per row, sorted by both times, as times, the seven day letters from Monday
    // to Sunday, then the user: "01:00-06:00:SSSSSSN:Admin" is a window off on Sundays only. The
    // user is coalesced because a null would turn the whole entry null and string_agg would skip
    // it. No rows give "<nenhuma>". The condition is pasted into the SQL as it stands.
    QString linhas(const QString& where = "true") {
        return valor("SELECT coalesce(string_agg(to_char(JANELA_HORA_INICIAL, 'HH24:MI') || '-' || "
                     "to_char(JANELA_HORA_FINAL, 'HH24:MI') || ':' || JANELA_SEGUNDA || JANELA_TERCA || JANELA_QUARTA || "
                     "JANELA_QUINTA || JANELA_SEXTA || JANELA_SABADO || JANELA_DOMINGO || ':' || coalesce(Usuario_Altr, ''), "
                     "' ' ORDER BY JANELA_HORA_INICIAL, JANELA_HORA_FINAL), '<nenhuma>') FROM cnc_janela_processamento "
                     "WHERE " + where);
    }
};

}  // namespace

// One form goes through the whole cycle, so each block starts from the state the block before it
// left. In iModo, 0 is idle, 1 is including and 2 is altering.
TEST_F(Janelas, IncluirLocalizarAlterarExcluir) {
    auto f = abrir<frm_Cad_JanelaProcessamento_1>();
    QWidget& w = *f;
    EXPECT_EQ(hora(w, "mskHorarioInicial"), "__:__");
    EXPECT_EQ(f->valorCampo("chkDomingo"), "S");
    EXPECT_EQ(globals::giFormsAbertos, 1);
    EXPECT_EQ(control<QGroupBox>(w, "framLocaliza")->title(), "Horários");

    // Equal times are taken: refused, both times cleared, still including.
    click(w, "cmdAdiciona");
    // These are exactly the times of an existing window, 01:00-05:30; the next attempt changes
    // only the end, to 06:00, and is accepted.
    type(w, "mskHorarioInicial", "0100");
    type(w, "mskHorarioFinal", "0530");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "Já foi cadastrada uma janela de processamento com esses horários!");
    EXPECT_EQ(s->last().icon, ui::vbExclamation);
    EXPECT_EQ(s->last().title, "Atenção!");
    EXPECT_EQ(hora(w, "mskHorarioInicial"), "__:__");
    EXPECT_EQ(hora(w, "mskHorarioFinal"), "__:__");
    EXPECT_EQ(f->iModo(), 1);
    // Overlapping times are another window.
    type(w, "mskHorarioInicial", "0100");
    type(w, "mskHorarioFinal", "0600");
    marcar(w, "chkDomingo", false);
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "A janela de processamento foi incluída com sucesso!");
    EXPECT_EQ(s->last().title, "");
    EXPECT_EQ(linhas("JANELA_HORA_FINAL = '06:00'"), "01:00-06:00:SSSSSSN:Admin");
    EXPECT_EQ(f->iModo(), 0);
    // The box was unticked for the window just saved, so "S" here shows that saving put the form
    // back to its starting values.
    EXPECT_EQ(f->valorCampo("chkDomingo"), "S");

    // Located by both times: the boxes stay open while altering; the change keeps its sequence.
    s->clear();
    type(w, "mskHorarioInicial", "1230");
    type(w, "mskHorarioFinal", "1300");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
    EXPECT_EQ(f->valorCampo("chkTerca"), "N");
    EXPECT_TRUE(habilitado(w, "mskHorarioInicial"));
    EXPECT_TRUE(habilitado(w, "chkTerca"));
    // The sequence is read before the change and used afterwards to find the row. Finding 13:30
    // under the same number proves the row was updated in place, not replaced by a new one.
    const QString sequencia = valor("SELECT JANELA_SEQUENCIAL FROM cnc_janela_processamento WHERE JANELA_HORA_INICIAL = '12:30'");
    type(w, "mskHorarioFinal", "1330");
    marcar(w, "chkTerca", true);
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "A janela de processamento foi alterada com sucesso!");
    EXPECT_EQ(valor("SELECT to_char(JANELA_HORA_FINAL, 'HH24:MI') || JANELA_TERCA FROM cnc_janela_processamento "
                    "WHERE JANELA_SEQUENCIAL = " + sequencia),
              "13:30S");

    // Through the list: the times it hands back are read; the delete asks first.
    escolherNaLista("JANELA_HORA_INICIAL", "06:00:00");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(hora(w, "mskHorarioInicial"), "06:00");
    EXPECT_EQ(hora(w, "mskHorarioFinal"), "12:00");
    EXPECT_EQ(s->modals().last(), "frm_Cad_JanelaProcessamento_2");
    // The answer is queued first, since the question is asked while the click is still running.
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    EXPECT_EQ(s->last().text, "Deseja realmente excluir este registro?");
    EXPECT_EQ(s->last().icon, ui::vbQuestion);
    EXPECT_EQ(linhas("JANELA_HORA_INICIAL = '06:00'"), "<nenhuma>");
    EXPECT_EQ(hora(w, "mskHorarioInicial"), "__:__");

    // Leaving the list with Sair reads nothing.
    s->clear();
    sairDaLista();
    click(w, "cmdLocalizar");
    // A search that found nothing would have left a message, so an empty list of messages shows
    // that none was run.
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_EQ(f->iModo(), 0);

    // Times of no window: the registry's message, idle.
    type(w, "mskHorarioInicial", "2200");
    type(w, "mskHorarioFinal", "2300");
    click(w, "cmdLocalizar");
    EXPECT_EQ(s->last().text, "Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, o "
                              "registro pode ter sido excluído");
    EXPECT_EQ(s->last().title, "Conciliação");
    EXPECT_EQ(f->iModo(), 0);
}

// One blank time: the message, nothing read, no list; a partly typed time is the database's to refuse.
TEST_F(Janelas, UmHorarioEmBrancoEHoraInvalida) {
    auto f = abrir<frm_Cad_JanelaProcessamento_1>();
    QWidget& w = *f;
    // Each pass blanks both boxes and fills just one, so both halves of the rule are covered. The
    // focus goes to the initial time in both passes, even when that is the box already filled.
    for (const char* caixa : {"mskHorarioInicial", "mskHorarioFinal"}) {
        s->clear();
        type(w, "mskHorarioInicial", "");
        type(w, "mskHorarioFinal", "");
        type(w, caixa, "0800");
        click(w, "cmdLocalizar");
        ASSERT_EQ(s->messages().size(), 1) << caixa;
        EXPECT_EQ(s->last().text, "Para executar a consulta é preciso preencher o horário inicial e o horário final ou "
                                  "deixar os dois em branco. Operação cancelada.");
        EXPECT_EQ(s->last().title, "Atenção - Mensagem do Sistema ZEL");
        EXPECT_EQ(s->last().icon, 0);
        EXPECT_TRUE(s->modals().isEmpty());
        EXPECT_EQ(w.focusWidget(), control<QWidget>(w, "mskHorarioInicial"));
    }
    s->clear();
    click(w, "cmdAdiciona");
    // Two digits leave the box at "25:__", which is not blank and so gets past the required-field
    // check. The end, 26:00, is invalid too, but the message names the initial time. The form
    // stays in including mode.
    type(w, "mskHorarioInicial", "25");
    type(w, "mskHorarioFinal", "2600");
    click(w, "cmdSalvar");
    EXPECT_TRUE(s->last().text.contains("Horário inválido: \"25:__\"")) << s->last().text.toStdString();
    EXPECT_EQ(f->iModo(), 1);
}

// Salvar's checks in their order, each with its focus.
TEST_F(Janelas, ChecagensDoSalvar) {
    auto f = abrir<frm_Cad_JanelaProcessamento_1>();
    QWidget& w = *f;
    click(w, "cmdAdiciona");
    // Each case lacks one thing only, so its message can come from one check alone. With no day
    // ticked, the focus goes to the first day box, chkSegunda.
    struct Caso {
        QString inicial, final;
        bool dias;
        QString mensagem, foco;
    } casos[] = {
        {"", "0900", true, "É necessário digitar o horário inicial da janela de processamento.", "mskHorarioInicial"},
        {"0800", "", true, "É necessário digitar o horário final da janela de processamento.", "mskHorarioFinal"},
        {"0800", "0900", false, "É necessário marcar ao menos um dia para janela de processamento.", "chkSegunda"},
    };
    // The cases share one form that stays in including mode, so every pass sets both times and all
    // seven days again; otherwise values from the previous case would carry over.
    for (const Caso& c : casos) {
        s->clear();
        type(w, "mskHorarioInicial", c.inicial);
        type(w, "mskHorarioFinal", c.final);
        for (const char* d : {"chkSegunda", "chkTerca", "chkQuarta", "chkQuinta", "chkSexta", "chkSabado", "chkDomingo"})
            marcar(w, d, c.dias);
        click(w, "cmdSalvar");
        // Comparing the whole list of messages also proves that Salvar stops at the failed check
        // and says nothing more.
        EXPECT_EQ(s->texts(), QStringList{c.mensagem});
        EXPECT_EQ(s->last().icon, ui::vbInformation);
        EXPECT_EQ(w.focusWidget(), control<QWidget>(w, c.foco)) << c.foco.toStdString();
        EXPECT_EQ(f->iModo(), 1);
    }
    // Still the three starting windows: none of the refused saves wrote a row.
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_janela_processamento"), "3");
}

// With an access-control base of its own, the windows are read and written there only.
TEST_F(Janelas, SoNaBaseDeControleDeAcesso) {
    TestDb::Fresh acesso;
    // The two bases are made to differ so that a read from the wrong one shows up. The access base
    // keeps only the 01:00 window with its Monday as it was, while every window in the main base
    // gets Monday "N".
    acesso.exec("DELETE FROM cnc_janela_processamento WHERE JANELA_HORA_INICIAL <> '01:00'");
    db->exec("UPDATE cnc_janela_processamento SET JANELA_SEGUNDA = 'N'");
    // One line per base, each a name, "#" and a connection string. The file has to be written
    // before carregarConfiguracao reads it, and both come before the form is opened.
    gravarConfiguracao("Zel#" + db->connectionString("zel_dados") + "\nVOZAZIVAV#" + acesso.connectionString("zel_acesso") +
                       "\n");
    modDralo::carregarConfiguracao();
    globals::gsSistema = "Zel";
    auto f = abrir<frm_Cad_JanelaProcessamento_1>();
    QWidget& w = *f;
    // The list shows the access base's one window; it is read there (its Monday ticked).
    escolherNaLista("JANELA_HORA_INICIAL", "01:00:00");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
    EXPECT_EQ(f->valorCampo("chkSegunda"), "S");
    type(w, "mskHorarioFinal", "0400");
    click(w, "cmdSalvar");
    click(w, "cmdAdiciona");
    type(w, "mskHorarioInicial", "2000");
    type(w, "mskHorarioFinal", "2100");
    click(w, "cmdSalvar");
    type(w, "mskHorarioInicial", "2000");
    type(w, "mskHorarioFinal", "2100");
    click(w, "cmdLocalizar");
    // Queued after the locate and right before the delete, so that this "yes" goes to the delete
    // question.
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    // Only the last three messages are compared, one for each of the change, the include and the
    // delete, in that order.
    EXPECT_EQ(s->texts().mid(s->texts().size() - 3),
              QStringList({"A janela de processamento foi alterada com sucesso!",
                           "A janela de processamento foi incluída com sucesso!", "Deseja realmente excluir este registro?"}));
    // Takes the connection string as a parameter, so the same query can be run on either base
    // whatever the configuration says.
    auto leitura = [](const QString& conn) {
        odbc::Recordset rs = globals::goConexaoSQL->ExecutarQuerySQL(
            "SELECT string_agg(to_char(JANELA_HORA_INICIAL, 'HH24:MI') || '-' || to_char(JANELA_HORA_FINAL, 'HH24:MI'), ' ' "
            "ORDER BY 1) FROM cnc_janela_processamento",
            conn, database::ChaveDosTestes::chave());
        return rs.value(0).toString();
    };
    // The window changed from 05:30 to 04:00 is all that remains here, as 20:00-21:00 was included
    // and deleted again. The main base below keeps its three windows with their times untouched.
    EXPECT_EQ(leitura(acesso.connectionString("zel_dados")), "01:00-04:00");
    EXPECT_EQ(leitura(db->connectionString("zel_dados")), "01:00-05:30 06:00-12:00 12:30-13:00");
}

namespace {
// The insert and the change as SQL Server receives them, each alone in a transaction.
class TextosJanelas : public TextosSqlServer {};
}  // namespace

// The call texts are checked twice: against literals, where the exact blanks count, and against
// what the recording driver received, where blanks are dropped and the order of calls counts.
TEST_F(TextosJanelas, InclusaoEAlteracaoComVinteETresBrancos) {
    bool achar = false;
    // Stands in for the server's replies. While achar is false the window query finds nothing,
    // which the include needs to pass its equal-times check; once true, it returns window 7 for
    // Localizar. The lambda holds achar by reference, so flipping it later takes effect.
    rec->answer = [&achar](const QString& t, const QList<QVariant>&) {
        odbc::ExecResult r;
        if (achar && t.startsWith("CNC_CONS_JANELA"))
            r.recordset = makeRecordset({"JANELA_SEQUENCIAL", "JANELA_HORA_INICIAL", "JANELA_HORA_FINAL", "JANELA_SEGUNDA",
                                         "JANELA_TERCA", "JANELA_QUARTA", "JANELA_QUINTA", "JANELA_SEXTA", "JANELA_SABADO",
                                         "JANELA_DOMINGO", "DATA_HORA_ALT"},
                                        {{7, "08:00:00", "09:00:00", "S", "N", "S", "N", "S", "N", "N", "03/02/2024 08:09:10"}});
        return r;
    };
    frm_Cad_JanelaProcessamento_1 w;
    w.show();
    click(w, "cmdAdiciona");
    type(w, "mskHorarioInicial", "0800");
    type(w, "mskHorarioFinal", "0900");
    control<QAbstractButton>(w, "chkSabado")->setChecked(false);
    registries::Contexto ctx;
    ctx.campo = [&w](const QString& c) { return w.valorCampo(c); };
    // Built before Salvar because the context reads the form's fields live, and saving resets
    // them.
    const QString inclusao = registries::textoChamada(registries::defJanelaProcessamento().inclusao, ctx);
    click(w, "cmdSalvar");
    achar = true;
    type(w, "mskHorarioInicial", "0800");
    type(w, "mskHorarioFinal", "0900");
    click(w, "cmdLocalizar");
    // Taken after the locate, so that the text can carry what was never typed: the sequence 7 and
    // the time of last change, 03/02/2024 08:09:10, both from the row found.
    ctx = w.contexto();
    const QString alteracao = registries::textoChamada(registries::defJanelaProcessamento().alteracao, ctx);
    click(w, "cmdSalvar");
    // What separates two arguments: twenty-three blanks, a comma and one more blank.
    const QString b = "                       , ";
    EXPECT_EQ(inclusao, "SP_CNC_JANELA_PROCESSAMENTO_INC '08:00'" + b + "'09:00'" + b + "'S'" + b + "'S'" + b + "'S'" + b +
                            "'S'" + b + "'S'" + b + "'N'" + b + "'S'" + b + "'Ana'" + b + "'S'");
    EXPECT_EQ(alteracao, "SP_CNC_JANELA_PROCESSAMENTO_ALT '7'" + b + "'08:00'" + b + "'09:00'" + b + "'S'" + b + "'N'" + b +
                             "'S'" + b + "'N'" + b + "'S'" + b + "'N'" + b + "'N'" + b + "'Ana'" + b +
                             "'03/02/2024 08:09:10'" + b + "'S'");
    QStringList sent;
    for (const RecordedCall& c : rec->calls) {
        if (c.kind == RecordedCall::Begin) sent << "BEGIN";
        if (c.kind == RecordedCall::Commit) sent << "COMMIT";
        // Template queries are left out, and blanks are removed from the remaining texts, which is
        // why the expected calls below have theirs removed too.
        if ((c.kind == RecordedCall::Execute || c.kind == RecordedCall::ExecutePrepared) && !c.text.contains("CRM_TEMPLATES"))
            sent << QString(c.text).remove(u' ');
    }
    // The equal-times query runs before BEGIN, so the transaction holds the write alone. The
    // second query is Localizar's; the change itself sends no equal-times query.
    EXPECT_EQ(sent, QStringList({"CNC_CONS_JANELA_PROCESSAMENTO'08:00','09:00','S'", "BEGIN",
                                 QString(inclusao).remove(u' '), "COMMIT", "CNC_CONS_JANELA_PROCESSAMENTO'08:00','09:00','S'",
                                 "BEGIN", QString(alteracao).remove(u' '), "COMMIT"}));
}

// The times typed with keys right after the window opens, after Adicionar and after a refusal
// that cleared them land from the box's start.
TEST_F(Janelas, HorasDigitadasDoComeco) {
    auto f = abrir<frm_Cad_JanelaProcessamento_1>();
    QWidget& w = *f;
    // Qt gives keyboard focus only within the active window, so without this setFocus might not
    // take effect.
    QApplication::setActiveWindow(&w);
    auto* inicial = control<QLineEdit>(w, "mskHorarioInicial");
    // Sends real key presses instead of setting the text, because where the cursor stands in the
    // mask is what is being tested.
    auto digitar = [&](QLineEdit* t, const char* teclas) {
        t->setFocus();
        QTest::keyClicks(t, teclas);
    };
    digitar(inicial, "0800");
    EXPECT_EQ(inicial->displayText(), "08:00");
    click(w, "cmdAdiciona");
    digitar(inicial, "0100");
    digitar(control<QLineEdit>(w, "mskHorarioFinal"), "0530");
    click(w, "cmdSalvar");
    // This refusal also proves how the keys landed: it appears only if the boxes held exactly
    // 01:00 and 05:30.
    EXPECT_EQ(s->last().text, "Já foi cadastrada uma janela de processamento com esses horários!");
    digitar(inicial, "0200");
    EXPECT_EQ(inicial->displayText(), "02:00");
}

// Two windows with the same times (a change may give one the times of another): the row
// double-clicked in the list, the later of the two, is the window opened and the one Excluir
// deletes; the other stays.
TEST_F(Janelas, LinhaDaListaAbreAJanelaDaSuaSequencia) {
    // Done in SQL because the form refuses to include a window with equal times. The 06:00-12:00
    // window becomes a second 01:00-05:30 one.
    db->exec("UPDATE cnc_janela_processamento SET JANELA_HORA_INICIAL = '01:00', JANELA_HORA_FINAL = '05:30' "
             "WHERE JANELA_HORA_INICIAL = '06:00'");
    // Sorted by sequence, so index 1 is the later window. The size check must come before that
    // index is used.
    const QStringList sequencias =
        valor("SELECT string_agg(JANELA_SEQUENCIAL::text, ',' ORDER BY JANELA_SEQUENCIAL) FROM cnc_janela_processamento "
              "WHERE JANELA_HORA_INICIAL = '01:00'")
            .split(',');
    ASSERT_EQ(sequencias.size(), 2);
    {
        const QString escolhida = sequencias[1];
        auto f = abrir<frm_Cad_JanelaProcessamento_1>();
        QWidget& w = *f;
        // Times cannot tell the two windows apart, so the Monday and Saturday letters of the
        // chosen row are kept to compare with the form.
        const QString dias = valor("SELECT JANELA_SEGUNDA || JANELA_SABADO FROM cnc_janela_processamento "
                                   "WHERE JANELA_SEQUENCIAL = " + escolhida);
        // Runs when the list opens, inside the click on Localizar below. It holds local variables
        // by reference, so they must outlive that click.
        s->onModal([&](QWidget& lista) {
            auto* g = control<QTableView>(lista, "dgJanelas");
            // The row is looked up by sequence in the list's recordset, and its position is then
            // used as the grid row; this holds only while the grid shows the records in recordset
            // order.
            const odbc::Recordset rs = static_cast<RegistrySearch&>(lista).recordset();
            int linha = -1;
            for (int r = 0; r < rs.recordCount(); ++r)
                if (rs.valueAt(r, rs.indexOf("JANELA_SEQUENCIAL")).toString() == escolhida) linha = r;
            ASSERT_GE(linha, 0);
            // visualRect gives viewport coordinates, so the mouse events are sent to the viewport
            // and not to the table itself.
            const QPoint ponto = g->visualRect(g->model()->index(linha, 0)).center();
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
        });
        click(w, "cmdLocalizar");
        ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
        EXPECT_EQ(hora(w, "mskHorarioInicial"), "01:00");
        EXPECT_EQ(f->valorCampo("chkSegunda") + f->valorCampo("chkSabado"), dias);
        s->answer(ui::vbYes);
        click(w, "cmdExcluir");
        EXPECT_EQ(valor("SELECT count(*) FROM cnc_janela_processamento WHERE JANELA_SEQUENCIAL = " + escolhida), "0");
        EXPECT_EQ(valor("SELECT count(*) FROM cnc_janela_processamento WHERE JANELA_SEQUENCIAL = " + sequencias[0]), "1");
    }
}
