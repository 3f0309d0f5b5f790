// The templates of the reports the window composes itself, on the stand-in: each prints rows
// with the panel as a fresh window leaves it (its periods unticked), and the ordinary user
// "RELATORIO" (administrator 02, stores under 200) sees no other store, and no other
// administrator where the report restricts administrators too (the ledgers and the forecast
// select by the user's stores alone).
#include "reports/RelatorioParametros.h"

namespace {

class ModelosJanela : public RelatorioParametros {
protected:
    struct Variante { qint32 codigo; QString desmarcar; QString escolha; bool soLojas = false; };
    const QList<Variante> variantes{
        {4625, "chkPeriodo12", ""},        {4625, "chkPeriodo12", "OptRelVendasParcLoja"},
        {4625, "chkPeriodo12", "OptRelVendasParcLoja|chkVenParcLojaEmLinha"},
        {4610, "chkPeriodo0", ""},         {4639, "", ""},
        {4639, "", "ChkLoja22"},           {4623, "chkPeriodo11", "", true},
        {4624, "chkPeriodo11", "", true},  {4633, "chkPeriodo17", "", true},
        {4640, "chkPeriodo19", ""}};
};

}  // namespace

TEST_F(ModelosJanela, CadaModeloImprimeLinhasDaVisibilidade) {
    odbc::Recordset rs = consulta("SELECT adm_nome_administradora FROM cnc_administradora WHERE adm_codigo_admin NOT IN "
                            "(SELECT adm_codigo_admin FROM cnc_usuario_admin WHERE usu_nome_usuario = 'RELATORIO')");
    QStringList outras;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) outras << rs.value(0).toString().trimmed();
    ASSERT_FALSE(outras.isEmpty());
    QStringList outrasLojas;
    rs = consulta("SELECT loj_nome_loja FROM cnc_loja WHERE loj_numero_loja NOT IN (200, 201, 202, 203, 204)");
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) outrasLojas << rs.value(0).toString().trimmed();
    // The ordinary user may print these reports.
    db->exec("INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) SELECT c, 4, 'Zel' FROM "
             "unnest(ARRAY[4610, 4623, 4624, 4625, 4633, 4639]) c ON CONFLICT DO NOTHING");
    for (const QString usuario : {"Admin", "RELATORIO"}) {
        abrirComo(usuario);
        for (const Variante& v : variantes) {
            SCOPED_TRACE((usuario + " " + QString::number(v.codigo) + " " + v.escolha).toStdString());
            f->cmdLimpar_Click();
            escolherRelatorio(v.codigo);
            if (!v.desmarcar.isEmpty()) marcar(v.desmarcar, false);
            if (v.codigo == 4639) {
                c<QDateEdit>("dtpDataInic22")->setDate(QDate(2024, 1, 1));
                c<QDateEdit>("dtpDataFim22")->setDate(QDate(2024, 6, 30));
            }
            for (const QString& e : v.escolha.split('|', Qt::SkipEmptyParts)) marcar(e);
            documentos.clear();
            s->clear();
            click(*f, "cmdImprime");
            ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
            const QString t = texto();
            EXPECT_GT(t.count('\n'), 8) << t.left(1500).toStdString();
            if (usuario == "Admin") continue;
            for (const QString& nome : v.soLojas ? outrasLojas : outras + outrasLojas)
                EXPECT_FALSE(t.contains(nome)) << nome.toStdString();
        }
    }
}
