// The templates of the parameter reports on the stand-in: each prints rows with the panel as
// a fresh window leaves it (nothing chosen, the period unticked), an ordinary user gets only
// his administrators and stores, and a template missing for the database kind fails without
// falling back to another kind's.
#include "reports/RelatorioParametros.h"
#include <QDir>

namespace {

class Modelos : public RelatorioParametros {
protected:
    struct Variante { qint32 codigo; QString periodo; QString escolha; };
    // Each template once: the report, the boxes it is printed with unticked (its periods), and
    // the control that chooses the template.
    const QList<Variante> variantes{
        {4611, "chkPeriodo1", ""}, {4612, "chkPeriodo2", ""}, {4612, "chkPeriodo2", "chkQuebraEstratificacao"},
        {4613, "chkPeriodo3", ""}, {4614, "chkPeriodo4", ""}, {4615, "chkPeriodo5", ""},
        {4615, "chkPeriodo5", "optTipoRelatorio5(1)"}, {4616, "chkPeriodo6", ""}, {4617, "chkPeriodo6", ""},
        {4618, "chkPeriodo6", ""}, {4616, "chkPeriodo6", "optTipoRelatorio6(1)"}, {4617, "chkPeriodo6", "optTipoRelatorio6(1)"},
        {4618, "chkPeriodo6", "optTipoRelatorio6(1)"}, {4637, "chkPeriodo1", ""}, {4638, "chkPeriodo1", ""},
        {4619, "chkPeriodo9|chkPeriodo92", ""}, {4620, "chkPeriodo10", ""}, {4621, "chkPeriodo10", ""}, {4622, "chkPeriodo10", ""},
        {4620, "chkPeriodo10", "optTipoRelatorio10(1)"}, {4621, "chkPeriodo10", "optTipoRelatorio10(1)"},
        {4622, "chkPeriodo10", "optTipoRelatorio10(1)"}, {4632, "chkPeriodo16|chkPeriodo18", ""}, {4627, "chkAjusteAging", ""},
        {4628, "", ""}, {4634, "", ""},
        // one template, the group lines only when "Sintético" is chosen
        {4613, "chkPeriodo3", "optTipoRelatorio3(1)"}, {4614, "chkPeriodo4", "optTipoRelatorio4(1)"},
        {4619, "chkPeriodo9|chkPeriodo92", "optTipoRelatorio9(1)"}};

    // Prints the variant with the window's defaults and the period unticked; the template's name.
    QString imprimir(const Variante& v) {
        f->cmdLimpar_Click();
        escolherRelatorio(v.codigo);
        for (const QString& caixa : v.periodo.split('|', Qt::SkipEmptyParts)) marcar(caixa, false);
        if (!v.escolha.isEmpty()) marcar(v.escolha);
        documentos.clear();
        ops->clear();
        const auto ctx = ParametrosRelatorio::fnContextoRelatorio();
        auto engine = report::createEngine();
        CatalogoRelatorios::ramo(v.codigo)(*f, ctx, *engine);
        return operacao("reportFileName").section("\\Relatorios\\", -1);
    }
    QStringList nomes(const QString& sql) {
        QStringList r;
        odbc::Recordset rs = consulta(sql);
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) r << rs.value(0).toString().trimmed();
        return r;
    }
};

// With the defaults every template prints rows; printed for the ordinary user "RELATORIO"
// (administrator 02, stores under 200) no other administrator's or store's name appears.
TEST_F(Modelos, EveryTemplatePrintsRowsWithinTheUsersVisibility) {
    const QStringList outrasAdmins = nomes("SELECT adm_nome_administradora FROM cnc_administradora WHERE adm_codigo_admin "
                                           "NOT IN (SELECT adm_codigo_admin FROM cnc_usuario_admin WHERE usu_nome_usuario = 'RELATORIO')");
    const QStringList outrasLojas = nomes("SELECT loj_nome_loja FROM cnc_loja WHERE loj_numero_loja NOT IN (200, 201, 202, 203, 204)");
    ASSERT_FALSE(outrasAdmins.isEmpty());
    for (const QString& usuario : {QString("Admin"), QString("RELATORIO")}) {
        globals::gsUsuario = usuario;
        for (const Variante& v : variantes) {
            const QString modelo = imprimir(v);
            SCOPED_TRACE((usuario + " " + modelo).toStdString());
            ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
            const QString t = texto();
            // The total's first column is the count of what was printed.
            const QString total = t.section("Total geral\t", 1).section('\n', 0, 0).section('\t', 0, 0);
            EXPECT_GT(QLocale(QLocale::Portuguese, QLocale::Brazil).toInt(total), 0) << t.left(2000).toStdString();
            if (usuario == "Admin") continue;
            EXPECT_TRUE(t.contains("Usuário: RELATORIO"));
            for (const QString& nome : outrasAdmins + outrasLojas)
                EXPECT_FALSE(t.contains(nome)) << nome.toStdString();
        }
    }
}

// A template missing in the stand-in's kind gives the general box: no preview, no log row,
// and no other kind's template in its place.
TEST_F(Modelos, MissingTemplateFailsWithoutFallingBack) {
    const QString pasta = QDir(this->pasta.path()).filePath("Relatorios");
    ASSERT_TRUE(QFile::remove(pasta));
    ASSERT_TRUE(QDir().mkdir(pasta));
    for (const char* sufixo : {"_SQL.rpt", "_ORA.rpt"})
        ASSERT_TRUE(QFile::copy(pastaDoCheckout() + "/Relatorios/REL_CR_SINTETICO_TRANSACOES_POR_PRODUTO" + sufixo,
                                pasta + "/REL_CR_SINTETICO_TRANSACOES_POR_PRODUTO" + sufixo));
    escolherRelatorio(4611);
    click(*f, "cmdImprime");
    EXPECT_TRUE(documentos.isEmpty());
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\rErro (21001)"))
        << s->last().text.toStdString();
    EXPECT_EQ(s->last().title, "Erro");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_log_atividade WHERE cod_opcao_menu = 602022"), "0");
}

}  // namespace
