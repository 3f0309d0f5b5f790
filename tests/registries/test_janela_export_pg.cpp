// The export schedule on the stand-in with the demo's two connection strings: each type's entry,
// movement period and period caption; Agendar's refusals; a scheduled row listed through the
// access-control base, moved to the top and deleted; ticks kept when the type box is left
// unchanged; the argument text and the logged statement without the password.
#include "Registros.h"
#include "support/ChaveDosTestes.h"
#include "forms/DateBox.h"
#include "forms/ResultGrid.h"
#include "platform/odbc/Connection.h"
#include "platform/ui/MsgBox.h"
#include "registries/files/Agendamento.h"
#include "registries/files/frm_Cad_JanelaExport_1.h"
#include "data_access/xdaSQL.h"
#include "security_admin/Seguranca.h"
#include "shell/frmAltSenha.h"
#include "support/UsuariosRestritos.h"
#include <QCheckBox>
#include <QDirIterator>
#include <QFocusEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <functional>

namespace {

TEST(TextosAgendamento, ArgumentosComESemPeriodos) {
    agendamento::Pedido p{.usuario = "ana", .senha = "s'1", .sistema = "Zel", .tipo = 3, .lojas = "1,2",
                          .administradoras = {"01", "05"}, .inicio = QDate(2024, 6, 1), .fim = QDate(2024, 6, 30)};
    p.movimento = std::make_pair(QDate(2024, 5, 1), QDate(2024, 5, 31));
    p.lancamento = QDate(2024, 7, 2);
    EXPECT_EQ(agendamento::argumentos(p), " -a 1 -g 1 -u ana -p s'1 -s Zel -o 3 -l 1,2 -m 01,05 -d 01/06/2024 "
                                          "-e 30/06/2024 -f 1 -h 01/05/2024 -i 31/05/2024 -j 1 -k 02/07/2024");
    p.tipo = 12;
    p.movimento.reset();
    p.lancamento.reset();
    p.lojas = "9999";
    EXPECT_EQ(agendamento::argumentos(p), " -a 1 -g 1 -u ana -p s'1 -s Zel -o 12 -l 9999 -m 01,05 -d 01/06/2024 "
                                          "-e 30/06/2024 -f 0 -j 0");
    EXPECT_EQ(agendamento::textoInclusao("CONTABIL", " -p s'1", "d'Ana"),
              "SP_CNC_JANELA_EXPORTACAO_INC 'CONTABIL', ' -p s''1', 1, 'd''Ana'");
}

// Every value of the stored argument text is one argument of the export program, which splits
// the text at blanks and reads no quotes: a value with a blank, a tab, a line break, a no-break or
// zero-width space, a double quote or a leading "-" (or, in a list, a comma inside one item) is
// refused with a sentence that names it; anything else lies in its place, whole.
TEST(TextosAgendamento, CadaValorUmArgumento) {
    const agendamento::Pedido base{.usuario = "OPERADOR", .senha = "oper1234", .sistema = "Zel", .tipo = 1,
                                   .lojas = "201", .administradoras = {"01"}, .inicio = QDate(2024, 6, 1),
                                   .fim = QDate(2024, 6, 30)};
    using Campo = std::function<void(agendamento::Pedido&, const QString&)>;
    struct Alvo {
        Campo por;
        bool codigo;     // one code of a list (a comma inside it would make two)
        QString frase;   // the refusal, which never shows the value
    };
    const QString um = " contém espaço ou aspas, ou começa com \"-\", e o programa de exportação o leria como mais de um valor.";
    const QString item = " tem sinais que não são letras nem algarismos, e o programa de exportação poderia %1 ler como mais "
                         "de um valor.";
    const Alvo alvos[] = {
        {[](agendamento::Pedido& p, const QString& v) { p.usuario = v; }, false, "o nome do usuário" + um},
        {[](agendamento::Pedido& p, const QString& v) { p.senha = v; }, false,
         "a senha do usuário" + QString(um).replace(" o leria", " a leria")},
        {[](agendamento::Pedido& p, const QString& v) { p.sistema = v; }, false, "o nome do sistema" + um},
        {[](agendamento::Pedido& p, const QString& v) { p.lojas = "100," + v; }, false, "uma das lojas" + item.arg("a")},
        {[](agendamento::Pedido& p, const QString& v) { p.administradoras = {"01", v}; }, true,
         "o código de uma administradora" + item.arg("o")},
    };
    const QString hostis[] = {"Z -l 201 -m 03", "Z\t-l", "Z\n-l", " Z", "Z ", "-l", "-", "Z\"x", "\"", "",
                              QString("Z") + QChar(0x00A0) + "l", QString("Z") + QChar(0x200B) + "l", QString("Z") + QChar(0x3000)};
    const QString aceitos[] = {"O'Neil", "joão.silva", "ZelHml", "Z-l", "a=b", "Z\\l"};
    // A store or administrator code holds the letters and digits of a code alone: a sign that only
    // looks like another (a full-width quote, a full-width or Unicode minus) or any other sign is
    // refused too.
    const QString codigosAceitos[] = {"01", "9999", "AB", "z7"};
    const QString alemDeUmCodigo[] = {QString(QChar(0xFF02)) + "x", QString(QChar(0xFF0D)) + "m", QString(QChar(0x2212)) + "1",
                                      "O'Neil", "jo" + QString(QChar(0x00E3)) + "o", "Z.l", "a=b", "Z\\l", "Z-l"};
    for (const Alvo& a : alvos) {
        SCOPED_TRACE(a.frase.toStdString());
        const bool lista = a.frase.contains("loja") || a.frase.contains("administradora");
        QStringList casos(std::begin(hostis), std::end(hostis));
        if (a.codigo) casos << "01,03";
        if (lista) casos << QStringList(std::begin(alemDeUmCodigo), std::end(alemDeUmCodigo));
        for (const QString& v : casos) {
            SCOPED_TRACE(v.toStdString());
            agendamento::Pedido p = base;
            a.por(p, v);
            EXPECT_EQ(agendamento::recusa(p), "Agendamento cancelado: " + a.frase);
        }
        for (const QString& v : lista ? QStringList(std::begin(codigosAceitos), std::end(codigosAceitos))
                                      : QStringList(std::begin(aceitos), std::end(aceitos))) {
            SCOPED_TRACE(v.toStdString());
            agendamento::Pedido p = base;
            a.por(p, v);
            EXPECT_EQ(agendamento::recusa(p), "");
            // Split as the export program splits it, each value is one argument in its place.
            const QStringList partes = agendamento::argumentos(p).split(' ', Qt::SkipEmptyParts);
            const QStringList esperadas = {"-a", "1", "-g", "1", "-u", p.usuario, "-p", p.senha, "-s", p.sistema, "-o", "1",
                                           "-l", p.lojas, "-m", p.administradoras.join(','), "-d", "01/06/2024",
                                           "-e", "30/06/2024", "-f", "0", "-j", "0"};
            EXPECT_EQ(partes, esperadas);
        }
    }
}

class JanelaExport : public Registros {
protected:
    void SetUp() override {
        Registros::SetUp();
        globals::gsSenhaUsuario = "s3nh4";
        funcs::sbLimparCacheConfig();
    }
    static void sairDoTipo(QWidget& w, int codigo) {
        auto* cb = control<QComboBox>(w, "cboExportacao");
        cb->setCurrentIndex(cb->findData(codigo));
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(cb, &saida);
    }
    static QStringList administradoras(QWidget& w) {
        QStringList r;
        auto* l = control<QTreeWidget>(w, "lstAdministradora");
        for (int i = 0; i < l->topLevelItemCount(); ++i) r << l->topLevelItem(i)->text(1);
        return r;
    }
    static void marcar(QWidget& w, const QString& codigo) {
        auto* l = control<QTreeWidget>(w, "lstAdministradora");
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(1) == codigo) l->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    static QStringList sequencias(QWidget& w) {
        odbc::Recordset rs = w.findChild<ResultGrid*>()->recordset();
        QStringList r;
        for (int i = 0; i < rs.recordCount(); ++i) r << rs.valueAt(i, 3).toString();
        return r;
    }
};

// Each type: its entry's administrators, the movement period offered or not, the caption.
TEST_F(JanelaExport, TiposComEntradaPeriodoELegenda) {
    auto f = abrir<frm_Cad_JanelaExport_1>();
    QWidget& w = *f;
    EXPECT_EQ(globals::giFormsAbertos, 0);
    struct Caso { int tipo; QStringList adms; bool movimento; const char* legenda; };
    const Caso casos[] = {
        {1, {"01", "02"}, false, "Período Movimento:"},
        {3, {"05"}, true, "Período Pagamento:"},
        {7, {"01", "03"}, true, "Período Pagamento:"},
        {8, {"01", "03"}, true, "Período Pagamento:"},
        {11, {"02"}, true, "Período Pagamento:"},   // entry 612
        {12, {"01"}, false, "Período Movimento:"},  // entry 611
        {13, {"03", "05"}, false, "Período Movimento:"},
        {16, {}, false, "Período Movimento:"},      // entry 614 is empty
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        sairDoTipo(w, c.tipo);
        QStringList adms = administradoras(w);
        adms.sort();
        EXPECT_EQ(adms, c.adms);
        EXPECT_EQ(control<QCheckBox>(w, "chkDataMovimento")->isChecked(), c.movimento);
        EXPECT_EQ(habilitado(w, "chkDataMovimento"), c.movimento);
        EXPECT_EQ(habilitado(w, "dtpMovimentoInicial"), c.movimento);
        EXPECT_EQ(control<QLabel>(w, "lblPeriodo")->text(), c.legenda);
    }
    // Leaving the box with the same type keeps the ticks.
    sairDoTipo(w, 1);
    marcar(w, "02");
    sairDoTipo(w, 1);
    EXPECT_EQ(control<QTreeWidget>(w, "lstAdministradora")->topLevelItem(1)->checkState(0), Qt::Checked);
    // The launch-date picker follows its check box.
    auto* chk = control<QCheckBox>(w, "chkAltDataLancamento");
    EXPECT_FALSE(habilitado(w, "dtpDataLancamento"));
    chk->setChecked(true);
    EXPECT_TRUE(habilitado(w, "dtpDataLancamento"));
    chk->setChecked(false);
    EXPECT_FALSE(habilitado(w, "dtpDataLancamento"));
}

// Stores chosen in the dialog win over the store box; emptying the box drops them, list and
// count together. A user other than "Admin" is offered only his administrators of the type.
TEST_F(JanelaExport, LojasDoDialogoEAdministradorasDoUsuario) {
    auto f = abrir<frm_Cad_JanelaExport_1>();
    QWidget& w = *f;
    s->onModal([](QWidget& d) {
        auto* l = control<QTreeWidget>(d, "lstLoja");
        int marcadas = 0;
        for (int i = 0; i < l->topLevelItemCount() && marcadas < 3; ++i, ++marcadas)
            l->topLevelItem(i)->setCheckState(0, Qt::Checked);
        click(d, "cmdSalvar");
    });
    click(w, "cmdLojas");
    auto* loja = control<QComboBox>(w, "dcEmpresa");
    EXPECT_EQ(loja->currentText(), "3 Lojas Selecionadas");
    sairDoTipo(w, 1);
    marcar(w, "01");
    click(w, "cmdAgendar");
    const QString args = valorDoAcesso("SELECT JEXP_ARGUMENTOS FROM cnc_janela_exportacao ORDER BY SEQ_EXP DESC LIMIT 1");
    EXPECT_TRUE(QRegularExpression(" -l \\d+,\\d+,\\d+ -m 01 ").match(args).hasMatch()) << args.toStdString();

    // Chosen again, then the box emptied and left: Agendar finds no store.
    s->onModal([](QWidget& d) {
        auto* l = control<QTreeWidget>(d, "lstLoja");
        l->topLevelItem(0)->setCheckState(0, Qt::Checked);
        click(d, "cmdSalvar");
    });
    click(w, "cmdLojas");
    EXPECT_FALSE(loja->currentText().isEmpty());
    loja->setEditText(QString());
    QFocusEvent saida(QEvent::FocusOut);
    QApplication::sendEvent(loja, &saida);
    sairDoTipo(w, 1);
    marcar(w, "01");
    s->clear();
    click(w, "cmdAgendar");
    EXPECT_EQ(s->last().text, "Nenhuma Loja Foi Selecionada!");

    // OPERADOR sees 01 and 02: type 6 (01,02,03,04) offers those two only.
    f.reset();
    globals::gsUsuario = "OPERADOR";
    auto g = abrir<frm_Cad_JanelaExport_1>();
    sairDoTipo(*g, 6);
    QStringList adms = administradoras(*g);
    adms.sort();
    EXPECT_EQ(adms, QStringList({"01", "02"}));
}

// Agendar's refusals in their order, each with its box and the selection kept.
TEST_F(JanelaExport, RecusasDeAgendar) {
    auto f = abrir<frm_Cad_JanelaExport_1>();
    QWidget& w = *f;
    const QString antes = valor("SELECT count(*) FROM cnc_janela_exportacao");
    struct Caso { std::function<void()> preparar; const char* texto; const char* titulo; };
    const Caso casos[] = {
        {[] {}, "Necessário informar o Tipo de Exportação.", ""},
        {[&] { sairDoTipo(w, 1); }, "Nenhuma Loja Foi Selecionada!", "Atenção!"},
        {[&] { escolher(w, "dcEmpresa", "9999"); }, "Nenhuma Administradora Foi Selecionada!", "Atenção!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        c.preparar();
        s->clear();
        const int bips = ui::beepCount();
        click(w, "cmdAgendar");
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->last().text, c.texto);
        EXPECT_EQ(s->last().title, c.titulo);
        EXPECT_EQ(s->last().icon, ui::vbInformation);
        EXPECT_EQ(ui::beepCount(), bips + 1);
    }
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_janela_exportacao"), antes);
}

// Neither export program has an output file: the window opens, Agendar says so.
TEST_F(JanelaExport, SemArquivoDeSaidaAgendarRecusa) {
    db->exec("UPDATE cnc_arquivos_saida SET ArqS_Nome_Executavel = ArqS_Nome_Executavel || '.OLD' "
             "WHERE ArqS_Nome_Executavel IN ('KZ_ZEL08.EXE', 'KZ_NE_ZEL08.EXE')");
    auto f = abrir<frm_Cad_JanelaExport_1>();
    QWidget& w = *f;
    EXPECT_TRUE(s->messages().isEmpty());
    sairDoTipo(w, 1);
    escolher(w, "dcEmpresa", "9999");
    marcar(w, "01");
    click(w, "cmdAgendar");
    EXPECT_EQ(s->last().text, "Não existe Arquivo de Saída cadastrado para os executáveis KZ_ZEL08.EXE ou KZ_NE_ZEL08.EXE. "
                              "Agendamento cancelado.");
    EXPECT_EQ(s->last().title, "Atenção!");
}

// A user whose name holds " -p " schedules: the list hides the password that follows his name,
// not only the first thing after a " -p ".
TEST_F(JanelaExport, ListaEscondeASenhaDepoisDeUmNomeComMenosP) {
    db->exec("INSERT INTO cnc_janela_exportacao (ARQS_NOME_EXPORTACAO, JEXP_ARGUMENTOS, JEXP_ORDEM, EVE_ID_EVENTO, DATA_EXPORT, "
             "Usuario_Incl) VALUES ('CONTABIL', ' -a 1 -g 1 -u JO -p ANA -p segredo12 -s Zel -o 3', 99, 1, zel_agora(), 'JO -p ANA')");
    auto f = abrir<frm_Cad_JanelaExport_1>();
    odbc::Recordset rs = f->findChild<ResultGrid*>()->recordset();
    QStringList argumentos;
    for (int i = 0; i < rs.recordCount(); ++i) argumentos << rs.valueAt(i, 4).toString();
    ASSERT_FALSE(argumentos.filter(" -u JO -p ").isEmpty()) << argumentos.join("\n").toStdString();
    EXPECT_FALSE(argumentos.join("\n").contains("segredo12")) << argumentos.join("\n").toStdString();
}

// A row scheduled shows at once in the list, with who scheduled it; it moves to the top and is
// deleted; the logged statement and the list hide the password.
TEST_F(JanelaExport, AgendaListaPosicionaEExclui) {
    globals::gbLogAtivo = true;
    auto f = abrir<frm_Cad_JanelaExport_1>();
    QWidget& w = *f;
    const QStringList antes = sequencias(w);
    ASSERT_FALSE(antes.isEmpty());
    sairDoTipo(w, 3);
    escolher(w, "dcEmpresa", "9998");
    marcar(w, "05");
    control<QCheckBox>(w, "chkAltDataLancamento")->setChecked(true);
    control<DateBox>(w, "dtpDataLancamento")->setDate(QDate(2024, 7, 5));
    globals::glOpcaoMenuAtual = 2330;
    s->clear();
    click(w, "cmdAgendar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    const QString hoje = Clock::today().toString("dd/MM/yyyy");
    const QString seq = valor("SELECT max(SEQ_EXP) FROM cnc_janela_exportacao");
    EXPECT_EQ(valorDoAcesso("SELECT ARQS_NOME_EXPORTACAO || '|' || JEXP_ARGUMENTOS || '|' || EVE_ID_EVENTO || '|' || "
                            "Usuario_Incl FROM cnc_janela_exportacao WHERE SEQ_EXP = " + seq),
              "CONTABIL| -a 1 -g 1 -u Admin -p s3nh4 -s Zel -o 3 -l 9998 -m 05 -d " + hoje + " -e " + hoje +
                  " -f 1 -h " + hoje + " -i " + hoje + " -j 1 -k 05/07/2024|1|Admin");
    EXPECT_EQ(sequencias(w), antes + QStringList{seq});
    const QStringList log = logTextos(2330);
    const QStringList agendados = log.filter("SP_CNC_JANELA_EXPORTACAO_INC");
    ASSERT_EQ(agendados.size(), 1) << log.join("\n").toStdString();
    // The arguments the export program gets are left out, the password with them.
    EXPECT_TRUE(agendados.first().startsWith("SP_CNC_JANELA_EXPORTACAO_INC 'CONTABIL', '', 1")) << agendados.first().toStdString();
    EXPECT_FALSE(log.join("\n").contains("s3nh4"));
    EXPECT_FALSE(w.findChild<ResultGrid*>()->recordset().valueAt(int(antes.size()), 4).toString().contains("s3nh4"));
    // After Agendar the selection is reset.
    EXPECT_TRUE(administradoras(w).isEmpty());
    EXPECT_EQ(control<QComboBox>(w, "cboExportacao")->currentIndex(), -1);

    // The new row to the top.
    w.findChild<ResultGrid*>()->setCurrentRow(int(antes.size()));
    click(w, "cmdTopo");
    EXPECT_EQ(s->last().text, "Prioridade atribuída ao Agendamento Sequencial " + seq);
    EXPECT_EQ(s->last().title, "ZEL");
    EXPECT_EQ(sequencias(w).first(), seq);

    // Deleted: the current row is the first after the reload. A No also resets.
    s->answer(ui::vbNo);
    click(w, "cmdExcluir");
    EXPECT_EQ(sequencias(w).first(), seq);
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    EXPECT_EQ(s->last().text, "Confirma a Exclusão do Agendamento?");
    EXPECT_EQ(s->last().title, "Agendamento de Exportações");
    EXPECT_EQ(sequencias(w), antes);
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_janela_exportacao WHERE SEQ_EXP = " + seq), "0");

    // With no rows, Excluir and Posicionar refuse.
    db->exec("DELETE FROM cnc_janela_exportacao WHERE EVE_ID_EVENTO = 1");
    click(w, "cmdCancela");
    click(w, "cmdExcluir");
    EXPECT_EQ(s->last().text, "Não há registros na lista para excluir.");
    click(w, "cmdTopo");
    EXPECT_EQ(s->last().text, "Não há registros na lista para realizar o reposicionamento para o topo.");
}

// The stores typed go out only when the user holds them: OPERADOR is refused a store of another
// branch and a pasted run of digits with the window's sentence, nothing sent; his own store is
// scheduled, as his, through the access-control base. An argument text the row cannot keep is
// refused before it is sent.
TEST_F(JanelaExport, LojaDigitadaSoDoUsuarioETextoQueCabe) {
    globals::gsUsuario = "OPERADOR";
    const QString sua = valor("SELECT min(l.Loj_Numero_Loja) FROM cnc_loja l JOIN cnc_usuario_loja u "
                              "ON u.Loj_Numero_Loja = l.Loj_Numero_Loja_Sup WHERE u.Usu_Nome_Usuario = 'OPERADOR'");
    const QString alheia = valor("SELECT min(l.Loj_Numero_Loja) FROM cnc_loja l WHERE l.Loj_Numero_Loja_Sup IS NOT NULL "
                                 "AND l.Loj_Numero_Loja_Sup NOT IN (SELECT Loj_Numero_Loja FROM cnc_usuario_loja "
                                 "WHERE Usu_Nome_Usuario = 'OPERADOR')");
    ASSERT_NE(sua, "<nenhuma>");
    ASSERT_NE(alheia, "<nenhuma>");
    auto f = abrir<frm_Cad_JanelaExport_1>();
    QWidget& w = *f;
    auto* loja = control<QComboBox>(w, "dcEmpresa");
    const QString antes = valor("SELECT count(*) FROM cnc_janela_exportacao");
    const auto agendarCom = [&](const QString& digitado) {
        sairDoTipo(w, 1);
        marcar(w, "01");
        loja->lineEdit()->clear();
        loja->setFocus();
        QTest::keyClicks(loja->lineEdit(), digitado);
        s->clear();
        click(w, "cmdAgendar");
    };
    for (const QString& digitado : {alheia, QString(1000, '7')}) {
        SCOPED_TRACE(digitado.left(10).toStdString());
        agendarCom(digitado);
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->last().text, "Informe uma loja contida na lista!");
        EXPECT_EQ(s->last().title, "Atenção!");
    }
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_janela_exportacao"), antes);

    // An administrator taken from him after the list was read: refused, nothing written.
    sairDoTipo(w, 1);
    marcar(w, "01");
    loja->lineEdit()->clear();
    loja->setFocus();
    QTest::keyClicks(loja->lineEdit(), sua);
    db->exec("DELETE FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = 'OPERADOR' AND Adm_Codigo_Admin = '01'");
    s->clear();
    click(w, "cmdAgendar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Informe uma administradora contida na lista!");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_janela_exportacao"), antes);
    db->exec("INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin) VALUES ('OPERADOR', '01')");

    globals::gsSenhaUsuario = QString(990, 's');
    agendarCom(sua);
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "O texto do agendamento passa de 1000 caracteres: selecione menos lojas.");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_janela_exportacao"), antes);

    globals::gsSenhaUsuario = "oper1234";
    agendarCom(sua);
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_EQ(valorDoAcesso("SELECT Usuario_Incl || '|' || (JEXP_ARGUMENTOS LIKE '% -l " + sua + " -m 01 %') FROM "
                            "cnc_janela_exportacao ORDER BY SEQ_EXP DESC LIMIT 1"),
              "OPERADOR|true");
    // The data login never reads the password the row keeps for the export program.
    odbc::Connection dados{database::ChaveDosTestes::conexao()};
    dados.open(db->connectionString("zel_dados"));
    EXPECT_THROW(dados.execute("SELECT JEXP_ARGUMENTOS FROM cnc_janela_exportacao"), odbc::DriverError);
    EXPECT_EQ(valor("SELECT Usuario_Incl FROM cnc_janela_exportacao ORDER BY SEQ_EXP DESC LIMIT 1"), "OPERADOR");

    // A store typed with leading zeros goes into the arguments as its number.
    agendarCom("00" + sua);
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_EQ(valorDoAcesso("SELECT substring(JEXP_ARGUMENTOS from ' -l ([^ ]*) ') FROM cnc_janela_exportacao "
                            "ORDER BY SEQ_EXP DESC LIMIT 1"),
              sua);
}

// A user whose name carries options (made in the base by other means: "Z -l 201 -m 03", with
// OPERADOR's rights) schedules an export of his own store and administrator: the window refuses
// with its sentence and writes nothing, so no store or administrator he does not hold reaches the
// export program inside his name. A password that starts with "-" is refused the same way, and
// neither shows in the box.
TEST_F(JanelaExport, NomeComOpcoesNaoViraArgumentos) {
    const QString sua = valor("SELECT min(l.Loj_Numero_Loja) FROM cnc_loja l JOIN cnc_usuario_loja u "
                              "ON u.Loj_Numero_Loja = l.Loj_Numero_Loja_Sup WHERE u.Usu_Nome_Usuario = 'OPERADOR'");
    ASSERT_NE(sua, "<nenhuma>");
    db->exec("UPDATE cnc_usuario SET Usu_Nome_Usuario = 'Z -l 201 -m 03' WHERE Usu_Nome_Usuario = 'OPERADOR'");
    const QString antes = valor("SELECT count(*) FROM cnc_janela_exportacao");
    // Agendar with the user's store typed and administrator 01 ticked; the messages shown.
    const auto agendar = [&] {
        auto f = abrir<frm_Cad_JanelaExport_1>();
        QWidget& w = *f;
        sairDoTipo(w, 1);
        EXPECT_TRUE(administradoras(w).contains("01")) << administradoras(w).join(",").toStdString();
        marcar(w, "01");
        auto* loja = control<QComboBox>(w, "dcEmpresa");
        loja->setFocus();
        QTest::keyClicks(loja->lineEdit(), sua);
        s->clear();
        click(w, "cmdAgendar");
        return s->texts();
    };
    globals::gsUsuario = "Z -l 201 -m 03";
    globals::gsSenhaUsuario = "oper1234";
    EXPECT_EQ(agendar(), QStringList{"Agendamento cancelado: o nome do usuário contém espaço ou aspas, ou começa com \"-\", "
                                     "e o programa de exportação o leria como mais de um valor."});
    EXPECT_EQ(s->last().title, "Atenção!");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_janela_exportacao"), antes);

    // His name made plain again, the password alone is refused, and then nothing is.
    db->exec("UPDATE cnc_usuario SET Usu_Nome_Usuario = 'OPERADOR' WHERE Usu_Nome_Usuario = 'Z -l 201 -m 03'");
    globals::gsUsuario = "OPERADOR";
    globals::gsSenhaUsuario = "-l201m03";
    EXPECT_EQ(agendar(), QStringList{"Agendamento cancelado: a senha do usuário contém espaço ou aspas, ou começa com \"-\", "
                                     "e o programa de exportação a leria como mais de um valor."});
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_janela_exportacao"), antes);
    globals::gsSenhaUsuario = "oper1234";
    EXPECT_EQ(agendar(), QStringList{});
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_janela_exportacao").toInt(), antes.toInt() + 1);
    const QString hoje = Clock::today().toString("dd/MM/yyyy");
    EXPECT_EQ(valorDoAcesso("SELECT Usuario_Incl || '|' || JEXP_ARGUMENTOS FROM cnc_janela_exportacao ORDER BY SEQ_EXP DESC LIMIT 1"),
              "OPERADOR| -a 1 -g 1 -u OPERADOR -p oper1234 -s Zel -o 1 -l " + sua + " -m 01 -d " + hoje + " -e " + hoje +
                  " -f 0 -j 0");
}

// Moved to the top, a waiting export comes after those running and no two exports waiting or
// running share an order; a new one goes after all of them. One no longer waiting is not moved.
TEST_F(JanelaExport, TopoDepoisDasQueEstaoExportando) {
    const QString repetidas = "SELECT count(*) FROM (SELECT JEXP_ORDEM FROM cnc_janela_exportacao WHERE EVE_ID_EVENTO IN (1, 2) "
                              "GROUP BY JEXP_ORDEM HAVING count(*) > 1) x";
    const QString rodando = valor("SELECT max(JEXP_ORDEM) FROM cnc_janela_exportacao WHERE EVE_ID_EVENTO = 2");
    ASSERT_NE(rodando, "");
    auto f = abrir<frm_Cad_JanelaExport_1>();
    QWidget& w = *f;
    const QStringList antes = sequencias(w);
    ASSERT_GE(antes.size(), 2);
    w.findChild<ResultGrid*>()->setCurrentRow(int(antes.size()) - 1);
    click(w, "cmdTopo");
    EXPECT_EQ(s->last().text, "Prioridade atribuída ao Agendamento Sequencial " + antes.last());
    EXPECT_EQ(sequencias(w).first(), antes.last());
    EXPECT_EQ(valor(repetidas), "0");
    EXPECT_EQ(valor("SELECT JEXP_ORDEM FROM cnc_janela_exportacao WHERE SEQ_EXP = " + antes.last()),
              QString::number(rodando.toInt() + 1));

    sairDoTipo(w, 1);
    escolher(w, "dcEmpresa", "9999");
    marcar(w, "01");
    click(w, "cmdAgendar");
    EXPECT_EQ(valor(repetidas), "0");
    EXPECT_EQ(sequencias(w).last(), valor("SELECT max(SEQ_EXP) FROM cnc_janela_exportacao"));

    // Started by the export program after the list was read: the move is refused, nothing moves.
    const QString primeiro = sequencias(w).first();
    db->exec("UPDATE cnc_janela_exportacao SET EVE_ID_EVENTO = 2 WHERE SEQ_EXP = " + primeiro);
    const QString ordens = "SELECT string_agg(SEQ_EXP || ':' || JEXP_ORDEM, ',' ORDER BY SEQ_EXP) FROM cnc_janela_exportacao";
    const QString ordensAntes = valor(ordens);
    click(w, "cmdTopo");
    EXPECT_EQ(s->last().icon, ui::vbCritical);
    EXPECT_TRUE(s->last().text.contains("não está mais aguardando exportação")) << s->last().text.toStdString();
    EXPECT_EQ(valor(ordens), ordensAntes);
}


// RESTRITO (administrator 02, top stores 105 and 200 with 201 to 204 below it; 204 inactive).
class JanelaExportRestrita : public JanelaExport {
protected:
    void SetUp() override {
        JanelaExport::SetUp();
        db->exec(usuarios_restritos::kSql);
        db->exec(usuarios_restritos::kMatrizNorte);
        globals::gsUsuario = "RESTRITO";
    }
    // A waiting schedule row with these stores and administrators; its sequential number.
    QString agendado(const QString& lojas, const QString& administradoras, int ordem) {
        db->exec(QString("INSERT INTO cnc_janela_exportacao (ARQS_NOME_EXPORTACAO, JEXP_ARGUMENTOS, JEXP_ORDEM, "
                         "EVE_ID_EVENTO, Usuario_Incl) VALUES ('CONTABIL', ' -a 1 -g 1 -u RESTRITO -p x -s Zel -o 1 "
                         "-l %1 -m %2 -d 01/06/2024 -e 30/06/2024 -f 0 -j 0', %3, 1, 'RESTRITO')")
                     .arg(lojas, administradoras)
                     .arg(ordem));
        return valor("SELECT max(SEQ_EXP) FROM cnc_janela_exportacao");
    }
};

// The stores and administrators a stored argument text hands the export program, read as the
// program reads them: the one "-l" and the one "-m"; any other way of naming them (twice, none,
// an item that is not a plain code, a store that is no whole number) tells no reach.
TEST(TextosAgendamento, AlcanceDosArgumentos) {
    const auto a = agendamento::alcanceDosArgumentos(" -a 1 -g 1 -u ana -p *** -s Zel -o 3 -l 201,9999 -m 02,A4 -d 01/06/2024 "
                                                     "-e 30/06/2024 -f 0 -j 0");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->lojas, (QList<qint32>{201, 9999}));
    EXPECT_EQ(a->administradoras, (QStringList{"02", "A4"}));
    const char* semAlcance[] = {" -u Z -l 201 -m 03 -l 105 -m 02", " -l 201", " -m 02", " -l 201 -m", " -l 2a1 -m 02",
                                " -l 201, -m 02", " -l 201 -m 02,,03", " -l 99999999999 -m 02", " -l 201 -m 0'2",
                                " -l -1 -m 02", ""};
    for (const char* t : semAlcance) EXPECT_FALSE(agendamento::alcanceDosArgumentos(t)) << t;
}

// "Agendamento de Exportações": he sees only the schedules whose stores and administrators are
// all his; a move or a delete checks the row in its transaction, so a row whose store left him
// since the list was read is neither moved nor deleted; his own is.
TEST_F(JanelaExportRestrita, AgendamentoSoDoUsuario) {
    const QString dele = agendado("201,204", "02", 20);
    agendado("201", "02,04", 21);
    agendado("9999", "02", 22);
    agendado("201,100", "02", 23);
    const QString todas = "SELECT count(*) || '/' || md5(string_agg(SEQ_EXP || ':' || JEXP_ORDEM, ',' ORDER BY SEQ_EXP)) "
                          "FROM cnc_janela_exportacao";
    auto f = abrir<frm_Cad_JanelaExport_1>();
    ASSERT_EQ(sequencias(*f), QStringList{dele});

    db->exec("DELETE FROM cnc_usuario_loja WHERE Usu_Nome_Usuario = 'RESTRITO' AND Loj_Numero_Loja = 200");
    const QString antes = valor(todas);
    s->clear();
    s->answer(ui::vbYes);
    click(*f, "cmdExcluir");
    EXPECT_EQ(s->last().text, "Esta operação alcança dados de 2 Lojas que não são suas. Nada foi excluído.");
    EXPECT_EQ(valor(todas), antes);
    EXPECT_TRUE(sequencias(*f).isEmpty());

    // Given back: listed again, moved to the top and deleted, the others' rows untouched.
    db->exec("INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja) VALUES ('RESTRITO', 200)");
    click(*f, "cmdCancela");
    ASSERT_EQ(sequencias(*f), QStringList{dele});
    db->exec("DELETE FROM cnc_usuario_loja WHERE Usu_Nome_Usuario = 'RESTRITO' AND Loj_Numero_Loja = 200");
    s->clear();
    click(*f, "cmdTopo");
    EXPECT_EQ(s->last().text, "Esta operação alcança dados de 2 Lojas que não são suas. Nada foi reposicionado.");
    EXPECT_EQ(valor(todas), antes);
    db->exec("INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja) VALUES ('RESTRITO', 200)");
    click(*f, "cmdCancela");
    s->clear();
    click(*f, "cmdTopo");
    EXPECT_EQ(s->last().text, "Prioridade atribuída ao Agendamento Sequencial " + dele);
    EXPECT_EQ(valor("SELECT SEQ_EXP FROM cnc_janela_exportacao WHERE EVE_ID_EVENTO = 1 ORDER BY JEXP_ORDEM, SEQ_EXP LIMIT 1"),
              dele);
    const QString outros = "SELECT count(*) FROM cnc_janela_exportacao WHERE SEQ_EXP <> " + dele;
    const QString quantos = valor(outros);
    s->answer(ui::vbYes);
    click(*f, "cmdExcluir");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_janela_exportacao WHERE SEQ_EXP = " + dele), "0");
    EXPECT_EQ(valor(outros), quantos);
}

// The schedule's stores: a consolidated store (9997 to 9999) stands for stores the base does
// not name, so it is offered and taken only for a user who holds every store of the network;
// an inactive store of his, which the store list offers, is scheduled.
TEST_F(JanelaExportRestrita, AgendamentoConsolidadasEInativas) {
    const QString quantos = "SELECT count(*) FROM cnc_janela_exportacao";
    auto f = abrir<frm_Cad_JanelaExport_1>();
    auto* loja = control<QComboBox>(*f, "dcEmpresa");
    EXPECT_EQ(loja->count(), 0);
    const QString antes = valor(quantos);
    sairDoTipo(*f, 1);
    marcar(*f, "02");
    loja->setFocus();
    QTest::keyClicks(loja->lineEdit(), "9999");
    s->clear();
    click(*f, "cmdAgendar");
    EXPECT_EQ(s->texts(), QStringList{"Informe uma loja contida na lista!"});
    EXPECT_EQ(valor(quantos), antes);

    // LOJA BELEM (204) is closed: the store list offers it, and it is scheduled.
    s->onModal([](QWidget& d) {
        auto* l = control<QTreeWidget>(d, "lstLoja");
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(1) == "204") l->topLevelItem(i)->setCheckState(0, Qt::Checked);
        click(d, "cmdSalvar");
    });
    click(*f, "cmdLojas");
    sairDoTipo(*f, 1);
    marcar(*f, "02");
    s->clear();
    click(*f, "cmdAgendar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_EQ(valorDoAcesso("SELECT (JEXP_ARGUMENTOS LIKE '% -l 204 -m 02 %')::text FROM cnc_janela_exportacao "
                            "ORDER BY SEQ_EXP DESC LIMIT 1"),
              "true");

    // Holding every top store of the network, he is offered the consolidations and schedules one.
    f.reset();
    db->exec("INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja) SELECT 'RESTRITO', Loj_Numero_Loja "
             "FROM cnc_loja WHERE Loj_Numero_Loja_Sup IS NULL AND Loj_Numero_Loja NOT IN (9997, 9998, 9999) "
             "ON CONFLICT DO NOTHING");
    f = abrir<frm_Cad_JanelaExport_1>();
    EXPECT_EQ(control<QComboBox>(*f, "dcEmpresa")->count(), 3);
    sairDoTipo(*f, 1);
    marcar(*f, "02");
    escolher(*f, "dcEmpresa", "9999");
    s->clear();
    click(*f, "cmdAgendar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_EQ(valorDoAcesso("SELECT (JEXP_ARGUMENTOS LIKE '% -l 9999 -m 02 %')::text FROM cnc_janela_exportacao "
                            "ORDER BY SEQ_EXP DESC LIMIT 1"),
              "true");
}

}  // namespace

// No password reaches a log, whatever window reads or writes it: Admin schedules an export of
// RESTRITO's store and administrator, RESTRITO schedules his own, moves both to the top and
// deletes both (the reach reads each row's arguments under lock), changes his password, and
// Admin adds a user. The whole activity log, the command log and the error files hold none of the
// four passwords, typed or encoded, while the reach's reads are there with "-p ***".
TEST_F(JanelaExportRestrita, NenhumaSenhaEmNenhumLog) {
    const QString senhaAdmin = "Adm1n'Secr3ta", senhaRestrito = "R3str1t0x", novaDoRestrito = "N0vaSenh4", novoUsuario = "Joana5enha1";
    globals::gbLogAtivo = true;
    xdaSQL::gbStartLog = true;
    const auto agendar = [&](const QString& usuario, const QString& senha) {
        globals::gsUsuario = usuario;
        globals::gsSenhaUsuario = senha;
        globals::glOpcaoMenuAtual = 2330;
        auto f = abrir<frm_Cad_JanelaExport_1>();
        sairDoTipo(*f, 1);
        marcar(*f, "02");
        auto* loja = control<QComboBox>(*f, "dcEmpresa");
        loja->setFocus();
        QTest::keyClicks(loja->lineEdit(), "105");
        s->clear();
        click(*f, "cmdAgendar");
        EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
        return valor("SELECT max(SEQ_EXP) FROM cnc_janela_exportacao");
    };
    const QString doAdmin = agendar("Admin", senhaAdmin);
    const QString doRestrito = agendar("RESTRITO", senhaRestrito);
    EXPECT_TRUE(valorDoAcesso("SELECT JEXP_ARGUMENTOS FROM cnc_janela_exportacao WHERE SEQ_EXP = " + doAdmin)
                    .contains(" -p " + senhaAdmin + " "));

    // RESTRITO, on both rows: each is his by its stores and administrators.
    auto f = abrir<frm_Cad_JanelaExport_1>();
    const auto naLista = [&](const QString& seq) {
        const int i = int(sequencias(*f).indexOf(seq));
        ASSERT_GE(i, 0) << seq.toStdString();
        f->findChild<ResultGrid*>()->setCurrentRow(i);
    };
    for (const QString& seq : {doAdmin, doRestrito}) {
        naLista(seq);
        s->clear();
        click(*f, "cmdTopo");
        EXPECT_EQ(s->last().text, "Prioridade atribuída ao Agendamento Sequencial " + seq);
    }
    for (const QString& seq : {doAdmin, doRestrito}) {
        naLista(seq);
        s->answer(ui::vbYes);
        click(*f, "cmdExcluir");
        EXPECT_EQ(valor("SELECT count(*) FROM cnc_janela_exportacao WHERE SEQ_EXP = " + seq), "0");
    }
    f.reset();

    // His password changed (his row holds OPERADOR's).
    s->onModal([&](QWidget& w) {
        type(w, "txtOldPass", "oper1234");
        type(w, "txtNewPass", novaDoRestrito);
        type(w, "txtConfPass", novaDoRestrito);
        click(w, "cmdConfirmar");
    });
    s->clear();
    auto* troca = new frmAltSenha;
    troca->setAttribute(Qt::WA_DeleteOnClose);
    FormHelper::mostrarModal(*troca);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(s->texts(), QStringList{"Senha alterada com sucesso!"});

    // Admin adds a user.
    globals::gsUsuario = "Admin";
    globals::gsSenhaUsuario = senhaAdmin;
    {
        auto u = abrir<frm_Cad_Users_1>();
        QWidget& w = *u;
        click(w, "cmdAdiciona");
        type(w, "txtLogin", "JOANA");
        type(w, "txtSenha", novoUsuario);
        type(w, "txtConf", novoUsuario);
        type(w, "txtNomeCompleto", "Joana");
        control<QCheckBox>(w, "chkHabilita")->setChecked(true);
        u->lstAdministradora()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        u->lstLoja()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        s->clear();
        click(w, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{"O Registro foi incluido com sucesso!"});
    }
    xdaSQL::gbStartLog = false;

    QString tudo = valor("SELECT string_agg(concat_ws('|', Codigo_Usuario, Auditoria_Ativ, Valor_Campos, Alias), E'\\n') "
                         "FROM CNC_LOG_ATIVIDADE");
    QDirIterator arquivos(pasta.path(), QDir::Files, QDirIterator::Subdirectories);
    int registros = 0;
    while (arquivos.hasNext()) {
        QFile a(arquivos.next());
        if (a.open(QIODevice::ReadOnly)) tudo += QString::fromUtf8(a.readAll()), ++registros;
    }
    ASSERT_GT(registros, 0);
    // The reach's locked reads of both rows are logged by their statement alone, and no row of
    // RESTRITO's keeps a program's arguments (another user's among them).
    EXPECT_EQ(valor("SELECT count(*) FROM CNC_LOG_ATIVIDADE WHERE Codigo_Usuario = 'RESTRITO' AND Valor_Campos "
                    "ILIKE '%JEXP_ARGUMENTOS=%'"),
              "0");
    for (const QString& senha : {senhaAdmin, senhaRestrito, novaDoRestrito, novoUsuario}) {
        for (const QString& forma : {senha, QString(senha).replace("'", "''"), funcs::FC_Cripto_Senha(senha, 12, true).trimmed()})
            EXPECT_FALSE(tudo.contains(forma)) << forma.toStdString();
    }
}
