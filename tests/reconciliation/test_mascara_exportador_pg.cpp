// The export flags on the stand-in hold every exporter the client's mask takes (0 to 62): the
// search by exporter, the reports' data source and the undo of an export each reach the bit of
// that exporter alone. A 32-bit flag cannot hold bits 31 to 62, and its shift wraps (32 reads
// as 0).
#include "data_access/FuncSQL.h"
#include "reconciliation/BuscaConciliacao.h"
#include "shell/SessaoShell.h"

#include <QHash>
#include <QSet>

using conciliacao::FiltrosConcil;
using conciliacao::Recusa;

namespace {

class MascaraExportador : public SessaoShell {
protected:
    QString conn;
    void SetUp() override {
        SessaoShell::SetUp();
        conn = db->connectionString("zel_dados");
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    // The transactions (nsu/administrator) a query's rows name.
    static QSet<QString> chaves(odbc::Recordset rs) {
        QSet<QString> r;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            r << rs.text("conc_nsu_admin").trimmed() + u'/' + rs.text("Adm_Codigo_Admin").trimmed();
        return r;
    }
    // The reconciliation inquiry's search, exported or not by exporter n, as the window sends it.
    QSet<QString> busca(int n, bool exportados) {
        FiltrosConcil f;
        f.filtroExportacao = true;
        f.exportados = exportados;
        f.numExportador = QString::number(n);
        f.nomeExportador = "EXP " + QString::number(n);
        inquiry::InquiryStatement q = conciliacao::statementBusca(f);
        EXPECT_EQ(conciliacao::filtrosBusca(f, conn, q), Recusa::Nenhuma);
        return chaves(q.executar(conn));
    }
};

}  // namespace

// One exporter per code, each with one exported file of one transaction of its own, whose flag
// carries its bit and bit 0: each search, report source and undo reaches that exporter's bit.
TEST_F(MascaraExportador, CodigosAte62) {
    const int codigos[] = {29, 30, 31, 32, 62};
    QHash<int, QString> transacao;
    int k = 0;
    for (int n : codigos) {
        const QString nome = "EXP " + QString::number(n);
        db->exec(QString("INSERT INTO cnc_arquivos_saida (ArqS_Nome_Exportacao, ArqS_Num_Exportador) VALUES ('%1', %2);"
                         "INSERT INTO cnc_arquivos_exportados (ArqS_Nome_Exportacao, AExp_Sequencial, AExp_Data_Exportacao, "
                         "AExp_Numero_Registros, AExp_Numero_Registros_Ac, AExp_Total_Valor, AExp_Total_Valor_Ac) "
                         "VALUES ('%1', 1, '2024-06-01 10:00', 1, 0, 10.50, 0);"
                         "INSERT INTO cnc_arquivos_exportados_trans SELECT '%1', 1, conc_nsu_admin, Adm_Codigo_Admin, "
                         "Conc_Data_Transacao FROM cnc_concil_transacao t WHERE CSint_Flag_Exportado IS NULL AND NOT EXISTS "
                         "(SELECT 1 FROM cnc_arquivos_exportados_trans x WHERE (x.conc_nsu_admin, x.Adm_Codigo_Admin, "
                         "x.Conc_Data_Transacao) = (t.conc_nsu_admin, t.Adm_Codigo_Admin, t.Conc_Data_Transacao)) "
                         "ORDER BY 3, 4, 5 OFFSET %3 LIMIT 1;"
                         "UPDATE cnc_concil_transacao t SET CSint_Flag_Exportado = (1::bigint << %2) | 1 "
                         "FROM cnc_arquivos_exportados_trans x WHERE x.ArqS_Nome_Exportacao = '%1' "
                         "AND (x.conc_nsu_admin, x.Adm_Codigo_Admin, x.Conc_Data_Transacao) "
                         "= (t.conc_nsu_admin, t.Adm_Codigo_Admin, t.Conc_Data_Transacao)")
                     .arg(nome)
                     .arg(n)
                     .arg(k++));
        transacao[n] = valor("SELECT conc_nsu_admin || '/' || Adm_Codigo_Admin FROM cnc_arquivos_exportados_trans "
                             "WHERE ArqS_Nome_Exportacao = '" + nome + "'");
    }
    EXPECT_EQ(QSet<QString>(transacao.cbegin(), transacao.cend()).size(), int(std::size(codigos)));
    const QString semFiltro = "'Admin', -1, '-1', '-1', '1900-01-01', '2080-12-12', '1', '-1', '-1', '-1', '-1', '1', ";
    for (int n : codigos) {
        SCOPED_TRACE(n);
        const QString nome = "EXP " + QString::number(n);
        // The client's search finds that exporter's transaction alone; its negation every other
        // exporter's but that one.
        EXPECT_EQ(busca(n, true), QSet<QString>{transacao[n]});
        const QSet<QString> nao = busca(n, false);
        for (int m : codigos) EXPECT_EQ(nao.contains(transacao[m]), m != n) << m;
        // The client's mask and the reports' source on the stand-in agree, both ways.
        const QString mascara = FuncSQL::fnMascaraExportador(QString::number(n));
        for (const bool exportado : {true, false}) {
            const QString cliente = valor("SELECT count(*) FROM cnc_concil_transacao WHERE " +
                                          FuncSQL::fnSQLBitAnd(conn, "coalesce(CSint_Flag_Exportado, 0)", mascara, exportado));
            const QString fonte = valor("SELECT count(*) FROM zel_rel_transacoes(" + semFiltro + (exportado ? "'1'" : "'0'") +
                                        ", '" + QString::number(n) + "')");
            EXPECT_EQ(fonte, cliente) << exportado;
        }
        EXPECT_EQ(valor("SELECT count(*) FROM zel_rel_transacoes(" + semFiltro + "'1', '" + QString::number(n) + "')"), "1");
        // Undoing the file clears that bit alone.
        valor("SELECT 1 FROM SP_CNC_DESFAZ_FLAG_EXP('" + nome + "', 1, 'admin')");
        EXPECT_EQ(valor("SELECT CSint_Flag_Exportado FROM cnc_concil_transacao WHERE conc_nsu_admin || '/' || "
                        "Adm_Codigo_Admin = '" + transacao[n] + "'"),
                  "1");
        EXPECT_TRUE(busca(n, true).isEmpty());
    }
}
